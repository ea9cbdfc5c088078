#pragma once

#include <QString>

#include <optional>

namespace tolvane {

// The short confirmation line after a copy or a save. A cleared message keeps its text in
// `displayedMessage` so the line can fade out with it; a delayed clear acts only while
// `revision` is still the one it was scheduled for.
struct TranslationSuccessFeedback {
    enum class Message { copied, selectionCopied, saved };

    // The text shown and announced for a message.
    static QString rawValue(Message message);
    // Exactly one of the three texts, or nothing.
    static std::optional<Message> messageFromRawValue(const QString& rawValue);

    std::optional<Message> message;
    Message displayedMessage = Message::copied;
    int revision = 0;
    bool animated = false;
    bool pointerInitiated = false;

    bool operator==(const TranslationSuccessFeedback&) const = default;
};

} // namespace tolvane
