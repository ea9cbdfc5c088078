/*
 * Walks a chunked body through a small state machine that keeps its place between calls, so input
 * may be cut at any byte. A size line leads to data, the data to its closing line break, and that
 * to the next size line. A zero size leads to the trailer, whose empty line ends the body.
 */
#include "platform/ChunkedTransfer.h"

#include <algorithm>
#include <utility>

namespace tolvane {

namespace {

// More hex digits than this would not fit a size; no feed comes near even five.
constexpr qsizetype kLongestSize = 15;

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

ChunkedTransfer::State ChunkedTransfer::take(QByteArrayView bytes, QByteArray& body) {
    while (m_state == State::more && !bytes.isEmpty()) {
        if (m_step == Step::data) {
            // With 10 bytes left and 4 received, 4 are appended and 6 stay owed to the next call.
            const auto count = static_cast<qsizetype>(std::min<qint64>(m_left, bytes.size()));
            body.append(bytes.first(count));
            bytes = bytes.sliced(count);
            m_left -= count;
            if (m_left == 0) m_step = Step::dataEnd;
            continue;
        }
        const auto line = nextLine(bytes);
        if (!line) continue;
        switch (m_step) {
        case Step::size:
            if (!startChunk(*line)) m_state = State::malformed;
            break;
        case Step::dataEnd:
            // Text here means the chunk's data ran past its stated size.
            if (!line->isEmpty()) m_state = State::malformed;
            m_step = Step::size;
            break;
        case Step::trailer:
            // Fields after the last chunk say nothing about the data; an empty line ends them.
            if (line->isEmpty()) m_state = State::done;
            break;
        case Step::data:
            break;
        }
    }
    return m_state;
}

std::optional<QByteArray> ChunkedTransfer::nextLine(QByteArrayView& bytes) {
    const qsizetype end = bytes.indexOf('\n');
    const qsizetype used = end < 0 ? bytes.size() : end + 1;
    m_line.append(bytes.first(used));
    bytes = bytes.sliced(used);
    // Counted before the line is complete, so a line that never ends cannot grow the buffer from
    // call to call.
    if (m_line.size() > kLongestLine) {
        m_state = State::malformed;
        return std::nullopt;
    }
    if (end < 0) return std::nullopt;
    QByteArray line = std::exchange(m_line, QByteArray());
    // The pieces are joined first, so a break split between "\r" and "\n" is still removed whole.
    // A bare "\n" passes too.
    line.chop(line.endsWith("\r\n") ? 2 : 1);
    return line;
}

bool ChunkedTransfer::startChunk(const QByteArray& sizeLine) {
    // Extensions after a semicolon are the server's own business.
    const qsizetype extensions = sizeLine.indexOf(';');
    const QByteArray size = (extensions < 0 ? sizeLine : sizeLine.left(extensions)).trimmed();
    // The digit check also refuses a sign or an "0x" prefix, which the conversion below would
    // accept. Fifteen digits are 60 bits, so the value fits a qint64.
    if (size.isEmpty() || size.size() > kLongestSize || !std::all_of(size.begin(), size.end(), isHexDigit))
        return false;
    // "1a;x" arrives here as "1a" and gives 26.
    m_left = size.toLongLong(nullptr, 16);
    m_step = m_left == 0 ? Step::trailer : Step::data;
    return true;
}

} // namespace tolvane
