#pragma once

#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/X11Desktop.h"

#include <QChar>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

// Copies the active application's selection for the global shortcut, and later pastes the
// confirmed translation back in its place, leaving the user's clipboard as it was both times.
//
// The selection is taken from PRIMARY when the active application owns it: no key is sent and the
// clipboard is never touched. Otherwise Ctrl+C is synthesised once the user's keys are up, and the
// clipboard's every format is put back afterwards. A terminal never gets Ctrl+C: there it would
// interrupt the running program instead of copying.
class SelectionCapture {
public:
    // How long each step may take; the polls and delays run on the injected clock.
    static constexpr Duration modifierWaitLimit = std::chrono::milliseconds(1500);
    static constexpr Duration copyWaitLimit = std::chrono::milliseconds(800);
    static constexpr Duration pollInterval = std::chrono::milliseconds(20);
    static constexpr Duration pasteDelay = std::chrono::milliseconds(150);
    // An application may copy after the limit; its late copy is still undone within this time,
    // so the user's clipboard is not left replaced by the selection.
    static constexpr Duration lateCopyGrace = std::chrono::seconds(2);
    // The remembered window must be active again within this time, or nothing is pasted.
    static constexpr Duration activationLimit = std::chrono::seconds(1);
    // The clipboard goes back only once the target has stopped asking for the text: some
    // applications read it more than once for one paste, and a read after the restore would paste
    // the old clipboard. A target that does not ask within the first limit never will; the quiet
    // period restarts at each request; a target that keeps asking is cut off at the last limit.
    static constexpr Duration pasteFetchLimit = std::chrono::seconds(2);
    static constexpr Duration pasteQuietPeriod = std::chrono::milliseconds(500);
    static constexpr Duration pasteRestoreLimit = std::chrono::seconds(5);

    struct Environment {
        // May keys be posted at all (the server offers XTEST)?
        std::function<bool()> hasAccess;
        // Some application has secure keyboard entry on; X11 has no such thing, so live it is false.
        std::function<bool()> isSecureInput;
        // Shift, Ctrl, Alt or Super is down.
        std::function<bool()> modifiersHeld;
        // Posts Ctrl plus the key for the character.
        std::function<void(QChar)> postCommand;
        std::function<std::optional<DesktopWindow>()> activeWindow;
        std::function<void(const DesktopWindow&)> activate;
        // The PRIMARY selection's text when the active window's application owns it; nothing
        // otherwise, or when the owner does not answer in time.
        std::function<QCoro::Task<std::optional<QString>>()> primaryTextOfActiveWindow;

        static Environment live();
    };

    struct Result {
        enum class Kind { text, nothing, secureInput, noAccess };
        Kind kind = Kind::nothing;
        QString text; // the copied text, untrimmed, with more than white space; only for `text`

        bool operator==(const Result&) const = default;
    };

    enum class PasteOutcome {
        pasted,
        // The remembered window did not come back or the clipboard refused the text: no key was
        // sent and the clipboard is as it was.
        notPasted,
    };

    SelectionCapture(Pasteboard& pasteboard, Environment environment, Clock& clock);

    static SelectionCapture& shared();

    QCoro::Task<Result> capture();
    // Activates `target` (when there is one) and pastes `text` there with a synthesised Ctrl+V.
    QCoro::Task<PasteOutcome> paste(QString text, std::optional<DesktopWindow> target);

private:
    QCoro::Task<bool> waitUntil(std::function<bool()> condition, Duration limit);
    QCoro::Task<> waitForFetchesToEnd(int fetchesBefore, Instant limit);
    void undoLateCopy(ClipboardSnapshot snapshot, int changeCount);
    bool isActive(const DesktopWindow& window) const;

    Pasteboard& m_pasteboard;
    Environment m_environment;
    Clock& m_clock;
};

} // namespace tolvane
