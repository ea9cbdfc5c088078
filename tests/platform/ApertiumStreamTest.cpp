/*
 * Tests the conversion between plain text and the byte stream that Apertium reads and writes.
 * toStream and fromStream are first checked apart, against tables of exact bytes and texts, among
 * them input that breaks off inside an escape or a superblank. The last test joins the two: what
 * toStream adds or escapes, fromStream has to take back, so a change on one side needs its match
 * on the other.
 */
#include "platform/ApertiumStream.h"

#include <gtest/gtest.h>

using namespace tolvane::apertium;

namespace {

TEST(ApertiumStreamTest, ReservedCharactersAndBlanksAreWrittenAsTheStreamNeedsThem) {
    // A sentence end, ".[]", is added after the text, but ahead of a trailing blank, and also
    // ahead of a blank with two line ends: "one\n\ntwo" gives "one.[][\n\n]two.[]", while
    // "one\ntwo" gets none in the middle.
    const std::pair<QString, QByteArray> cases[] = {
        {"Hello world", "Hello world.[]"},
        {"a [b] ^c$ d/e \\f @g <h> {i}", "a \\[b\\] \\^c\\$ d\\/e \\\\f \\@g \\<h\\> \\{i\\}.[]"},
        {"*star #hash", "*star #hash.[]"},
        {"x~y", "x[~]y.[]"},
        {"a ~b", "a [~]b.[]"},
        {"a \\b", "a \\\\b.[]"},
        {" a", " a.[]"},
        {"a b ", "a b.[][ ]"},
        {"one\ntwo", "one[\n]two.[]"},
        {"one  two\tthree", "one[  ]two[\t]three.[]"},
        {"one\n\ntwo", "one.[][\n\n]two.[]"},
        {"one\r\ntwo", "one[\r\n]two.[]"},
        {"one\r\n\r\ntwo", "one.[][\r\n\r\n]two.[]"},
        {"  lead and trail \n", "[  ]lead and trail.[][ \n]"},
        {QString("nul") + QChar(0) + "byte", "nul byte.[]"},
        {QString("lone") + QChar(0xD800) + "x", "lone\xEF\xBF\xBDx.[]"},
        {"", ".[]"},
    };
    for (const auto& [text, stream] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(toStream(text), stream);
        EXPECT_FALSE(toStream(text).contains('\0'));
    }
}

TEST(ApertiumStreamTest, ReadingUndoesEscapesSuperblanksAndAddedSentenceEnds) {
    // Of two full stops before "[]" one goes: "Hola Mundo..[]" keeps the stop that belongs to the
    // text.
    const std::pair<QByteArray, QString> cases[] = {
        {"Hola Mundo.[]", "Hola Mundo"},
        {"Hola Mundo..[]", "Hola Mundo."},
        {"a \\[b\\] \\^c\\$ \\\\f \\@g", "a [b] ^c$ \\f @g"},
        {"uno.[][\n\n]dos.[][ \n]", "uno\n\ndos \n"},
        {"x[~]y", "x~y"},
        {"[a\\]b]", "a]b"},
    };
    for (const auto& [stream, text] : cases) {
        SCOPED_TRACE(stream.toStdString());
        EXPECT_EQ(fromStream(stream), text);
    }
}

TEST(ApertiumStreamTest, OutputCutOffInsideASuperblankReadsNothingPastItsEnd) {
    const std::pair<QByteArray, QString> cases[] = {
        {"a[\\", "a\\"}, // an unclosed superblank ending in an escape
        {"[\\", "\\"},
        {"b[x", "bx"},
        {"c\\", "c\\"},
        {"[", ""},
    };
    for (const auto& [stream, text] : cases) {
        SCOPED_TRACE(stream.toStdString());
        const QString read = fromStream(stream);
        // A QByteArray keeps a zero behind its last byte, so a scan that runs one byte too far
        // would bring QChar(0) into the text.
        EXPECT_FALSE(read.contains(QChar(0)));
        EXPECT_EQ(read, text);
    }
}

TEST(ApertiumStreamTest, AnyTextSurvivesTheRoundTrip) {
    for (const QString& text :
         {QString("Plain words, with punctuation!"), QString("[ ] ^ $ / \\ @ * < > { } ~ #"),
          QString::fromUtf8("日本語のテキスト 😀 مرحبا بالعالم"), QString("para one.\n\n  para two\nline"),
          QString(QChar(0xFEFF)) + "starts with a zero-width no-break space"}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(fromStream(toStream(text)), text);
    }
}

} // namespace
