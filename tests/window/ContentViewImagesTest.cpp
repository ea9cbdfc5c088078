#include "TranslationViewFixture.h"

#include "platform/gui/Appearance.h"
#include "window/design/ActionIconButton.h"
#include "window/LanguagePicker.h"
#include "window/SourceTranslationSection.h"
#include "window/TargetTranslationSection.h"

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
    void TearDown() override { CurrentAppearance::instance().set(Appearance::light); }

    void save(const QString& state) {
        drainEvents();
        // Pictures show where the small animations (the success message rising) end.
        for (auto* animation : window->findChildren<QAbstractAnimation*>())
            if (animation->state() == QAbstractAnimation::Running)
                animation->setCurrentTime(animation->totalDuration());
        drainEvents();
        QImage image = window->grab().toImage();
        if (QWidget* popup = QApplication::activePopupWidget()) {
            // An open menu is a window of its own; draw it where it stands over the view.
            const QPoint at = popup->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint());
            QImage canvas(image.size().expandedTo(QSize(at.x() + popup->width(), at.y() + popup->height())),
                          QImage::Format_ARGB32);
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            painter.drawImage(0, 0, image);
            painter.drawPixmap(at, popup->grab());
            painter.end();
            image = canvas;
        }
        const QString name =
            QStringLiteral("%1/content-view-%2-%3-%4.png").arg(outputDirectory(), surface, appearance, state);
        ASSERT_TRUE(image.save(name)) << name.toStdString();
    }

    void paste(const QString& text) { model().editSource(text, TranslationInputOrigin::paste, false); }
    void type(const QString& text) { model().editSource(text, TranslationInputOrigin::typing, false); }

    void drawEveryState(bool isQuickPanel, Appearance look) {
        surface = isQuickPanel ? QStringLiteral("quick-panel") : QStringLiteral("main");
        appearance = look == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
        CurrentAppearance::instance().set(look);
        const TranslationDirection englishSpanish(TranslationLanguage{"en"}, TranslationLanguage{"es"});
        const TranslationDirection englishKorean(TranslationLanguage{"en"}, TranslationLanguage{"ko"});
        const TranslationDirection koreanJapanese(TranslationLanguage{"ko"}, TranslationLanguage{"ja"});
        availability[englishKorean.id()] = AvailabilityStatus::supported;
        availability[koreanJapanese.id()] = AvailabilityStatus::unsupported;
        makeView(isQuickPanel, englishSpanish);
        save("empty");

        type("Good morning");
        advance(400ms);
        advance(100ms);
        save("typing");
        advance(200ms);
        save("short-result");

        paste("The library opens at nine.\nBring the book you borrowed last week, and ask at the desk about "
              "the "
              "reading group that meets on Thursdays in the room upstairs.");
        advance(100ms);
        save("skeleton");
        advance(0ms);
        advance(200ms);
        save("long-result");

        view->targetSection()->saveButton()->click();
        drainEvents();
        save("saved");

        outcome = TranslationOperation::Outcome::failed({QStringLiteral("apertium"), 3});
        paste("Good night");
        advance(100ms);
        advance(200ms);
        save("failure");
        outcome.reset();

        model().applyDirection(englishKorean);
        advance(100ms);
        save("preparation-guidance");

        model().applyDirection(koreanJapanese);
        advance(100ms);
        save("unsupported");

        model().applyDirection(englishSpanish);
        advance(100ms);
        advance(200ms);
        view->sourceSection()->picker()->openMenu();
        drainEvents();
        save("language-menu");
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();

        if (!isQuickPanel) {
            library.toggleFavorite(englishSpanish);
            model().toggleSidebar();
            save("sidebar");
        }
        window.reset();
    }

    QString surface;
    QString appearance;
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
