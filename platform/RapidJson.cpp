#include "platform/RapidJson.h"

namespace tolvane {

bool hasStrayControlCharacters(QByteArrayView bytes) {
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            return true;
    }
    return false;
}

} // namespace tolvane
