#pragma once

#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace tolvane::PreviousInstance {

// Names the instance that a relaunch replaces: the new process waits for it to end before it
// claims the application's name on the session bus.
inline constexpr auto reopenedAfterArgument = "--tolvane-reopened-after";
inline constexpr std::chrono::milliseconds launchWaitLimit{5000};

// The process identifier after the first "--tolvane-reopened-after": a signed 32-bit decimal
// number with an optional sign and nothing else; nothing when it is missing or malformed.
std::optional<qint32> namedProcess(const QStringList& arguments);

// Whether `pid` is a running process of this same program and user. A process identifier that
// the system has since given to another program, or another user's process, is not ours.
bool isRunningInstance(qint32 pid);

// Blocks, in slices of 50 ms, until the named previous instance has ended or `limit` has passed;
// returns at once when none is named. Runs before the interface exists.
void waitForPreviousInstance(const QStringList& arguments, std::chrono::milliseconds limit,
                             const std::function<bool(qint32)>& isRunning = &isRunningInstance);

} // namespace tolvane::PreviousInstance
