#pragma once

#include "onboarding/pages/WelcomePageView.h"
#include "onboarding/welcome/WelcomeFlow.h"
#include "platform/Clock.h"

#include <functional>

namespace tolvane {

// What the welcome view gives the page it builds for a body.
struct WelcomePageInputs {
    WelcomeValues values;
    WelcomeCommands commands;
    // The hero page's mark may play its settle.
    bool settlesMark = false;
    // The replace page serves as the what's-new page.
    bool isWhatsNew = false;
    // The host's Quick Panel shortcut recorder: the shortcut page puts it in its card. The welcome
    // view takes it back before it lets a page go, so a page never owns it.
    QWidget* recorder = nullptr;
    // The languages page's "Language Help" button.
    std::function<void()> openLanguageHelp;
    Clock* clock = nullptr;
};

// A new page view for `body` (640 × 384).
WelcomePageView* makeWelcomePage(const WelcomeBody& body, const WelcomePageInputs& inputs,
                                 QWidget* parent = nullptr);

} // namespace tolvane
