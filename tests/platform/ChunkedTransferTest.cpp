/*
 * Tests the decoder for HTTP chunked transfer coding, which is fed bytes piece by piece and
 * appends the decoded data to a body owned by the caller. Each case is run with several piece
 * sizes, because the result must not depend on where the network cuts the stream.
 */
#include "platform/ChunkedTransfer.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using State = ChunkedTransfer::State;

struct Decoded {
    State state;
    QByteArray body;
};

// The bytes handed over `piece` at a time, as the network may cut them.
Decoded decode(const QByteArray& bytes, qsizetype piece) {
    ChunkedTransfer chunks;
    // `more` is also the right answer for no bytes at all, when the loop doesn't run.
    Decoded decoded{State::more, {}};
    // Goes on feeding after an end or an error and keeps the last state, so `malformed` has to
    // last: cut into single bytes, the "no size" case fails at its second byte and five more
    // follow.
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        decoded.state =
            chunks.take(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)), decoded.body);
    return decoded;
}

TEST(ChunkedTransferTest, DecodesHoweverTheBytesArriveAndRefusesWhatIsNoChunks) {
    const struct {
        const char* what;
        QByteArray bytes;
        State state;
        QByteArray body;
    } cases[] = {
        {"two chunks", "5\r\nHello\r\n7\r\n, world\r\n0\r\n\r\n", State::done, "Hello, world"},
        {"upper-case hex, an extension, trailer fields",
         "A;name=value\r\n0123456789\r\n0\r\nX-One: 1\r\nX-Two: 2\r\n\r\n", State::done, "0123456789"},
        {"bare line feeds", "3\nabc\n0\n\n", State::done, "abc"},
        {"no last chunk yet", "3\r\nabc\r\n", State::more, "abc"},
        {"no size", "\r\nabc\r\n", State::malformed, ""},
        {"a size that is no number", "x3\r\nabc\r\n0\r\n\r\n", State::malformed, ""},
        {"a negative size", "-3\r\nabc\r\n0\r\n\r\n", State::malformed, ""},
        {"a size too large to hold", "1000000000000000\r\n", State::malformed, ""},
        {"more data than the size said", "2\r\nabc\r\n0\r\n\r\n", State::malformed, "ab"},
        {"a size line without end", "5;" + QByteArray(ChunkedTransfer::kLongestLine, 'x'), State::malformed,
         ""},
    };
    for (const auto& c : cases) {
        // Pieces of one byte also cut between \r and \n and inside a size.
        for (const qsizetype piece : {qsizetype(1), qsizetype(2), qsizetype(7), c.bytes.size()}) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << piece << " bytes at a time");
            const Decoded decoded = decode(c.bytes, piece);
            EXPECT_EQ(decoded.state, c.state);
            EXPECT_EQ(decoded.body, c.body);
        }
    }
}

TEST(ChunkedTransferTest, TakesNothingAfterTheLastChunk) {
    ChunkedTransfer chunks;
    QByteArray body;
    ASSERT_EQ(chunks.take("1\r\na\r\n0\r\n\r\n", body), State::done);
    // `done` is final: a further chunk leaves the state and the body as they were.
    EXPECT_EQ(chunks.take("1\r\nb\r\n", body), State::done);
    EXPECT_EQ(body, "a");
}

} // namespace
} // namespace tolvane
