#pragma once

#include "platform/Clock.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace tolvane {

// The tooltip's label: the help text and, when there are any, the shortcut's key caps, on a small
// rounded plate. Shown in its own floating window that takes neither clicks nor focus.
class TolvaneTooltip : public QWidget {
    Q_OBJECT
public:
    TolvaneTooltip(const QString& text, const QStringList& keys, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QStringList keys() const { return m_keys; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QStringList m_keys;
};

// Carries a control's tooltip: shows it 0.45 s after the control asks for it in the key window,
// above the control (below it near the top of the screen), and takes it away when the control stops
// asking, the window stops being key, closes or is minimised, or any menu opens. After a press or
// a menu it stays away until the pointer has left the control.
class TolvaneTooltipAnchor : public QObject {
    Q_OBJECT
public:
    explicit TolvaneTooltipAnchor(QWidget* control, Clock& clock = Clock::live());
    ~TolvaneTooltipAnchor() override;

    // Called by the control whenever its hover state, text or keys may have changed.
    void update(const QString& text, const QStringList& keys, bool isPresented);
    // Cancels a pending showing and removes a shown tooltip.
    void hide();

    bool suppressedUntilPointerExit = false;
    // Whether the control's window counts as key, and whether the pointer is over the control;
    // tests replace them.
    std::function<bool(const QWidget* window)> isWindowKey;
    std::function<bool()> isPointerInside;

    bool isRequested() const { return m_requested; }
    // The shown tooltip, if any.
    TolvaneTooltip* panel() const { return m_panel; }

    // Where a tooltip of `size` goes for a control at `anchor` on a screen whose free area is
    // `visible` (all in global coordinates, y growing downwards).
    static QPoint panelOrigin(const QRect& anchor, const QSize& size, const QRect& visible);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPanel();
    void observeWindow();
    void removeObservers();

    QWidget* m_control;
    Clock& m_clock;
    Clock::Disarm m_pending;
    bool m_requested = false;
    QString m_currentText;
    QStringList m_currentKeys;
    QPointer<TolvaneTooltip> m_panel;
    QPointer<QWidget> m_window;
};

} // namespace tolvane
