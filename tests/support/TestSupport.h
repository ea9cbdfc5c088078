#pragma once

#include <QCoroTask>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tolvane::test {

// Lets every event already posted run, including tasks that yielded to the event loop.
void drainEvents();

// Where widget tests put their PNGs: $TOLVANE_TEST_OUTPUT or a folder of the temp dir.
QString outputDirectory();

// Runs a coroutine to its end inside a nested event loop and gives its result.
template <typename T> T run(QCoro::Task<T>&& task) { return QCoro::waitFor(std::move(task)); }
inline void run(QCoro::Task<>&& task) { QCoro::waitFor(std::move(task)); }

} // namespace tolvane::test
