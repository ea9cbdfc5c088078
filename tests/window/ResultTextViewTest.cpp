/*
 * Exercises ResultTextView through render(text, pending, active) and reads back its text, colour,
 * style, accessible name and dots. Some effects of a render are there at once and others only
 * after the event loop has run, so the tests drain events before checking the latter. The dots
 * move on a manual clock, which makes their steps exact. The fixture also records each selection
 * change the view signals, so a test can check how many there were and in what order.
 */
#include "window/ResultTextView.h"

#include "window/design/TolvanePalette.h"

#include "support/AccessibleReading.h"
#include "support/TestSupport.h"

#include <QScrollBar>
#include <QSet>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <chrono>

using namespace tolvane;
using namespace std::chrono_literals;
using Token = TolvanePalette::Token;

namespace {

// The character Qt keeps in a document's text for an inline object; the loading dots appear in
// toPlainText() as one of these.
const QString objectMark(QChar::ObjectReplacementCharacter);

class ResultFixture : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(400, 200);
        view.show();
        QObject::connect(&view, &ResultTextView::selectionPresenceChanged,
                         [this](bool has) { selections.append(has); });
    }

    // Reads the palette's text colour, not painted pixels, so fading at the bottom edge has no
    // effect on it.
    QColor ink() const { return view.palette().color(QPalette::Text); }
    bool selectable() const { return view.textInteractionFlags().testFlag(Qt::TextSelectableByMouse); }

    // Declared before the view, which is constructed with it, and therefore destroyed after it.
    ManualClock clock;
    ResultTextView view{nullptr, clock};
    QList<bool> selections;
};

TEST_F(ResultFixture, FinalTextIsSelectableInkInTheStyleForItsLength) {
    struct Case {
        const char* name;
        QString text;
        int style;
    };
    // The limit is inclusive: 160 characters still get style 6 at 22 pixels, and the 161st brings
    // style 7 at 17 pixels.
    const Case cases[] = {
        {"short", QStringLiteral("Hola"), 6},
        {"160 characters", QString(160, QLatin1Char('a')), 6},
        {"161 characters", QString(161, QLatin1Char('a')), 7},
    };
    for (const Case& c : cases) {
        view.render(c.text, false, false);
        EXPECT_EQ(view.textStyle().index(), c.style) << c.name;
        EXPECT_EQ(view.document()->defaultFont().pixelSize(), c.style == 6 ? 22 : 17) << c.name;
        EXPECT_EQ(view.toPlainText(), c.text) << c.name;
        EXPECT_TRUE(selectable()) << c.name;
        EXPECT_EQ(ink(), TolvanePalette::color(Token::primaryText)) << c.name;
        EXPECT_EQ(view.accessibleName(), QStringLiteral("Translation result")) << c.name;
        EXPECT_FALSE(view.hasIndicator()) << c.name;
    }
}

TEST_F(ResultFixture, PendingTextIsSecondaryUnselectableAndEndsInTheDots) {
    view.render(QStringLiteral("Hola"), true, true);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("Hola ") + objectMark);
    EXPECT_FALSE(selectable());
    EXPECT_EQ(ink(), TolvanePalette::color(Token::secondaryText));
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Translating"));
    EXPECT_TRUE(view.hasIndicator());

    // Still pending but no longer active: the spoken name tells the two states apart.
    view.render(QStringLiteral("Hola"), true, false);
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Translation pending"));

    view.render(QString(), true, true);
    EXPECT_EQ(view.toPlainText(), objectMark); // no leading space
}

