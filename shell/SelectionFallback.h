#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

class UserDefaults;

// Whether the global shortcut may copy the active application's selection itself, which needs the
// setting "tolvane.selectionFallback" and the permission to post keys (on X11: the server offers
// XTEST). Follows both, derives one state for the shortcut, the settings and the welcome pages,
// and decides when the Quick Panel says once that the clipboard was used instead.
class SelectionFallback final : public QObject {
    Q_OBJECT
public:
    static constexpr auto enabledKey = "tolvane.selectionFallback";
    static constexpr auto noticedMissingAccessKey = "tolvane.selectionFallback.noticedMissingAccess";

    struct System {
        std::function<bool()> hasAccess;
        std::function<void()> requestAccess;
        std::function<bool()> isInApplications;
        std::function<void()> openPrivacySettings;

        static System live();
    };

    struct State {
        enum class Kind { waiting, off, notInApplications, on };
        Kind kind = Kind::off;
        bool afterReturn = false; // only for `waiting`: back from the settings, still without access

        bool operator==(const State&) const = default;
    };

    SelectionFallback(UserDefaults& defaults, System system);

    static SelectionFallback& shared();

    State state() const;

    bool isEnabled() const { return m_isEnabled; }
    bool showsExplainer() const { return m_showsExplainer; }
    void setShowsExplainer(bool shows) { assign(m_showsExplainer, shows); }
    bool hasAccess() const { return m_hasAccess; }
    bool triedOutsideApplications() const { return m_triedOutsideApplications; }
    bool openedPrivacySettings() const { return m_openedPrivacySettings; }
    bool sawSystemSettings() const { return m_sawSystemSettings; }
    bool returnedFromSystemSettings() const { return m_returnedFromSystemSettings; }

    // The settings switch.
    void setEnabled(bool enabled);
    // The explainer's and the settings' way to the permission.
    void openSystemSettings();
    // Reads the permission again; the settings call it whenever they are shown or become active.
    void refreshAccess();
    // After every capture: whether it had access. True when the Quick Panel should now say that
    // the clipboard was used instead, which happens once per loss of access, across launches.
    bool noteCaptureAccess(bool hadAccess);
    // Sets and stores the setting; false when the defaults could not be written.
    bool persistEnabled(bool enabled);
    void resetProgress();

signals:
    void changed();

private:
    void assign(bool& flag, bool value);

    UserDefaults& m_defaults;
    System m_system;
    bool m_isEnabled = false;
    bool m_showsExplainer = false;
    bool m_hasAccess = false;
    bool m_triedOutsideApplications = false;
    bool m_openedPrivacySettings = false;
    bool m_sawSystemSettings = false;
    bool m_returnedFromSystemSettings = false;
};

// Whether an application bundle lies in /Applications or the user's own Applications folder.
bool isInApplicationsFolder(const QString& bundlePath, const QString& homePath);

// Starts a new instance of Tolvane that waits for this one to end, then quits this one; when the
// new instance cannot be started, this one keeps running and nothing is shown.
void relaunchApplication();

} // namespace tolvane
