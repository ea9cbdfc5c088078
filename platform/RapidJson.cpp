/*
 * Finds the first control character below 0x20 that is not a tab, line feed or carriage return.
 */
#include "platform/RapidJson.h"

namespace tolvane {

std::optional<qsizetype> firstStrayControlCharacter(QByteArrayView bytes) {
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const char byte = bytes[at];
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
        // would count as control characters.
        if (static_cast<unsigned char>(byte) < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            return at;
    }
    return std::nullopt;
}

} // namespace tolvane
