#include "shell/SelectionCapture.h"

#include "platform/MainThreadTask.h"
#include "platform/X11Selections.h"
#include "platform/XTestKeyboard.h"
#include "platform/gui/CurrentKeyboardLayout.h"
#include "platform/gui/DesktopWindows.h"
#include "platform/gui/LivePasteboard.h"

namespace tolvane {

using namespace std::chrono_literals;

namespace {

// A selection owner that does not answer within this is passed over for the synthesised copy.
constexpr Duration primaryTimeLimit = 500ms;
// The X key codes of the C and V positions, for layouts where no key types the letter.
constexpr quint32 cPositionKey = 54;
constexpr quint32 vPositionKey = 55;

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

QCoro::Task<std::optional<QString>> livePrimaryTextOfActiveWindow() {
    const auto window = X11Desktop::shared().activeWindow();
    if (!window) co_return std::nullopt;
    X11Selections& selections = X11Selections::shared();
    // Toolkits own selections with a hidden window of their own, so compare clients, not windows.
    const QByteArray primary("PRIMARY"), utf8Target("UTF8_STRING"), latin1Target("STRING");
    if (!selections.sameClient(selections.owner(primary), window->id)) co_return std::nullopt;
    // Coroutine arguments are named, and results awaited before they are tested: GCC 12 mishandles
    // temporaries in value-returning coroutines.
    const auto utf8 = co_await selections.read(primary, utf8Target, primaryTimeLimit);
    if (utf8) co_return QString::fromUtf8(*utf8);
    const auto latin1 = co_await selections.read(primary, latin1Target, primaryTimeLimit);
    if (latin1) co_return QString::fromLatin1(*latin1);
    co_return std::nullopt;
}

// Ctrl plus the key that types `character` in the current layout, so Ctrl+C copies on Dvorak too.
void postCommandKey(QChar character) {
    const auto keyCode = CurrentKeyboardLayout::shared().keyCode(character);
    XTestKeyboard::shared().postControlKey(
        keyCode.value_or(character == QLatin1Char('v') ? vPositionKey : cPositionKey));
}

} // namespace

SelectionCapture::Environment SelectionCapture::Environment::live() {
    XTestKeyboard& keyboard = XTestKeyboard::shared();
    return Environment{
        [&keyboard] { return keyboard.canPostKeys(); },
        [] { return false; },
        [&keyboard] { return keyboard.modifiersHeld(); },
        postCommandKey,
        [] { return X11Desktop::shared().activeWindow(); },
        [](const DesktopWindow& window) { DesktopWindows::activate(window.id); },
        livePrimaryTextOfActiveWindow,
    };
}

SelectionCapture::SelectionCapture(Pasteboard& pasteboard, Environment environment, Clock& clock)
    : m_pasteboard(pasteboard), m_environment(std::move(environment)), m_clock(clock) {}

SelectionCapture& SelectionCapture::shared() {
    static auto* capture = new SelectionCapture(LivePasteboard::shared(), Environment::live(), Clock::live());
    return *capture;
}

QCoro::Task<SelectionCapture::Result> SelectionCapture::capture() {
    if (!m_environment.hasAccess()) co_return Result{Result::Kind::noAccess, {}};
    if (m_environment.isSecureInput()) co_return Result{Result::Kind::secureInput, {}};

    const auto primary = co_await m_environment.primaryTextOfActiveWindow();
    if (primary && !isBlank(*primary)) co_return Result{Result::Kind::text, *primary};
    const auto window = m_environment.activeWindow();
    if (window && isTerminal(*window)) co_return Result{Result::Kind::nothing, {}};

    // The shortcut's own keys are still down when it fires; Ctrl+C with Alt held is no copy.
    const std::function<bool()> keysUp = [this] { return !m_environment.modifiersHeld(); };
    co_await waitUntil(keysUp, modifierWaitLimit);

    const ClipboardSnapshot snapshot = co_await m_pasteboard.snapshot();
    const int changeCount = m_pasteboard.changeCount();
    m_environment.postCommand(QLatin1Char('c'));
    const std::function<bool()> clipboardChanged = [this, changeCount] {
        return m_pasteboard.changeCount() != changeCount;
    };
    const bool copied = co_await waitUntil(clipboardChanged, copyWaitLimit);
    if (!copied) {
        undoLateCopy(snapshot, changeCount);
        co_return Result{Result::Kind::nothing, {}};
    }

    const auto text = co_await m_pasteboard.readText();
    m_pasteboard.restore(snapshot);
    if (!text || isBlank(*text)) co_return Result{Result::Kind::nothing, {}};
    co_return Result{Result::Kind::text, *text};
}

QCoro::Task<SelectionCapture::PasteOutcome> SelectionCapture::paste(QString text, std::optional<DesktopWindow> target) {
    if (target) {
        m_environment.activate(*target);
        const std::function<bool()> targetActive = [this, target] { return isActive(*target); };
        const bool activated = co_await waitUntil(targetActive, activationLimit);
        if (!activated) co_return PasteOutcome::notPasted;
    }
    const ClipboardSnapshot snapshot = co_await m_pasteboard.snapshot();
    if (!m_pasteboard.writeTransientText(text)) {
        m_pasteboard.restore(snapshot);
        co_return PasteOutcome::notPasted;
    }
    co_await m_clock.sleep(pasteDelay, CancellationToken());
    // The user may have switched away meanwhile; the paste must not land somewhere else. In a
    // terminal Ctrl+V is no paste: it would type a control character into the running program.
    const auto active = m_environment.activeWindow();
    if ((target && !isActive(*target)) || (active && isTerminal(*active))) {
        m_pasteboard.restore(snapshot);
        co_return PasteOutcome::notPasted;
    }
    const int fetches = m_pasteboard.transientFetches();
    m_environment.postCommand(QLatin1Char('v'));
    co_await waitForFetchesToEnd(fetches, m_clock.now() + pasteRestoreLimit);
    // What another application copied meanwhile is the user's newer clipboard, and stays.
    if (m_pasteboard.holdsOwnContent()) m_pasteboard.restore(snapshot);
    co_return PasteOutcome::pasted;
}

QCoro::Task<> SelectionCapture::waitForFetchesToEnd(int fetchesBefore, Instant limit) {
    int seen = fetchesBefore;
    Instant quietUntil = m_clock.now() + pasteFetchLimit;
    while (m_clock.now() < quietUntil && m_clock.now() < limit) {
        co_await m_clock.sleep(pollInterval, CancellationToken());
        if (m_pasteboard.transientFetches() == seen) continue;
        seen = m_pasteboard.transientFetches();
        quietUntil = m_clock.now() + pasteQuietPeriod;
    }
}

QCoro::Task<bool> SelectionCapture::waitUntil(std::function<bool()> condition, Duration limit) {
    const Instant deadline = m_clock.now() + limit;
    while (!condition()) {
        if (m_clock.now() >= deadline) co_return false;
        co_await m_clock.sleep(pollInterval, CancellationToken());
    }
    co_return true;
}

void SelectionCapture::undoLateCopy(ClipboardSnapshot snapshot, int changeCount) {
    startTask([this, snapshot = std::move(snapshot), changeCount](CancellationToken) -> QCoro::Task<> {
        const std::function<bool()> clipboardChanged = [this, changeCount] {
            return m_pasteboard.changeCount() != changeCount;
        };
        const bool changed = co_await waitUntil(clipboardChanged, lateCopyGrace);
        // A copy made in Tolvane itself meanwhile is the user's own and stays.
        if (changed && !m_pasteboard.holdsOwnContent()) m_pasteboard.restore(snapshot);
    });
}

bool SelectionCapture::isActive(const DesktopWindow& window) const {
    const auto active = m_environment.activeWindow();
    return active && active->id == window.id;
}

} // namespace tolvane
