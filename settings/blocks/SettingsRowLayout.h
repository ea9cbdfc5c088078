#pragma once

#include <QLayout>
#include <QList>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>

namespace tolvane {

// Places a settings row's label column and its controls: side by side while the label keeps at
// least 160 px, the controls flush with the trailing edge; otherwise stacked, the controls under
// the label at the leading edge. Nothing is cached: every measure and every placement computes
// the frames again.
class SettingsRowLayout final : public QLayout {
    Q_OBJECT
public:
    static constexpr qreal gap = 16;
    static constexpr qreal stackedGap = 10;
    static constexpr qreal minimumLabelWidth = 160;

    // A child as the layout sees it: the size it takes when offered a width (none: its ideal size).
    struct Child {
        std::function<QSizeF(std::optional<qreal> width)> sizeThatFits;
    };
    struct Frames {
        QSizeF size;
        QRectF label;
        QRectF controls;
    };
    // The row's size and the two frames for a proposed width; none (a zero size, nothing placed)
    // unless there are exactly two children, the label column first.
    static std::optional<Frames> frames(std::optional<qreal> width, const QList<Child>& children);

    explicit SettingsRowLayout(QWidget* parent = nullptr);
    ~SettingsRowLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return static_cast<int>(m_items.size()); }

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

private:
    QList<Child> children() const;

    QList<QLayoutItem*> m_items;
};

} // namespace tolvane
