#pragma once

#include <QCoroTask>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <utility>

namespace tolvane::test {

// Lets every event already posted run, including tasks that yielded to the event loop.
void drainEvents();

// Where widget tests put their PNGs: $TOLVANE_TEST_OUTPUT or a folder of the temp dir.
QString outputDirectory();

// What the `apertium` command itself says, without unknown-word marks, trimmed: the expected
// answer of every test that translates for real.
QString apertiumCommand(const QString& text, const QString& mode = "eng-spa");

// Held while a test relies on which Apertium pairs the system has installed; the end-to-end test
// that installs a package through PackageKit takes the same lock (a flock on this file) for itself.
inline constexpr auto kSystemPairsLockFile = "/tmp/tolvane-system-pairs.lock";
class SystemPairsLock {
public:
    SystemPairsLock();
    ~SystemPairsLock();
    SystemPairsLock(const SystemPairsLock&) = delete;
    SystemPairsLock& operator=(const SystemPairsLock&) = delete;

private:
    int m_descriptor = -1;
};

// Language tags of a pair that the distribution offers and that no installed mode translates,
// chosen from what is really installed now; nothing when every offered pair is installed.
std::optional<std::pair<QString, QString>> uninstalledOfferedPair();

// The desktop session a test runs in: $XDG_CURRENT_DESKTOP (unset when empty), and a folder put
// first on the path for the programs the test makes; both are put back afterwards.
class DesktopSessionForTest {
public:
    explicit DesktopSessionForTest(const QByteArray& desktop);
    ~DesktopSessionForTest();
    DesktopSessionForTest(const DesktopSessionForTest&) = delete;
    DesktopSessionForTest& operator=(const DesktopSessionForTest&) = delete;

    // A program on the path that runs until the file "<its path>.end" appears (or it is removed);
    // gives its path.
    QString addProgram(const QString& name);
    // `tolvane` on the path is this test program.
    void addThisProgramAsTolvane();

private:
    QTemporaryDir m_folder;
    QByteArray m_savedPath;
    std::optional<QByteArray> m_savedDesktop;
};

// Runs the event loop until `condition` holds; the bound only keeps a broken test from hanging.
bool waitUntil(const std::function<bool()>& condition);

// Runs a coroutine to its end inside a nested event loop and gives its result. The result goes
// through an optional because waitFor needs a default-constructible type and outcomes have none.
template <typename T> T run(QCoro::Task<T>&& task) {
    auto result = QCoro::waitFor([](QCoro::Task<T> inner) -> QCoro::Task<std::optional<T>> {
        co_return co_await std::move(inner);
    }(std::move(task)));
    return std::move(*result);
}
inline void run(QCoro::Task<>&& task) {
    QCoro::waitFor(std::move(task));
}

} // namespace tolvane::test
