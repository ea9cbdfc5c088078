/*
 * Stands in for the clipboard and the desktop in tests of text capture, with time moved by hand.
 * The capture posts key presses through the environment; the fake schedules the application's
 * answer on the manual clock, and that answer changes or reads the shared MemoryPasteboard. The
 * drive() functions alternate between draining events and advancing the clock until the task ends.
 * The clock and the pasteboard are held by reference and must outlive the FakeDesktop.
 */
#pragma once

#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "shell/SelectionCapture.h"
#include "support/TestSupport.h"

#include <QStringList>

namespace tolvane::test {

// The clipboard in memory; its change count moves on every write, as a real one does.
class MemoryPasteboard final : public Pasteboard {
public:
    int changeCount() const override { return changes; }
    bool holdsOwnContent() const override { return ownContent; }
    QCoro::Task<ClipboardSnapshot> snapshot() override { co_return ClipboardSnapshot(content); }
    // Returns the first plain text found in any item. Empty text is returned as an empty string;
    // nullopt means that there is no such entry.
    QCoro::Task<std::optional<QString>> readText() override {
        for (const auto& item : content.items)
            for (const auto& entry : item)
                if (entry.type == "text/plain") co_return QString::fromUtf8(entry.data);
        co_return std::nullopt;
    }
    bool restore(const ClipboardSnapshot& snapshot) override {
        // Counted apart from `changes`, so a test can tell a restore from other writes. It ignores
        // `refusesWrites`.
        ++restores;
        put(snapshot, true);
        return true;
    }
    bool writeTransientText(const QString& text) override {
        // A refused write leaves the content, the owner and the change count as they were.
        if (refusesWrites) return false;
        // The text comes first because the simulated paste reads the first entry of the first
        // item.
        put({{{{"text/plain", text.toUtf8()}, {"org.nspasteboard.TransientType", {}},
               {"x-kde-passwordManagerHint", "secret"}}}},
            true);
        return true;
    }
    int transientFetches() const override { return fetches; }

    // Another application copies.
    void copyFromOtherApplication(const QString& text) {
        put({{{{"text/plain", text.toUtf8()}}}}, false);
    }
    // The single place where content changes, so the owner flag and the count always move with it.
    void put(const ClipboardSnapshot& snapshot, bool own) {
        content = snapshot;
        ownContent = own;
        ++changes;
    }

    ClipboardSnapshot content;
    bool ownContent = false;
    bool refusesWrites = false;
    int changes = 0;
    int restores = 0;
    // Raised by the simulated paste in FakeDesktop::post(); readText() and snapshot() do not
    // count.
    int fetches = 0;
};

// The desktop as the capture sees it, with an application that answers Ctrl+C and Ctrl+V after
// a delay of its own (or never), all on the manual clock.
class FakeDesktop {
public:
    explicit FakeDesktop(ManualClock& clock, MemoryPasteboard& pasteboard) : clock(clock), pasteboard(pasteboard) {}

    // The callbacks are given by position, so their order must match the members of Environment.
    // They read the fields when called, so a test may change these in the middle of a run.
    SelectionCapture::Environment environment() {
        return SelectionCapture::Environment{
            [this] { return hasAccess; },
            [this] { return secureInput; },
            [this] { return this->clock.now() < modifiersUpAt; },
            [this](QChar character) { post(character); },
            [this] { return active; },
            [this](const DesktopWindow& window) {
                // The request is recorded at once, but `active` changes after the delay. Without a
                // delay the window never becomes active.
                activations << window.id;
                if (activatesAfter)
                    this->clock.schedule(this->clock.now() + *activatesAfter, [this, window] { active = window; });
            },
            [this]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(primary); },
        };
    }

    void post(QChar character) {
        // With the default delays, a copy posted at the start is logged as "Ctrl+c@0ms" and the
        // clipboard changes at 60 ms.
        posted << QString("Ctrl+%1@%2ms").arg(character).arg(elapsedMs());
        if (character == 'c' && copyAfter)
            clock.schedule(clock.now() + *copyAfter, [this] { pasteboard.copyFromOtherApplication(selection); });
        if (character == 'v')
            for (const Duration after : fetchesAfter)
                clock.schedule(clock.now() + after, [this] {
                    // Reads the clipboard at the time of the fetch, not of the key press. If the
                    // old content is restored before the 40 ms are over, that old content is what
                    // gets pasted.
                    ++pasteboard.fetches;
                    pasted << QString::fromUtf8(pasteboard.content.items.value(0).value(0).data);
                });
    }

    void drive(QCoro::Task<>&& task) {
        bool done = false;
        auto holder = finish(std::move(task), &done);
        // Stops after 1000 steps, 10 s on the manual clock, so a task that never ends cannot hang
        // the suite.
        for (int step = 0; step < 1000 && !done; ++step) {
            drainEvents();
            clock.advance(std::chrono::milliseconds(10));
        }
        drainEvents();
    }

    // Lets time pass after a task has ended, for what it left running.
    void pass(Duration duration) {
        for (Duration passed{}; passed < duration; passed += std::chrono::milliseconds(10)) {
            drainEvents();
            clock.advance(std::chrono::milliseconds(10));
        }
        drainEvents();
    }

    qint64 elapsedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - start).count();
    }

    // Runs the task to its end, moving time on in steps of 10 ms.
    template <typename T> T drive(QCoro::Task<T>&& task) {
        std::optional<T> result;
        auto holder = store(std::move(task), &result);
        for (int step = 0; step < 1000 && !result; ++step) {
            drainEvents();
            clock.advance(std::chrono::milliseconds(10));
        }
        drainEvents();
        // The task must have ended within those 1000 steps for there to be a value to return.
        return *result;
    }

    ManualClock& clock;
    MemoryPasteboard& pasteboard;
    // Declared after `clock`, which it reads, and before `modifiersUpAt`, which starts from it;
    // members are initialised in this order.
    const Instant start = clock.now();

    bool hasAccess = true;
    bool secureInput = false;
    // Modifier keys count as held while the clock is before this time. The default means that they
    // are up from the beginning.
    Instant modifiersUpAt = start;
    std::optional<DesktopWindow> active = DesktopWindow{0x600001, 4242, "fixture", "Fixture"};
    std::optional<Duration> activatesAfter = std::chrono::milliseconds(30);
    std::optional<QString> primary;
    QString selection = "Good morning";
    // Empty for an application that never answers Ctrl+C.
    std::optional<Duration> copyAfter = std::chrono::milliseconds(60);
    // When the application reads the pasted text after Ctrl+V; some read it more than once.
    QList<Duration> fetchesAfter{std::chrono::milliseconds(40)};

    QStringList posted;
    QStringList pasted;
    QList<quint32> activations;

private:
    // Takes the task by value, so the coroutine owns it for as long as it is suspended.
    static QCoro::Task<> finish(QCoro::Task<> task, bool* done) {
        co_await std::move(task);
        *done = true;
    }
    template <typename T> static QCoro::Task<> store(QCoro::Task<T> task, std::optional<T>* result) {
        *result = co_await std::move(task);
    }
};

} // namespace tolvane::test