TEST_F(ResultFixture, ScreenReadersHearTheLabelNotTheProvisionalText) {
    struct Case {
        const char* name;
        bool pending;
        bool active;
        // The accessible name expected from the view; the field called name only labels the case.
        QString name_;
        QString value;
    };
    const Case cases[] = {
        {"translating", true, true, "Translating", ""},
        {"pending", true, false, "Translation pending", ""},
        {"final", false, false, "Translation result", "Hola mundo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.render(QStringLiteral("Hola mundo"), c.pending, c.active);
        // Each case renders the same words, so the empty value in the pending cases shows that the
        // provisional text is withheld from the accessible interface, not that it is absent.
        const test::AccessibleReading reading = test::readAccessible(&view);
        EXPECT_EQ(reading.name, c.name_);
        EXPECT_EQ(reading.value, c.value);
        EXPECT_EQ(reading.text, c.value) << "the text interface reads the same";
        EXPECT_TRUE(reading.state.readOnly);
    }
}

TEST_F(ResultFixture, ALongTextFadesOutAtTheBottomUntilScrolledToItsEnd) {
    // The text must be taller than the view for there to be anything to fade. Twelve sentences of
    // 35 characters make 420, which is past 160 and so gets the smaller style, yet still overflows
    // 70 pixels.
    view.resize(300, 70);
    QString text;
    for (int line = 0; line < 12; ++line)
        text += QStringLiteral("Una línea más del resultado largo. ");
    view.render(text, false, false);
    test::drainEvents();
    const QColor panel = TolvanePalette::color(Token::panel);
    // Collects the distinct colours along the bottom row of the viewport, leaving out the ten
    // rightmost columns. A set holding just the panel colour means that no sampled pixel there
    // shows any text.
    const auto lastRow = [&] {
        const QImage image = view.viewport()->grab().toImage();
        QSet<QRgb> colours;
        for (int x = 0; x < image.width() - 10; ++x)
            colours.insert(image.pixel(x, image.height() - 1));
        return colours;
    };
    EXPECT_EQ(lastRow(), QSet<QRgb>{panel.rgb()}) << "no cut glyph shows at the bottom edge";

    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    test::drainEvents();
    EXPECT_NE(lastRow(), QSet<QRgb>{panel.rgb()}) << "at the end nothing is faded";
}

TEST_F(ResultFixture, TheSameTextAgainKeepsTheSelection) {
    view.render(QStringLiteral("Buenos días"), false, false);
    view.selectAll();
    view.render(QStringLiteral("Buenos días"), false, false);
    EXPECT_TRUE(view.textCursor().hasSelection());
    test::drainEvents();
    // One entry only: had the second render rebuilt the text, the list would also hold a false.
    // Draining first lets a signal that arrives late be counted as well.
    EXPECT_EQ(selections, QList<bool>{true});

    // Pending becoming final with the same text rebuilds it and clears the selection.
    view.render(QStringLiteral("Buenos días"), true, true);
    view.render(QStringLiteral("Buenos días"), false, false);
    EXPECT_FALSE(view.textCursor().hasSelection());
    EXPECT_TRUE(selectable());
    EXPECT_EQ(ink(), TolvanePalette::color(Token::primaryText));
    EXPECT_FALSE(view.hasIndicator());
    test::drainEvents();
    EXPECT_EQ(selections, (QList<bool>{true, false}));
}

TEST_F(ResultFixture, AKeyTurnsTheTranslationPendingAtOnceAndItsLookOnTheNextTurn) {
    view.render(QStringLiteral("Buenos días"), false, false);
    view.selectAll();
    view.render(QStringLiteral("Buenos días"), true, true);
    // Checked before events run: selection by mouse and the accessible name must change within
    // render() itself. The dots, the secondary colour and the cleared selection are checked only
    // after the drain below.
    EXPECT_FALSE(selectable());
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Translating")) << "a screen reader hears it at once";
    test::drainEvents();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("Buenos días ") + objectMark);
    EXPECT_EQ(ink(), TolvanePalette::color(Token::secondaryText));
    EXPECT_FALSE(view.textCursor().hasSelection());

    // Final again before the look came: it stays final, with no dots arriving late.
    view.render(QStringLiteral("Hasta luego"), false, false);
    view.render(QStringLiteral("Hasta luego"), true, true);
    view.render(QStringLiteral("Hasta luego"), false, false);
    // Gives a look change left over from the pending render its chance to arrive; without this the
    // checks below could pass too early.
    test::drainEvents();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("Hasta luego"));
    EXPECT_EQ(ink(), TolvanePalette::color(Token::primaryText));
    EXPECT_FALSE(view.hasIndicator());
}

TEST_F(ResultFixture, TheLitDotStepsEvery300MillisecondsWhileWorkRuns) {
    // Returns the index of the dot at opacity 0.7, or -1 if there is none. It fails the test if a
    // second dot is lit or if an unlit one is not at exactly 0.25.
    const auto lit = [this] {
        const auto opacities = view.dotOpacities();
        int index = -1;
        for (int dot = 0; dot < 3; ++dot) {
            if (opacities[static_cast<size_t>(dot)] == 0.7) {
                EXPECT_EQ(index, -1);
                index = dot;
            } else {
                EXPECT_EQ(opacities[static_cast<size_t>(dot)], 0.25);
            }
        }
        return index;
    };
    view.render(QStringLiteral("Hola"), true, true);
    const int first = lit();
    ASSERT_NE(first, -1);
    clock.advance(300ms);
    // The step wraps round: if dot 2 was lit first, dot 0 follows.
    EXPECT_EQ(lit(), (first + 1) % 3);
    // Two further steps make three in all, a full round of the three dots, so the first one is lit
    // again.
    clock.advance(600ms);
    EXPECT_EQ(lit(), first);

    const std::array<qreal, 3> still{0.7, 0.7, 0.7};
    view.setReduceMotion(true);
    EXPECT_EQ(view.dotOpacities(), still);
    // Motion is allowed again before the inactive render, so the steady dots below are due to the
    // work not running and not to the setting.
    view.setReduceMotion(false);
    view.render(QStringLiteral("Hola"), true, false);
    EXPECT_EQ(view.dotOpacities(), still);
}

TEST_F(ResultFixture, TheDotsStepOnlyWhileInSight) {
    view.render(QStringLiteral("Hola"), true, true);
    EXPECT_TRUE(view.isAnimating());
    // The text is still pending and active here, so being hidden is the only reason for the
    // animation to stop. Showing the view resumes it without another render.
    view.hide();
    EXPECT_FALSE(view.isAnimating()) << "a hidden page of the result area wakes nobody";
    view.show();
    EXPECT_TRUE(view.isAnimating());
    view.render(QStringLiteral("Hola"), false, false);
    EXPECT_FALSE(view.isAnimating());
}

TEST_F(ResultFixture, TheColoursFollowTheAppearance) {
    view.render(QStringLiteral("Hola"), false, false);
    // The appearance is shared by the whole process. The view must follow it without a new render,
    // and ending on light keeps the dark setting from reaching tests that run later.
    CurrentAppearance::instance().set(Appearance::dark);
    EXPECT_EQ(ink(), TolvanePalette::color(Token::primaryText, Appearance::dark));
    CurrentAppearance::instance().set(Appearance::light);
    EXPECT_EQ(ink(), TolvanePalette::color(Token::primaryText, Appearance::light));
}

} // namespace
