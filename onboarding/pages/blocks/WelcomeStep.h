#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

namespace tolvane {

// A numbered step of a card: what to press (key caps), what to select (a highlighted sample) or a
// dashed "Not set" box, and beside it what the step does. A screen reader meets the row as one
// element that says the step whole, so the row draws all of it itself and has no children.
class WelcomeStep final : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        int number = 1;
        QStringList keys = {};
        QString label = {};
        // What a screen reader says for the keys, when not their own names.
        std::optional<QString> spokenKeys = std::nullopt;
        // Shown instead of key caps.
        std::optional<QString> selectionSample = std::nullopt;
    };

    static constexpr int leadingWidth = 96;
    static constexpr int minimumHeight = 28;
    static constexpr int spacing = 12;

    explicit WelcomeStep(Fields fields, QWidget* parent = nullptr);

    const Fields& fields() const { return m_fields; }
    void setFields(Fields fields);

    // "Step 2, Control Alt C, Open Quick Panel"; a selection sample adds no key words.
    static QString spokenLabel(const Fields& fields);

    // The first element's frame: at least 96 wide, wider only when key names need it.
    int leadingFrameWidth() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF leadingSize() const;
    int labelWidth(int width) const;
    void paintLeading(QPainter& painter, const QRectF& frame) const;

    Fields m_fields;
};

} // namespace tolvane
