#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

// The six pages of the welcome guide, in the order the guide walks them and the dots show them.
enum class WelcomePage { welcome, shortcut, languages, tryIt, translateAndReplace, allSet };

inline constexpr int welcomePageCount = 6;

std::optional<WelcomePage> welcomePage(int rawValue);
// What a screen reader says for the page ("Choose a shortcut").
QString welcomePageTitle(WelcomePage page);
// On these pages the primary button finishes the guide.
bool finishesGuide(WelcomePage page);

// Where the user stands in the guide.
struct WelcomeFlow {
    WelcomePage page = WelcomePage::welcome;
    bool movedForward = true;

    // One page on; false, changing nothing, on the last page.
    bool advance();
    // One page back; nothing on the first page.
    void goBack();
    // "Page 3 of 6, Translate on your computer".
    static QString spokenPosition(WelcomePage page);

    bool operator==(const WelcomeFlow&) const = default;
};

// What the guidance window shows; numbered as the guidance pages are, so one converts to the other.
enum class WelcomeMode { guide, languageHelp, whatsNew };

// What one slot of the page area shows: a page of the guide or the language help.
struct WelcomeBody {
    bool isLanguageHelp = false;
    WelcomePage page = WelcomePage::welcome;

    static WelcomeBody of(WelcomePage page) { return {false, page}; }
    static WelcomeBody languageHelp() { return {true, WelcomePage::welcome}; }

    bool operator==(const WelcomeBody& other) const {
        return isLanguageHelp == other.isLanguageHelp && (isLanguageHelp || page == other.page);
    }
};

// What the welcome pages show of the rest of Tolvane.
struct WelcomeValues {
    // The Quick Panel shortcut as shown ("Ctrl+Alt+C"); none while no shortcut is set.
    std::optional<QString> shortcutDescription;
    std::optional<QString> shortcutError;
    // Grows with every refused shortcut, so a repeated refusal is spoken again.
    int shortcutFailures = 0;
    bool selectionFallbackOn = false;

    bool operator==(const WelcomeValues&) const = default;
};

// Everything the welcome pages do outside themselves.
struct WelcomeCommands {
    std::function<void()> openSystemSettings;
    // Closes the guidance window; true also opens the main window.
    std::function<void(bool openMainWindow)> finish;
    std::function<void()> didSwitchToGuide;
    std::function<void(const QString& text)> announce;
    std::function<void()> showShortcutGuide;
    // Whether the action being handled came from a click rather than the keyboard.
    std::function<bool()> isPointerEvent;
};

} // namespace tolvane
