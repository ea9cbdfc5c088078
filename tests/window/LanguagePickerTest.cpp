/*
 * Checks the language pickers, the language menu, the header and the divider by building each one
 * directly, without a full translation view. The picker and menu tests share a catalog fed by a
 * fake language source, so their expected names and lines follow from four fixed language codes.
 * Choices come back through callbacks that record into local variables, which the tests then
 * compare with the expected pairs, codes or counts. Header and divider tests need no catalog and
 * check what is shown and what assistive technology reads, before and after a state change.
 */
#include "window/LanguagePicker.h"
#include "window/LanguageMenu.h"
#include "window/TranslationDivider.h"
#include "window/TranslationHeader.h"

#include "core/TranslationLanguageCatalog.h"
#include "support/AccessibleReading.h"
#include "support/TestSupport.h"
#include "window/design/HoverIconButton.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Supplies a fixed language list and reports every status query as installed, whatever languages
// are asked about. Both coroutines return without awaiting anything, so no test depends on the
// languages set up on the machine. Changing the list changes the menu lines expected below.
class FakeLanguages final : public LanguageAvailability {
public:
    QCoro::Task<QStringList> supportedLanguages() override { co_return QStringList{"en", "es", "id", "ja"}; }
    QCoro::Task<AvailabilityStatus> status(QString, std::optional<QString>) override {
        co_return AvailabilityStatus::installed;
    }
};

TranslationDirection pair(const char* source, const char* target) {
    return {TranslationLanguage{source}, TranslationLanguage{target}};
}

class LanguagePickerTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a refresh in one test leaves nothing
    // behind for the next. The first callable makes a new fake each time it is called.
    TranslationLanguageCatalog catalog{
        {[] { return std::make_unique<FakeLanguages>(); }, [] { return QStringList(); }}};
};

// A screen reader hears the side, the language chosen, that the button opens a menu, and the
// shortcut.
TEST_F(LanguagePickerTest, NamesItsSideItsLanguageAndItsShortcut) {
    LanguagePicker source(LanguagePicker::Side::source, catalog);
    LanguagePicker target(LanguagePicker::Side::target, catalog);
    source.setDirection(pair("en", "ja"));
    target.setDirection(pair("en", "ja"));
    const auto sourceReading = test::readAccessible(&source);
    EXPECT_EQ(sourceReading.name, "Source language, English");
    EXPECT_EQ(sourceReading.role, QAccessible::ButtonMenu);
    EXPECT_TRUE(sourceReading.state.hasPopup);
    EXPECT_EQ(sourceReading.description, "Opens a menu, Control 1");
    EXPECT_EQ(test::readAccessible(&target).name, "Target language, Japanese");
    EXPECT_EQ(target.accessibleDescription(), "Opens a menu, Control 2");
    // The same picker gets a second direction, so its spoken name must follow the change and not
    // keep the one from the first call.
    target.setDirection(pair("en", "es"));
    EXPECT_EQ(test::readAccessible(&target).name, "Target language, Spanish");
    // The label is 16 high; the picker keeps room around it for its focus ring.
    EXPECT_EQ(source.height(), LanguagePicker::labelHeight + 2 * LanguagePicker::ringSpace);
}

TEST_F(LanguagePickerTest, ChoosingTheOtherSidesLanguageReversesThePair) {
    test::drainEvents(); // the picker's own refresh
    LanguagePicker target(LanguagePicker::Side::target, catalog);
    target.setDirection(pair("en", "ja"));
    std::vector<TranslationDirection> chosen;
    target.directionChosen = [&](const TranslationDirection& direction) { chosen.push_back(direction); };

    // English is already the source of en to ja, so choosing it as target would give en to en; the
    // pair is reversed to ja to en instead. The reported pair isn't passed back to the picker, so
    // the next choice still starts from en to ja and gives en to es.
    target.select(TranslationLanguage{"en"});
    target.select(TranslationLanguage{"es"});
    EXPECT_EQ(chosen, (std::vector<TranslationDirection>{pair("ja", "en"), pair("en", "es")}));
}

