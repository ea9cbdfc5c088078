/*
 * Pins down the stored JSON form of a saved translation, how strictly it is read back, when two
 * records count as equal, and the title of a row. Single records go through toJson and fromJson,
 * lists through encodeList and decodeList. Reading gives either a value or an error with a
 * description, and a list is accepted or refused as a whole.
 */
#include "core/SavedTranslation.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// One fixed id lets a test compare exact JSON text and build records that differ only in the field
// under test.
const QUuid kId = QUuid::fromString(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));

SavedTranslation record(TranslationDirection direction, QString source, QString result) {
    return SavedTranslation{kId, std::move(direction), std::move(source), std::move(result)};
}

// Text that doesn't parse turns into an empty object here, so a rejection case must be well-formed
// JSON or it would fail for missing keys instead of its own reason.
Decoded<SavedTranslation> decode(const char* json) {
    return SavedTranslation::fromJson(QJsonDocument::fromJson(json).object());
}

TEST(SavedTranslationTest, WritesKeysInOrderAndReadsBack) {
    const SavedTranslation original =
        record(TranslationDirection::fromID("v2|en|es").value(), "Say \"hi\"\n\\ é", "Di «hola»");
    // QJsonObject sorts its keys, which would put direction first, so this id-first order can't
    // come from serialising one. Quotes, newline and backslash are escaped, while é and the
    // guillemets stay plain UTF-8.
    EXPECT_EQ(original.toJson(),
              QByteArray("{\"id\":\"6F9619FF-8B86-D011-B42D-00C04FC964FF\","
                         "\"direction\":\"v2|en|es\",\"source\":\"Say \\\"hi\\\"\\n\\\\ é\","
                         "\"result\":\"Di «hola»\"}"));
    const auto decoded = SavedTranslation::fromJson(QJsonDocument::fromJson(original.toJson()).object());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, original);
}

TEST(SavedTranslationTest, ListRoundTripKeepsOrder) {
    const QList<SavedTranslation> records{
        SavedTranslation::make(TranslationDirection::englishToJapanese(), "one", "一"),
        SavedTranslation::make(TranslationDirection::fromID("v2|en|es").value(), "", ""),
        // Text pasted from a file may open with a byte order mark; it is part of what was saved.
        SavedTranslation::make(TranslationDirection::fromID("v2|en|es").value(),
                               QString(QChar::ByteOrderMark) + "cat", QString(QChar::ByteOrderMark) + "gato"),
    };
    const auto decoded = SavedTranslation::decodeList(SavedTranslation::encodeList(records));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, records);
    EXPECT_EQ(SavedTranslation::encodeList({}), "[]");
}

TEST(SavedTranslationTest, ListsReadBackWhateverTheirTextsHold) {
    const TranslationDirection pair = TranslationDirection::fromID("v2|en|es").value();
    // A lone surrogate has no UTF-8 form and a plain conversion would put a replacement character
    // in its place, so the encoder has to carry it some other way. Leading byte order marks must
    // survive as well.
    const QString texts[] = {
        QString(QChar(0xD800)) + "lone high",
        "lone low" + QString(QChar(0xDC00)),
        QString(QChar::ByteOrderMark) + QChar(QChar::ByteOrderMark) + "marks",
        u"\x01\x1a\x1f\t\n\"\\ é 😀 «»"_qs,
        QString(),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // The plain second record shows that an awkward text doesn't disturb what follows it.
        const QList<SavedTranslation> records{record(pair, text, text), record(pair, "plain", "simple")};
        const auto decoded = SavedTranslation::decodeList(SavedTranslation::encodeList(records));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, records);
    }
}

TEST(SavedTranslationTest, ListsWrittenByOtherHandsRead) {
    const QByteArray head =
        R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","direction":"v2|en|es","source":)";
    // Each source is a raw JSON string literal set between head and the closing part; no expected
    // value means the list is refused. In the second row the backslash itself is escaped, so the
    // result is six ordinary characters and not a surrogate. The byte c3 opens a two-byte UTF-8
    // sequence that the quote cuts short. Two high surrogates don't pair up and stay two units.
    const struct {
        QByteArray source;
        std::optional<QString> expected;
    } cases[] = {
        {R"("\ud83d\ude00 \u00e9")", u"😀 é"_qs},
        {R"("\\ud800")", u"\\ud800"_qs},
        {"\"caf\xc3\xa9\"", u"café"_qs},
        {"\"bad \xc3\"", std::nullopt},
        {"\"raw \x1b control\"", std::nullopt},
        {"\"raw \n line\"", std::nullopt},
        {R"("\ud800\ud800")", QString(2, QChar(0xD800))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        const auto decoded = SavedTranslation::decodeList(head + c.source + R"(,"result":"r"}])");
        ASSERT_EQ(static_cast<bool>(decoded), c.expected.has_value());
        if (decoded) {
            EXPECT_EQ(decoded->first().source, *c.expected);
        }
    }
}

TEST(SavedTranslationTest, ReadingIsStrict) {
    // Key order, unknown keys and the letter case of the id don't matter.
    EXPECT_TRUE(decode(R"({"result":"b","extra":1,"source":"a","direction":"englishToJapanese",
                           "id":"6f9619ff-8b86-d011-b42d-00c04fc964ff"})"));
    // Each entry breaks one rule. QUuid::fromString accepts the braced id on its own, so reading
    // needs a stricter check than that parser gives.
    const char* invalid[] = {
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","direction":"englishToJapanese","source":"a"})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","direction":"v2|en|en","source":"a","result":"b"})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","direction":"v2|../../x|en","source":"a","result":"b"})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","direction":7,"source":"a","result":"b"})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","direction":"englishToJapanese","source":null,"result":"b"})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","direction":"englishToJapanese","source":"a","result":["b"]})",
        R"({"id":"{6F9619FF-8B86-D011-B42D-00C04FC964FF}","direction":"englishToJapanese","source":"a","result":"b"})",
        R"({"id":"6F9619FF8B86D011B42D00C04FC964FF","direction":"englishToJapanese","source":"a","result":"b"})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FG","direction":"englishToJapanese","source":"a","result":"b"})",
        R"({"id":12,"direction":"englishToJapanese","source":"a","result":"b"})",
    };
    for (const char* json : invalid) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(decode(json));
    }
    const auto badPair = decode(
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","direction":"v2|en|en","source":"a","result":"b"})");
    EXPECT_EQ(badPair.error().description, "Invalid translation pair");
}

