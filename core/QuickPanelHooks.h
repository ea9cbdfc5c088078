#pragma once

#include "platform/Clock.h"

#include <QRect>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

// What the Quick Panel's translation view asks of the Quick Panel controller. The controller is
// part of the application shell, which fills these in when it builds the panel's view; the main
// window's view leaves them empty.
struct QuickPanelHooks {
    // Orders the panel out; a pending replacement of the router is cancelled as closed.
    std::function<void()> close;
    // Orders the panel out after a hand-off: the main window has just been asked to become
    // active, so the focus must not go back to the window that had it before the panel.
    std::function<void()> closeForHandoff;
    // The panel's frame on screen, nothing before the panel was first made.
    std::function<std::optional<QRect>()> panelFrame;
    // The short-lived copy confirmation, shown near a rectangle on screen.
    std::function<void(const QString& message, Duration duration, const QRect& near)> showCopyConfirmation;
    // The view's busy and composing flags, which the global shortcut reads.
    std::function<void(bool)> setTranslating;
    std::function<void(bool)> setComposing;
};

} // namespace tolvane
