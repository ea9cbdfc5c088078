#pragma once

#include "platform/UserDefaults.h"

#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

enum class GuidancePage { getStarted, languages, whatsNew };

// The guidance controller as the translation views see it: it opens the guidance window on a page,
// remembers which guidance revision the user has seen, and opens the guide by itself once per
// launch. The window and its pages are widgets that the application installs as `presentPage`; the
// controller itself needs none of them.
class BetaGuidance {
public:
    static constexpr qint64 currentRevision = 4;
    static const QString seenRevisionKey;
    // Where the language help sends the user to install language data, and the same path as a
    // screen reader should say it: its steps one after another, separated by commas.
    static const QString languageSettingsPath;
    static const QString& languageSettingsPathSpoken();

    explicit BetaGuidance(UserDefaults& store);

    // Over the standard user defaults, with every hook empty; lives until the process ends.
    static BetaGuidance& shared();

    // Shows the guidance window on the page (building it on first use) and brings it forward.
    // Installed at start-up; until then nothing can be shown.
    std::function<void(GuidancePage)> presentPage;
    // The display text of the global Quick Panel shortcut ("Ctrl+Alt+C"), or nothing when none is set.
    std::function<std::optional<QString>()> shortcutDescription = [] { return std::optional<QString>(); };
    // Opens and activates the main window; installed by the main window's view when it comes on screen.
    std::function<bool()> openMainWindow;

    bool consideredAutomaticPresentation = false;
    // True only while the automatic presentation greets a first-time user with the welcome guide.
    bool settlesWelcomeMark = false;

    UserDefaults& store() const { return m_store; }

    // False, changing nothing, while no window has been installed. Showing the welcome guide or the
    // what's-new page records the current revision as seen.
    bool show(GuidancePage page);
    // Runs at most once per launch, whatever it finds: the welcome guide for a first launch, the
    // what's-new page after an older revision, nothing once the current one was seen.
    void presentAutomaticallyIfNeeded();
    // The user left the language help for the welcome guide: it counts as seen.
    void markGetStartedSeen();

private:
    qint64 seenRevision() const;

    UserDefaults& m_store;
};

} // namespace tolvane
