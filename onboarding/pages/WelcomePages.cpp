/*
 * Turns the guide's current body into a new page widget and gives it the one size the pages share.
 * The caller passes the inputs through to the page's constructor and gets back an unshown widget,
 * owned by the parent if there is one and otherwise by the caller.
 */
#include "onboarding/pages/WelcomePages.h"

#include "onboarding/pages/WelcomeAllSetPage.h"
#include "onboarding/pages/WelcomeHeroPage.h"
#include "onboarding/pages/WelcomeLanguageHelpPage.h"
#include "onboarding/pages/WelcomeLanguagesPage.h"
#include "onboarding/pages/WelcomeReplacePage.h"
#include "onboarding/pages/WelcomeShortcutPage.h"
#include "onboarding/pages/WelcomeTryItPage.h"

namespace tolvane {

namespace {

WelcomePageView* makePage(const WelcomeBody& body, const WelcomePageInputs& inputs, QWidget* parent) {
    // Language help takes precedence: when it is set, body.page is not looked at.
    if (body.isLanguageHelp) return new WelcomeLanguageHelpPage(inputs, parent);
    switch (body.page) {
    case WelcomePage::welcome:
        return new WelcomeHeroPage(inputs, parent);
    case WelcomePage::shortcut:
        return new WelcomeShortcutPage(inputs, parent);
    case WelcomePage::languages:
        return new WelcomeLanguagesPage(inputs, parent);
    case WelcomePage::tryIt:
        return new WelcomeTryItPage(inputs, parent);
    case WelcomePage::translateAndReplace:
        return new WelcomeReplacePage(inputs, parent);
    // Leaves the switch for the return below, which also serves a value without a case, so the
    // result is never null.
    case WelcomePage::allSet:
        break;
    }
    return new WelcomeAllSetPage(parent);
}

} // namespace

WelcomePageView* makeWelcomePage(const WelcomeBody& body, const WelcomePageInputs& inputs, QWidget* parent) {
    WelcomePageView* page = makePage(body, inputs, parent);
    page->setFixedSize(640, 384);
    return page;
}

} // namespace tolvane
