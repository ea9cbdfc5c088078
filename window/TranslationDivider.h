/*
 * Declares the divider, whose owner passes in the swap action and afterwards sets the disabled and
 * the replacing state, each on its own.
 */
#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace tolvane {

class TolvaneTooltipAnchor;

// The line between the source and result halves, with the swap button in its middle.
class TranslationDivider : public QWidget {
    Q_OBJECT
public:
    // Hides QWidget::height() inside this class, so height there means this constant and not the
    // current size.
    static constexpr int height = 20;

    explicit TranslationDivider(std::function<void()> swapDirection, QWidget* parent = nullptr);

    void setDisabled(bool disabled);
    void setReplacing(bool replacing);

    QAbstractButton* swapButton() const { return m_button; }
    TolvaneTooltipAnchor* tooltip() const { return m_tooltip; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateTooltip();

    QAbstractButton* m_button;
    TolvaneTooltipAnchor* m_tooltip;
    bool m_replacing = false;
    // Follows the pointer through the event filter, also while the button is disabled.
    bool m_hovered = false;
};

} // namespace tolvane
