/*
 * Pins down the small value types behind the translation view: which phases count as preparing,
 * how phases compare, and the exact wording of not-ready checks and success messages. The texts
 * are compared literally, so a change of wording has to be made here as well. Time formatting is
 * tested with explicit locales and zones, which keeps it independent of the machine.
 */
#include "core/TranslationPhase.h"
#include "core/NotReadyCheck.h"
#include "core/TranslationSuccessFeedback.h"

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

TEST(TranslationPhaseTest, WhichPhasesArePreparingAndOfferPreparation) {
    // The two flags are the expected isPreparing() and offersPreparation(false). They differ only
    // for checkingPreparation, which is part of preparing but offers nothing while the check runs.
    const std::tuple<const char*, TranslationPhase, bool, bool> cases[] = {
        {"working", TranslationPhase::working("Translating on-device…"), false, false},
        {"success",
         TranslationPhase::success(
             SavedTranslation::make(TranslationDirection::englishToJapanese(), "a", "b")),
         false, false},
        {"failure", TranslationPhase::failure("Failed"), false, false},
        {"idle", TranslationPhase(), false, false},
        {"needsPreparation", TranslationPhase::needsPreparation(), true, true},
        {"unsupported", TranslationPhase::unsupported(), false, false},
        {"checkingPreparation", TranslationPhase::checkingPreparation(), true, false},
        {"preparationIncomplete", TranslationPhase::preparationIncomplete(), true, true},
        {"preparationFailed", TranslationPhase::preparationFailed(), true, true},
    };
    for (const auto& [name, phase, preparing, offers] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(phase.isPreparing(), preparing);
        EXPECT_EQ(phase.offersPreparation(false), offers);
        // Passing true withdraws the offer in all the phases listed, including those that would
        // otherwise make it.
        EXPECT_FALSE(phase.offersPreparation(true));
    }
}

TEST(TranslationPhaseTest, PhasesCompareCaseAndPayload) {
    const SavedTranslation saved =
        SavedTranslation::make(TranslationDirection::englishToJapanese(), "a", "b");
    // A copy with the same languages and texts but a new id. Two successes holding these must
    // differ, so identity counts and not just content.
    SavedTranslation sameContent = saved;
    sameContent.id = QUuid::createUuid();

    EXPECT_EQ(TranslationPhase(), TranslationPhase::idle());
    EXPECT_NE(TranslationPhase::working("Checking language support…"),
              TranslationPhase::working("Translating on-device…"));
    // Equal text is not enough; the case has to match too.
    EXPECT_NE(TranslationPhase::working("x"), TranslationPhase::failure("x"));
    EXPECT_EQ(TranslationPhase::success(saved), TranslationPhase::success(saved));
    EXPECT_NE(TranslationPhase::success(saved), TranslationPhase::success(sameContent));
    EXPECT_EQ(TranslationPhase::success(saved).translation()->result, "b");
    // Phases without a translation return a null pointer, so callers have to test it before
    // reading.
    EXPECT_EQ(TranslationPhase::failure("x").translation(), nullptr);
}

TEST(NotReadyCheckTest, Texts) {
    const QString time = "3:41 PM";
    // The flag says whether an earlier check already came out not ready. It adds "Still" and drops
    // the sentence about downloading, which is announced just the first time.
    const NotReadyCheck first{false, {}};
    const NotReadyCheck repeated{true, {}};
    EXPECT_EQ(first.statusText(time), "Not ready · checked at 3:41 PM");
    // The spoken form has a comma where the visible one has a middle dot.
    EXPECT_EQ(first.spokenStatusText(time), "Not ready, checked at 3:41 PM");
    EXPECT_EQ(first.announcement(time),
              "Not ready, checked at 3:41 PM. Your system may still be downloading these languages.");
    EXPECT_EQ(repeated.statusText(time), "Still not ready · checked at 3:41 PM");
    EXPECT_EQ(repeated.announcement(time), "Still not ready, checked at 3:41 PM.");
    // A time that already ends in a full stop gets no second one.
    EXPECT_EQ(repeated.announcement("3:41 p.m."), "Still not ready, checked at 3:41 p.m.");
    EXPECT_EQ(first.announcement("3:41 p.m."),
              "Not ready, checked at 3:41 p.m. Your system may still be downloading these languages.");
}

TEST(NotReadyCheckTest, TimeTextFollowsLocaleAndZone) {
    const NotReadyCheck check{false, QDateTime(QDate(2026, 3, 5), QTime(15, 41, 27), Qt::UTC)};
    EXPECT_EQ(check.timeText(QLocale(QLocale::German, QLocale::Germany), QTimeZone::utc()), "15:41");
    // Nine hours ahead of UTC, 15:41 becomes 24:41, shown as 00:41 of the next day. The 27 seconds
    // are left out.
    EXPECT_EQ(check.timeText(QLocale(QLocale::German, QLocale::Germany), QTimeZone(9 * 3600)), "00:41");
    const QString english =
        check.timeText(QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc());
    // Only the two ends are checked, because locale data may put an ordinary or a no-break space
    // before PM.
    EXPECT_TRUE(english.startsWith("3:41")) << english.toStdString();
    EXPECT_TRUE(english.endsWith("PM")) << english.toStdString();
}

TEST(TranslationSuccessFeedbackTest, MessagesAndTheirTexts) {
    using Message = TranslationSuccessFeedback::Message;
    const std::pair<Message, QString> texts[] = {{Message::copied, "Translation copied"},
                                                 {Message::selectionCopied, "Selection copied"},
                                                 {Message::saved, "Saved"}};
    // Goes both ways, so each text must lead back to the message it came from.
    for (const auto& [message, text] : texts) {
        EXPECT_EQ(TranslationSuccessFeedback::rawValue(message), text);
        EXPECT_EQ(TranslationSuccessFeedback::messageFromRawValue(text), message);
    }
    // The match respects case: "Saved" is a message, "saved" is not.
    EXPECT_FALSE(TranslationSuccessFeedback::messageFromRawValue("saved"));
    EXPECT_FALSE(TranslationSuccessFeedback::messageFromRawValue(""));

    const TranslationSuccessFeedback start;
    EXPECT_EQ(start, (TranslationSuccessFeedback{std::nullopt, Message::copied, 0, false, false}));
}

} // namespace