TEST(SavedTranslationTest, OneBadRecordFailsTheList) {
    // A good first record doesn't rescue the list when the second has a two-part direction or
    // isn't an object. The top level must also be a complete array, so a bare record, cut-off
    // text, empty text and null are refused.
    const char* lists[] = {
        R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","direction":"englishToJapanese","source":"a","result":"b"},
            {"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","direction":"v2|en","source":"a","result":"b"}])",
        R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","direction":"englishToJapanese","source":"a","result":"b"}, 3])",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","direction":"englishToJapanese","source":"a","result":"b"})",
        R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","direction":"englishToJapanese","source":"a","res)",
        "",
        "null",
    };
    for (const char* json : lists) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(SavedTranslation::decodeList(json));
    }
}

TEST(SavedTranslationTest, EqualityAndSameContent) {
    const SavedTranslation a = record(TranslationDirection::englishToJapanese(), "caf\u00e9", "カフェ");
    SavedTranslation decomposed = a;
    // An e followed by a combining acute accent, against the single character U+00E9 in a. QString
    // compares code units and would find them different, so record equality has to treat the two
    // spellings as the same.
    decomposed.source = QString::fromUtf8("cafe\xcc\x81");
    EXPECT_EQ(a, decomposed);

    SavedTranslation otherId = a;
    otherId.id = QUuid::createUuid();
    EXPECT_NE(a, otherId);
    EXPECT_TRUE(a.hasSameContent(otherId));

    SavedTranslation otherPair = a;
    otherPair.direction = TranslationDirection::japaneseToEnglish();
    EXPECT_FALSE(a.hasSameContent(otherPair));
    // make draws a new id on each call, even for identical content.
    EXPECT_NE(SavedTranslation::make(a.direction, a.source, a.result).id,
              SavedTranslation::make(a.direction, a.source, a.result).id);
}

TEST(SavedTranslationTest, RowTitles) {
    // 166 times 3 plus 2 gives 500 characters. The first 180 end in a space, which is trimmed, so
    // 179 are shown.
    const QString longResult = QString("ab ").repeated(166) + "cd";
    // 240 characters, of which 180 are kept. The cut ends in whitespace that stays, because the
    // source isn't folded or trimmed as the result is.
    const QString longSource = QString("x\n  ").repeated(60);
    // The title uses the result with runs of whitespace folded to one space, and a blank result
    // falls back to the source. Languages show as the upper-cased primary code, so zh-Hans gives
    // ZH, while an identifier that isn't a tag is upper-cased whole. The limit counts whole
    // characters: 180 emoji are kept although they take 720 UTF-16 units.
    const std::pair<SavedTranslation, QString> cases[] = {
        {record(TranslationDirection::englishToJapanese(), "src", "  Hello\n\n and world  "),
         "EN → JA · Hello and world"},
        {record(TranslationDirection::englishToJapanese(), "line one\n  line two", " \n\t "),
         "EN → JA · line one\n  line two"},
        {record(TranslationDirection::englishToJapanese(), longSource, ""),
         "EN → JA · " + longSource.left(180)},
        {record(TranslationDirection::englishToJapanese(), "s", longResult),
         "EN → JA · " + QString("ab ").repeated(60).trimmed()},
        {record(TranslationDirection::fromID("v2|zh-Hans|en").value(), "s", "r"), "ZH → EN · r"},
        {record({TranslationLanguage{"not a tag"}, TranslationLanguage{"en"}}, "s", "r"),
         "NOT A TAG → EN · r"},
        // Emoji with a modifier is one character, two UTF-16 units each.
        {record(TranslationDirection::englishToJapanese(), "s", QString::fromUtf8("👍🏽").repeated(200)),
         "EN → JA · " + QString::fromUtf8("👍🏽").repeated(180)},
    };
    for (const auto& [saved, title] : cases) {
        SCOPED_TRACE(title.toStdString());
        EXPECT_EQ(saved.rowTitle(), title);
    }
}

} // namespace