TEST_F(LanguagePickerTest, TheMenuShowsTheModelsLines) {
    // The refresh has to finish before the items are made, because they are built from the
    // catalog's contents.
    test::run(catalog.refresh());
    QMenu menu;
    int managed = 0;
    std::vector<QString> selected;
    // On the source side of en to ja, English is ticked as the current choice and Japanese is
    // disabled because it is the target. Spanish, though supported, gets no line of its own at
    // this level.
    fillLanguageMenu(
        menu, LanguageMenuModel::makeItems(catalog, pair("en", "ja"), LanguageMenuModel::Side::source, false),
        [&](const TranslationLanguage& language) { selected.push_back(language.rawValue); },
        [&] { ++managed; });

    QStringList lines;
    for (QAction* action : menu.actions()) {
        // Each action is flattened to one string, with the tick added before the disabled mark, so
        // a single comparison covers order, text and state.
        QString line = action->isSeparator() ? "—" : action->text();
        if (action->isChecked()) line += " ✓";
        if (!action->isEnabled()) line += " (disabled)";
        lines << line;
    }
    EXPECT_EQ(lines, QStringList({"English ✓", "Indonesian", "Japanese (disabled)", "Other Languages", "—",
                                  "Manage Translation Languages…"}));
    menu.actions()[1]->trigger();
    menu.actions().last()->trigger();
    // Exactly one entry also shows that triggering the last line went to the manage callback and
    // not to the language one.
    EXPECT_EQ(selected, std::vector<QString>{"id"});
    EXPECT_EQ(managed, 1);
}

TEST(TranslationHeaderTest, LeadingItemsFollowTheSurfaceAndTheSidebar) {
    using Leading = TranslationHeader::Leading;
    // The first argument is true for the Quick Panel's header; the second tells whether the
    // sidebar is showing.
    EXPECT_EQ(TranslationHeader::leading(false, true), Leading::none);
    EXPECT_EQ(TranslationHeader::leading(false, false), Leading::windowAndToggle);
    EXPECT_EQ(TranslationHeader::leading(true, false), Leading::windowAndGear);

    TranslationHeader main(
        false, [] {}, [] {});
    EXPECT_EQ(main.gear(), nullptr);
    EXPECT_EQ(main.star()->shortcutKeys(), QStringList({"Ctrl", "Shift", "S"}));
    main.setFavorite(true, "Unfavorite English → Japanese");
    EXPECT_EQ(main.star()->systemName(), "star.fill");
    EXPECT_EQ(main.star()->foreground(), TolvanePalette::Token::accent);
    // The name says what a press does; a checked state next to "Unfavorite" would contradict it.
    EXPECT_EQ(test::readAccessible(main.star()).name, "Unfavorite English → Japanese");
    EXPECT_EQ(test::readAccessible(main.star()).role, QAccessible::Button);
    EXPECT_FALSE(test::readAccessible(main.star()).state.checked);
    // The checked flag stays false in both states, so this value is what tells a screen reader
    // whether the pair is a favorite.
    EXPECT_EQ(test::readAccessible(main.star()).value, "Favorite");

    TranslationHeader quick(
        true, [] {}, [] {});
    // An assertion, not an expectation, because the next line dereferences the gear.
    ASSERT_NE(quick.gear(), nullptr);
    EXPECT_EQ(quick.gear()->help(), "Settings");
    EXPECT_TRUE(quick.star()->shortcutKeys().isEmpty());
    quick.setFavorite(false, "Favorite English → Japanese");
    EXPECT_EQ(quick.star()->systemName(), "star");
    EXPECT_FALSE(test::readAccessible(quick.star()).state.checked);
    EXPECT_EQ(test::readAccessible(quick.star()).value, "Not favorite");
}

TEST(TranslationDividerTest, SwapIsRefusedAndExplainedWhileReplacing) {
    int swaps = 0;
    TranslationDivider divider([&] { ++swaps; });
    EXPECT_EQ(divider.swapButton()->accessibleName(), "Swap languages");
    EXPECT_EQ(divider.swapButton()->accessibleDescription(), "Control Shift X");
    divider.swapButton()->click();
    EXPECT_EQ(swaps, 1);

    divider.setReplacing(true);
    divider.setDisabled(true);
    EXPECT_EQ(divider.swapButton()->accessibleDescription(), "Not available while replacing");
    // Qt ignores click() on a disabled button, so the running count stays at 1 from the earlier
    // press.
    divider.swapButton()->click();
    EXPECT_EQ(swaps, 1);
}

} // namespace
} // namespace tolvane
