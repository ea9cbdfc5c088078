/*
 * Drives one translation view through its states and writes a PNG of each to the output directory.
 * drawEveryState does the whole tour in a fixed order, since each state is reached from the one
 * before it: set the text or the pair, advance through part of the waits, then save. Controls with
 * keyboard focus are cropped along the way and gathered on one sheet near the end. The tests check
 * that the files could be written, not what they show.
 */
#include "TranslationViewFixture.h"

#include "platform/gui/Appearance.h"
#include "window/design/ActionIconButton.h"
#include "window/LanguagePicker.h"
#include "window/SourceTranslationSection.h"
#include "window/TargetTranslationSection.h"
#include "window/TranslationFocusOrder.h"
#include "window/TranslationResult.h"
#include "window/TranslationSourceEditor.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/TolvanePalette.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QMenu>
#include <QPainter>

namespace tolvane::test {
namespace {

// Writes a picture of each state of the translation view, in both windows and both appearances,
// for a person to judge against the design.
class ContentViewImagesTest : public TranslationViewFixture {
protected:
    // The appearance is one shared instance, so a dark case would otherwise carry over into the
    // next test of the same process.
    void TearDown() override { CurrentAppearance::instance().set(Appearance::light); }

    // The ASSERT at the end leaves this method only: after a failed write the tour goes on to its
    // next state.
    void save(const QString& state) {
        drainEvents();
        // Pictures show where the small animations (the success message rising) end.
        for (auto* animation : window->findChildren<QAbstractAnimation*>())
            if (animation->state() == QAbstractAnimation::Running)
                animation->setCurrentTime(animation->totalDuration());
        // Jumping the animations to their end can post layout and paint work of its own, which has
        // to run before the grab.
        drainEvents();
        QImage image = window->grab().toImage();
        if (QWidget* popup = QApplication::activePopupWidget()) {
            // An open menu is a window of its own; draw it where it stands over the view.
            const QPoint at = popup->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint());
            // The canvas grows where the menu hangs over the right or bottom edge. A 400 x 366
            // view with a 150 x 250 menu at (300, 200) needs 450 x 450; the part beside the view
            // stays transparent.
            QImage canvas(image.size().expandedTo(QSize(at.x() + popup->width(), at.y() + popup->height())),
                          QImage::Format_ARGB32);
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            painter.drawImage(0, 0, image);
            painter.drawPixmap(at, popup->grab());
            // The painter lets go of the canvas before the canvas is copied.
            painter.end();
            image = canvas;
        }
        const QString name =
            QStringLiteral("%1/content-view-%2-%3-%4.png").arg(outputDirectory(), surface, appearance, state);
        ASSERT_TRUE(image.save(name)) << name.toStdString();
    }

    // Each control as it looks while it holds the keyboard focus, cut out of the view.
    void cropFocused(QWidget* control) {
        control->setFocus(Qt::TabFocusReason);
        TolvaneFocusRing::noteKeyboardMove(*control);
        drainEvents();
        const QRect place(control->mapTo(window.get(), QPoint(0, 0)), control->size());
        // Six pixels more on each side, so that a ring drawn around the control is in the picture:
        // a 24 x 24 button gives a 36 x 36 crop.
        focusCrops << window->grab(place.adjusted(-6, -6, 6, 6)).toImage();
        // The later pictures show the view as a pointer user sees it.
        window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    }

    void saveFocusCrops() {
        constexpr int gap = 8;
        // Starts with the left gap, and each crop adds its width and the gap to its right. Crops
        // 36 and 60 wide give 8 + 44 + 68 = 120 and are drawn at x = 8 and x = 52.
        int width = gap, height = 0;
        for (const QImage& crop : focusCrops) {
            width += crop.width() + gap;
            height = std::max(height, crop.height());
        }
        QImage sheet(width, height + 2 * gap, QImage::Format_ARGB32);
        sheet.fill(TolvanePalette::color(TolvanePalette::Token::window));
        QPainter painter(&sheet);
        int x = gap;
        for (const QImage& crop : focusCrops) {
            painter.drawImage(x, gap, crop);
            x += crop.width() + gap;
        }
        painter.end();
        const QString name =
            QStringLiteral("%1/content-view-%2-%3-focus-rings.png").arg(outputDirectory(), surface, appearance);
        ASSERT_TRUE(sheet.save(name)) << name.toStdString();
        // The next sheet must not begin with the crops of this one.
        focusCrops.clear();
    }

    void paste(const QString& text) { model().editSource(text, TranslationInputOrigin::paste, false); }
    void type(const QString& text) { model().editSource(text, TranslationInputOrigin::typing, false); }

