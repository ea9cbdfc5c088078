#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace tolvane {

// The body of an HTTP answer sent in chunks ("Transfer-Encoding: chunked"), decoded as its bytes
// arrive: some servers answer so even a request that asked for a plain HTTP/1.0 answer. Holds no
// more than one line of what it is given; the caller bounds the decoded body.
class ChunkedTransfer {
public:
    enum class State { more, done, malformed };

    // A size line or a trailer line is a few bytes; one this long is none.
    static constexpr qsizetype kLongestLine = 4 * 1024;

    // Decodes the next bytes received, appending the data to `body`. Once done or malformed, it
    // takes nothing more.
    State take(QByteArrayView bytes, QByteArray& body);

private:
    enum class Step { size, data, dataEnd, trailer };

    // The next whole line without its line break, once it has arrived; takes what it used from
    // `bytes`.
    std::optional<QByteArray> nextLine(QByteArrayView& bytes);
    bool startChunk(const QByteArray& sizeLine);

    Step m_step = Step::size;
    State m_state = State::more;
    QByteArray m_line; // the start of a line still arriving
    qint64 m_left = 0; // data bytes of the current chunk still to come
};

} // namespace tolvane
