#pragma once

#include "platform/Clock.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QVariantAnimation;

namespace tolvane {

class TolvaneTooltipAnchor;

// One row of the main window's sidebar: a favourite pair or a saved translation. The row draws its
// text and reports presses; the sidebar decides the texts, the selection and what the presses do.
// Its trash button shows only while the pointer is over the row or one of its buttons has the
// keyboard focus, so a list of rows stays quiet until the user reaches for one.
class TranslationSidebarRow : public QWidget {
    Q_OBJECT
public:
    enum class Action { select, remove };

    static constexpr int rowHeight = 32;

    TranslationSidebarRow(QString title, QString tooltip, bool isSelected, QString removalLabel,
                          std::function<void()> select, std::function<void()> remove,
                          QWidget* parent = nullptr, Clock& clock = Clock::live());

    const QString& title() const { return m_title; }
    bool isSelected() const { return m_isSelected; }
    void setSelected(bool isSelected);
    bool isHovered() const { return m_isHovered; }
    bool isRemovalHovered() const { return m_isRemovalHovered; }
    std::optional<Action> keyboardFocus() const;
    // The trash button shows and takes clicks.
    bool isActive() const;
    // The trash button's opacity, between 0 and 1 while it fades.
    qreal removalOpacity() const { return m_removalOpacity; }

    // Without motion the trash button appears and disappears at once.
    void setReduceMotion(bool reduceMotion) { m_reduceMotion = reduceMotion; }

    QAbstractButton* selectButton() const { return m_selectButton; }
    QAbstractButton* removeButton() const { return m_removeButton; }
    // The trash button's tooltip, wanted while it shows and the pointer is on it.
    TolvaneTooltipAnchor& removalTooltip() const { return *m_removalTooltip; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHovered(bool hovered);
    void setRemovalHovered(bool hovered);
    // Follows `isActive`, fading when the pointer caused the change.
    void updateRemoval(bool animated);

    QString m_title;
    bool m_isSelected;
    QString m_removalLabel;
    bool m_isHovered = false;
    bool m_isRemovalHovered = false;
    bool m_reduceMotion = false;
    qreal m_removalOpacity = 0;
    QAbstractButton* m_selectButton;
    QAbstractButton* m_removeButton;
    TolvaneTooltipAnchor* m_removalTooltip;
    QVariantAnimation* m_fade = nullptr;
};

} // namespace tolvane
