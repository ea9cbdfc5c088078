/*
 * Steps through the welcome pages by number and gives their titles. Both moves add or take 1 and
 * let welcomePage check the range, so they rely on page values that run from 0 to welcomePageCount
 * - 1.
 */
#include "onboarding/welcome/WelcomeFlow.h"

namespace tolvane {

std::optional<WelcomePage> welcomePage(int rawValue) {
    if (rawValue < 0 || rawValue >= welcomePageCount) return std::nullopt;
    return static_cast<WelcomePage>(rawValue);
}

QString welcomePageTitle(WelcomePage page) {
    switch (page) {
    case WelcomePage::welcome: return QStringLiteral("Tolvane");
    case WelcomePage::shortcut: return QStringLiteral("Choose a shortcut");
    case WelcomePage::languages: return QStringLiteral("Translate on your computer");
    case WelcomePage::tryIt: return QStringLiteral("Translate without switching tabs");
    case WelcomePage::translateAndReplace: return QStringLiteral("Translate and replace");
    case WelcomePage::allSet: return QStringLiteral("You’re all set");
    }
    // Reached only by a value that is none of the pages above.
    return {};
}

bool finishesGuide(WelcomePage page) {
    return page == WelcomePage::welcome || page == WelcomePage::allSet;
}

bool WelcomeFlow::advance() {
    const auto next = welcomePage(static_cast<int>(page) + 1);
    // On the last page nothing changes, movedForward included, and false tells the caller so.
    if (!next) return false;
    page = *next;
    movedForward = true;
    return true;
}

void WelcomeFlow::goBack() {
    // From the first page this asks for -1, which welcomePage refuses, so the page stays.
    const auto previous = welcomePage(static_cast<int>(page) - 1);
    if (!previous) return;
    page = *previous;
    movedForward = false;
}

QString WelcomeFlow::spokenPosition(WelcomePage page) {
    // Pages count from 0 but are spoken from 1.
    return QStringLiteral("Page %1 of %2, %3")
        .arg(static_cast<int>(page) + 1)
        .arg(welcomePageCount)
        .arg(welcomePageTitle(page));
}

} // namespace tolvane
