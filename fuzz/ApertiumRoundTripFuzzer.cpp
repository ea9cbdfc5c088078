// Any text the user types or pastes goes into a pipeline as Apertium's stream format and comes
// back from it: written and read again unchanged, it must be the same text, and the request must
// never hold the terminator that ends it.

#include "platform/ApertiumStream.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace tolvane::apertium;

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

// What the stream can carry of `text`: a lone surrogate becomes U+FFFD, a NUL a space.
QString carried(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            result += c;
            result += text[++i];
        } else if (c.isSurrogate()) {
            result += QChar::ReplacementCharacter;
        } else {
            result += c == QChar(0) ? QChar(' ') : c;
        }
    }
    return result;
}

void check(const QString& text) {
    const QByteArray stream = toStream(text);
    require(!stream.contains('\0'));
    require(fromStream(stream) == carried(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    check(QString::fromUtf8(bytes));
    // UTF-16 straight from the bytes, lone surrogates and all, as a paste may bring them.
    check(QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2));
    return 0;
}
