#include "platform/ApertiumStream.h"

#include <QStringDecoder>

#include <algorithm>

namespace tolvane::apertium {

namespace {

// Written after each paragraph: a full stop and an empty superblank, which no escaped user text
// can produce.
constexpr QLatin1StringView kSentenceEnd(".[]");

bool isReserved(QChar c) {
    switch (c.unicode()) {
    case '\\':
    case '[':
    case ']':
    case '^':
    case '$':
    case '/':
    case '@':
    case '<':
    case '>':
    case '{':
    case '}':
        return true;
    default:
        return false;
    }
}

bool isLineBreak(QChar c) {
    return c == '\n' || c == '\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

// Blanks that the stream keeps apart from words; other Unicode spaces stay inside the text.
bool isBlank(QChar c) {
    return c == ' ' || c == '\t' || isLineBreak(c);
}

// Written as it is: no blank, no character the stream reserves, a whole character (no surrogate),
// no zero and no tilde.
bool isPlain(QChar c) {
    if (c.unicode() >= 0x80) return !c.isSurrogate();
    return c.unicode() != 0 && c != '~' && !isBlank(c) && !isReserved(c);
}

// A paragraph ends where blanks hold two line breaks (CR LF counting as one) or a paragraph
// separator.
bool endsParagraph(QStringView blanks) {
    int breaks = 0;
    for (qsizetype i = 0; i < blanks.size(); ++i) {
        if (blanks[i] == QChar(0x2029)) return true;
        if (!isLineBreak(blanks[i])) continue;
        if (blanks[i] == '\r' && i + 1 < blanks.size() && blanks[i + 1] == '\n') ++i;
        ++breaks;
    }
    return breaks >= 2;
}

void appendBlanks(QString& stream, QStringView blanks) {
    if (blanks == QLatin1String(" ")) {
        stream += blanks;
        return;
    }
    if (endsParagraph(blanks)) stream += kSentenceEnd;
    stream += '[';
    stream += blanks;
    stream += ']';
}

} // namespace

QByteArray toStream(const QString& text) {
    QString stream;
    stream.reserve(text.size() + text.size() / 8 + 8);
    const qsizetype length = text.size();
    qsizetype blanksStart = -1;
    for (qsizetype i = 0; i < length;) {
        const QChar c = text[i];
        if (isBlank(c)) {
            if (blanksStart < 0) blanksStart = i;
            ++i;
            continue;
        }
        if (blanksStart >= 0) appendBlanks(stream, QStringView(text).sliced(blanksStart, i - blanksStart));
        blanksStart = -1;
        // Copied a run at a time, lone spaces between words included (written as they stand): a
        // character at a time, a pasted megabyte held the window for longer than a frame.
        const auto plainAt = [&](qsizetype at) { return at < length && isPlain(text[at]); };
        qsizetype end = i;
        while (plainAt(end) || (end < length && text[end] == ' ' && plainAt(end + 1)))
            ++end;
        if (end > i) {
            stream += QStringView(text).sliced(i, end - i);
            i = end;
        } else if (c.isHighSurrogate() && i + 1 < length && text[i + 1].isLowSurrogate()) {
            stream += QStringView(text).sliced(i, 2);
            i += 2;
        } else {
            if (c.isSurrogate()) {
                stream += QChar::ReplacementCharacter;
            } else if (c == QChar(0)) {
                stream += ' ';
            } else if (c == '~') {
                // The post-generator reads a bare tilde as its own marker.
                stream += QLatin1String("[~]");
            } else {
                stream += '\\';
                stream += c;
            }
            ++i;
        }
    }
    stream += kSentenceEnd;
    if (blanksStart >= 0) {
        stream += '[';
        stream += QStringView(text).sliced(blanksStart);
        stream += ']';
    }
    return stream.toUtf8();
}

QString fromStream(const QByteArray& stream) {
    // A leading U+FEFF is the user's text, not a byte order mark to drop.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString input = decoder.decode(stream);
    QString text;
    text.reserve(input.size());
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        if (c == '\\' && i + 1 < input.size()) {
            text += input[++i];
        } else if (c == '[') {
            const qsizetype start = i + 1;
            qsizetype end = start;
            while (end < input.size() && input[end] != ']')
                end += input[end] == '\\' ? 2 : 1;
            // Output cut off inside the superblank, or right after an escape in it, ends there.
            end = std::min(end, input.size());
            if (end == start && text.endsWith('.')) text.chop(1);
            for (qsizetype j = start; j < end; ++j) {
                if (input[j] == '\\' && j + 1 < end) ++j;
                text += input[j];
            }
            i = end;
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace tolvane::apertium
