#pragma once

#include "platform/ClipboardSnapshot.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tolvane {

// The clipboard as the selection capture uses it: snapshots of every format, a change count to
// see another application copy, and a way to put Tolvane's own text there for a moment.
// `LivePasteboard` (platform/gui) is the desktop's; tests use a memory one.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // Moves whenever anyone, Tolvane included, puts something new on the clipboard.
    virtual int changeCount() const = 0;
    // Whether what the clipboard holds now was put there by this process.
    virtual bool holdsOwnContent() const = 0;

    // Every format the clipboard offers with its bytes; a format its owner does not hand over in
    // time is left out (and said in the debug log).
    virtual QCoro::Task<ClipboardSnapshot> snapshot() = 0;
    // The clipboard's plain text; nothing when it holds none or its owner does not answer.
    virtual QCoro::Task<std::optional<QString>> readText() = 0;

    // Puts a snapshot back; an empty one leaves the clipboard empty. False when it did not take.
    virtual bool restore(const ClipboardSnapshot& snapshot) = 0;
    // Puts `text` on the clipboard, marked for clipboard managers as not worth keeping in history.
    virtual bool writeTransientText(const QString& text) = 0;
    // How many times another application has fetched the text put there by `writeTransientText`.
    virtual int transientFetches() const = 0;
};

} // namespace tolvane
