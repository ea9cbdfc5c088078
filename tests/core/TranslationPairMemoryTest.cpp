/*
 * Checks how a window's language pair is kept in UserDefaults: which stored values are accepted,
 * that each editor has a key of its own, and which raw keys name an editor. The first test writes
 * through UserDefaults and reads through TranslationPairMemory, the second writes through the
 * memory and also looks at the raw text. Both use a file in a temporary directory, so nothing
 * carries over.
 */
#include "core/TranslationPairMemory.h"
#include "platform/UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace tolvane {
namespace {

using Editor = TranslationPairMemory::Editor;

TEST(TranslationPairMemoryTest, StartingPairFromWhatIsStored) {
    struct Case {
        const char* name;
        std::optional<UserDefaults::Value> stored;
        TranslationDirection expected;
    };
    const TranslationDirection fallback{{"en"}, {"es"}};
    // A pair needs two different languages, compared without regard to case, so "v2|en|EN" falls
    // back like "v2|en|en". A list is not unwrapped, even if its one entry is a valid id.
    const std::vector<Case> cases{
        {"nothing stored", std::nullopt, fallback},
        {"built-in name", QString("englishToJapanese"), TranslationDirection::englishToJapanese()},
        {"versioned id", QString("v2|ko|en"), TranslationDirection{{"ko"}, {"en"}}},
        {"one language twice", QString("v2|en|en"), fallback},
        {"two forms of one language", QString("v2|en|EN"), fallback},
        {"no pair id", QString("English to Japanese"), fallback},
        {"empty text", QString(), fallback},
        {"a number", qint64(4), fallback},
        {"a list", QStringList{"v2|ko|en"}, fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir directory;
        UserDefaults defaults(directory.filePath("defaults.json"));
        // Without a value the key stays absent, which is a different case from storing an empty
        // string.
        if (c.stored) {
            ASSERT_TRUE(defaults.set("tolvane.mainWindowPair", *c.stored));
        }
        EXPECT_EQ(TranslationPairMemory(defaults).pair(Editor::main), c.expected);
    }
}

TEST(TranslationPairMemoryTest, EachWindowRemembersItsOwnPair) {
    QTemporaryDir directory;
    UserDefaults defaults(directory.filePath("defaults.json"));
    TranslationPairMemory memory(defaults);
    ASSERT_TRUE(memory.remember(Editor::main, TranslationDirection::englishToJapanese()));
    ASSERT_TRUE(memory.remember(Editor::quickPanel, TranslationDirection{{"ko"}, {"en"}}));
    // Replaces the pair stored just before under the same key; the main window's pair must not
    // change with it.
    ASSERT_TRUE(memory.remember(Editor::quickPanel, TranslationDirection{{"es"}, {"en"}}));

    EXPECT_EQ(memory.pair(Editor::main), TranslationDirection::englishToJapanese());
    EXPECT_EQ(memory.pair(Editor::quickPanel), (TranslationDirection{{"es"}, {"en"}}));
    // A built-in pair is stored under its name, another one as v2|source|target.
    EXPECT_EQ(defaults.value<QString>("tolvane.mainWindowPair"), QString("englishToJapanese"));
    EXPECT_EQ(defaults.value<QString>("tolvane.quickPanelPair"), QString("v2|es|en"));
}

TEST(TranslationPairMemoryTest, EditorsAreKnownOnlyByTheirKeys) {
    EXPECT_EQ(TranslationPairMemory::editorFromRawValue("tolvane.mainWindowPair"), Editor::main);
    EXPECT_EQ(TranslationPairMemory::editorFromRawValue("tolvane.quickPanelPair"), Editor::quickPanel);
    // Keys match with regard to case, and the enumerator's own name is not a key.
    EXPECT_FALSE(TranslationPairMemory::editorFromRawValue("tolvane.MainWindowPair"));
    EXPECT_FALSE(TranslationPairMemory::editorFromRawValue("main"));
}

} // namespace
} // namespace tolvane
