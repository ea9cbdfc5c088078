/*
 * Maps each confirmation message to its fixed English text and back; the reverse lookup compares
 * with the forward mapping, so each text is written once.
 */
#include "core/TranslationSuccessFeedback.h"

namespace tolvane {

QString TranslationSuccessFeedback::rawValue(Message message) {
    switch (message) {
    case Message::copied:
        return QStringLiteral("Translation copied");
    case Message::selectionCopied:
        return QStringLiteral("Selection copied");
    case Message::saved:
        return QStringLiteral("Saved");
    }
    Q_UNREACHABLE();
}

std::optional<TranslationSuccessFeedback::Message>
TranslationSuccessFeedback::messageFromRawValue(const QString& rawValue) {
    // A new message must join this list too, or its text finds nothing.
    for (const Message message : {Message::copied, Message::selectionCopied, Message::saved}) {
        if (TranslationSuccessFeedback::rawValue(message) == rawValue) return message;
    }
    return std::nullopt;
}

} // namespace tolvane
