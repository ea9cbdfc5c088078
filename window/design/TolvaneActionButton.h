#pragma once

#include <QAbstractButton>
#include <QSize>

class QPainter;

namespace tolvane {

// The look of every text action button: a compact rounded rectangle, filled with the ink colour
// (primary) or with the window colour and outlined (secondary), dimmed while pressed or disabled.
struct TolvaneActionButtonStyle {
    static qreal opacity(bool isEnabled, bool isPressed);
    // Primary buttons are 26 px high, secondary ones 28 px: one more pixel on each side holds the
    // outline.
    static QSize size(const QString& label, bool isPrimary);
    static void paint(QPainter& painter, const QRectF& bounds, const QString& label, bool isPrimary,
                      bool isEnabled, bool isPressed);
};

// A text button drawn in `TolvaneActionButtonStyle`. It never stretches or wraps; the clickable
// area is its rounded rectangle.
class TolvaneActionButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TolvaneActionButton(const QString& label, bool isPrimary, QWidget* parent = nullptr);

    bool isPrimary() const { return m_isPrimary; }
    void setPrimary(bool isPrimary);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    bool m_isPrimary;
};

} // namespace tolvane
