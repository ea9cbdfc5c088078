#pragma once

#include "core/LanguageMenuModel.h"
#include "platform/MainThreadTask.h"

#include <QAbstractButton>

#include <functional>

namespace tolvane {

class TolvaneTooltipAnchor;
class TranslationLanguageCatalog;

// The language name and chevron at the top of each half of the panel; a click opens the side's
// language menu. Choosing the other side's language reverses the pair.
class LanguagePicker : public QAbstractButton {
    Q_OBJECT
public:
    using Side = LanguageMenuModel::Side;

    LanguagePicker(Side side, TranslationLanguageCatalog& catalog, QWidget* parent = nullptr);
    ~LanguagePicker() override;

    // The view's pair, whether swapping is allowed, and where a chosen pair goes.
    void setDirection(const TranslationDirection& direction);
    void setCanSwap(bool canSwap);
    std::function<void(const TranslationDirection&)> directionChosen;

    Side side() const { return m_side; }
    const TranslationDirection& direction() const { return m_direction; }
    // The menu's lines for the current pair and catalog.
    LanguageMenuModel menuModel() const;
    // Opens the menu at the picker (also what a click does).
    void openMenu();
    void select(const TranslationLanguage& language);

    // The label's height; the picker keeps `ringSpace` free around it for its focus ring, so its
    // geometry is the label's box grown by that much on every side.
    static constexpr int labelHeight = 16;
    static constexpr int ringSpace = 4;
    // The picker's geometry for a label box at `labelTopLeft`, at most `maxLabelWidth` wide.
    QRect frameFor(QPoint labelTopLeft, int maxLabelWidth) const;

    QSize sizeHint() const override;
    // Where its menu opens, in the coordinates of `anchor` (a picker): just below the label, a
    // little to its left.
    static QPoint menuPosition(const QWidget& anchor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString label() const;
    // "Source language" or "Target language".
    QString title() const;
    const TranslationLanguage& language() const;
    void nameForScreenReaders();
    // Languages added or removed while the application was in the background show up on return.
    void refreshCatalog();

    Side m_side;
    TranslationLanguageCatalog& m_catalog;
    TranslationDirection m_direction;
    bool m_canSwap = true;
    TolvaneTooltipAnchor* m_tooltip;
    TaskHandle m_refresh;
};

} // namespace tolvane
