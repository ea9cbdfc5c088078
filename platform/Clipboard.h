#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

// The desktop clipboard as plain text. The live form is `liveClipboard()` in platform/gui.
struct Clipboard {
    // True only when the clipboard reads the text back afterwards. A refused write leaves what the
    // clipboard held before in place: a failed copy must never cost the user their clipboard.
    std::function<bool(const QString& text)> writeText;
    // The clipboard's plain text; nothing when it holds none.
    std::function<std::optional<QString>()> readText;
};

// A clipboard in memory, for tests: it can be told to refuse writes.
class MemoryClipboard {
public:
    Clipboard clipboard() {
        return Clipboard{[this](const QString& text) {
                             ++writes;
                             if (refusesWrites) return false;
                             content = text;
                             return true;
                         },
                         [this] { return content; }};
    }
    std::optional<QString> content;
    bool refusesWrites = false;
    int writes = 0;
};

} // namespace tolvane