    void drawEveryState(bool isQuickPanel, Appearance look) {
        surface = isQuickPanel ? QStringLiteral("quick-panel") : QStringLiteral("main");
        appearance = look == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
        // Set before makeView, so that the view is built in the appearance it is pictured in.
        CurrentAppearance::instance().set(look);
        const TranslationDirection englishSpanish(TranslationLanguage{"en"}, TranslationLanguage{"es"});
        const TranslationDirection englishKorean(TranslationLanguage{"en"}, TranslationLanguage{"ko"});
        const TranslationDirection koreanJapanese(TranslationLanguage{"ko"}, TranslationLanguage{"ja"});
        // The pairs' answers have to be in place before the view first asks for them further down.
        availability[englishKorean.id()] = AvailabilityStatus::supported;
        availability[koreanJapanese.id()] = AvailabilityStatus::unsupported;
        makeView(isQuickPanel, englishSpanish);
        save("empty");
        save("first-start"); // a first start shows the built-in pair, English → Spanish, empty

        type("Good morning");
        advance(400ms);
        // The pause and the availability check are over but the 200 ms of the translation are not,
        // so the picture shows the text still pending.
        advance(100ms);
        save("typing");
        advance(200ms);
        save("short-result");

        paste("The library opens at nine.\nBring the book you borrowed last week, and ask at the desk about "
              "the "
              "reading group that meets on Thursdays in the room upstairs.");
        // A paste skips the typing pause; after the check the translation is still under way and
        // the skeleton shows.
        advance(100ms);
        save("skeleton");
        advance(0ms);
        advance(200ms);
        save("long-result");

        // Needs the finished translation of the step before.
        view->targetSection()->saveButton()->click();
        drainEvents();
        save("saved");

        // A few kilobytes: the result area shows as much as its share of the window allows.
        paste(
            QStringLiteral("The library opens at nine. Bring the book you borrowed last week, and ask at the "
                           "desk about the reading group that meets on Thursdays in the room upstairs. ")
                .repeated(24));
        advance(100ms);
        advance(0ms);
        advance(200ms);
        save("very-long-result");

        // Stays in force for each translation until it is reset below, so it has to be set before
        // the paste that is meant to fail.
        outcome = TranslationOperation::Outcome::failed({QStringLiteral("apertium"), 3});
        paste("Good night");
        advance(100ms);
        advance(200ms);
        save("failure");
        outcome.reset();
        // The button can be cropped only while the failure is on screen; the next pair replaces
        // it.
        for (auto* button : view->targetSection()->result()->findChildren<TolvaneActionButton*>())
            if (button->isVisible() && button->text() == "Try Again") cropFocused(button);

        model().applyDirection(englishKorean);
        // No wait for a translation here: a pair that is merely supported stops at the guidance
        // once the check has answered.
        advance(100ms);
        save("preparation-guidance");

        model().applyDirection(koreanJapanese);
        advance(100ms);
        save("unsupported");
        // Cropped now, while the unsupported notice that holds it is showing.
        cropFocused(view->targetSection()->result()->otherTargets());

        // Back to a pair that translates, so that the menu opens over a finished result.
        model().applyDirection(englishSpanish);
        advance(100ms);
        advance(200ms);
        view->sourceSection()->picker()->openMenu();
        drainEvents();
        save("language-menu");
        // An open menu would be drawn into the pictures that follow.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();

        if (!isQuickPanel) {
            // Gives the sidebar a favourite to show.
            library.toggleFavorite(englishSpanish);
            model().toggleSidebar();
            save("sidebar");
        }
        // The editor's text view is left out of the crops. Each crop moves the focus, so this
        // comes after the states where the focus would show.
        for (QWidget* stop : TranslationFocusOrder::stops(*view))
            if (stop != view->sourceSection()->editor()->textView()) cropFocused(stop);
        saveFocusCrops();

        // A damaged settings file: the status line says what is wrong with it, whole.
        ASSERT_TRUE(damageSettingsFile());
        save("damaged-settings");
        // Destroys the view before TearDown sets the appearance back to light.
        window.reset();
    }

    // The two parts of the file names that keep the four tests from overwriting each other's
    // pictures; drawEveryState sets them before the first save.
    QString surface;
    QString appearance;
    // Filled over several states in the order of cropping, emptied by saveFocusCrops.
    QList<QImage> focusCrops;
};

TEST_F(ContentViewImagesTest, MainWindowLight) {
    drawEveryState(false, Appearance::light);
}
TEST_F(ContentViewImagesTest, MainWindowDark) {
    drawEveryState(false, Appearance::dark);
}
TEST_F(ContentViewImagesTest, QuickPanelLight) {
    drawEveryState(true, Appearance::light);
}
TEST_F(ContentViewImagesTest, QuickPanelDark) {
    drawEveryState(true, Appearance::dark);
}

} // namespace
} // namespace tolvane::test
