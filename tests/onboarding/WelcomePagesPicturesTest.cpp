// Draws every welcome page in the light and the dark appearance, with the states worth looking at,
// and writes the pictures to the test output folder (build/test-output/welcome-*.png) for a person
// to look at.

#include "onboarding/pages/WelcomePages.h"
#include "settings/blocks/ShortcutRecorder.h"
#include "window/design/TolvanePalette.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace tolvane;

namespace {

// Runs its tests once per appearance. The appearance is shared by the whole process, so it is set
// before a test and put back to light afterwards, or later tests would inherit the dark one.
class WelcomePagesPicturesTest : public ::testing::TestWithParam<Appearance> {
protected:
    void SetUp() override { CurrentAppearance::instance().set(GetParam()); }
    void TearDown() override { CurrentAppearance::instance().set(Appearance::light); }

    // Builds one page, paints it into an image and saves that under the given name. Two calls with
    // the same name in one appearance would overwrite each other's picture.
    void draw(const QString& name, const WelcomeBody& body, const WelcomeValues& values,
              bool isWhatsNew = false) {
        WelcomePageInputs inputs;
        inputs.values = values;
        inputs.isWhatsNew = isWhatsNew;
        inputs.clock = &clock;
        inputs.recorder = recorder.get();
        // Every picture with a shortcut shows Ctrl+Alt+C, on the key the ANSI layout calls C.
        recorder->setCombination(
            values.shortcutDescription
                ? std::optional(KeyCombination{8, KeyCombination::control | KeyCombination::option})
                : std::nullopt);
        // The page gets the fixture's recorder as a bare pointer and may take it as a child while
        // it exists.
        std::unique_ptr<WelcomePageView> page(makeWelcomePage(body, inputs));
        page->show();
        test::drainEvents();
        // The page lies on the window colour, as the welcome view shows it.
        QImage picture(page->size(), QImage::Format_ARGB32);
        picture.fill(TolvanePalette::color(TolvanePalette::Token::window));
        QPainter painter(&picture);
        // DrawChildren without DrawWindowBackground leaves the page's own background out, so the
        // colour filled in above shows between the children.
        page->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        // The painter must be finished before the image is saved.
        painter.end();
        // Takes the recorder back before the page is destroyed: a Qt parent deletes its children,
        // and this one belongs to the fixture and is needed for the next picture.
        recorder->setParent(nullptr);
        const QString look =
            GetParam() == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
        // The name "hero" in the dark appearance gives "welcome-hero-dark.png".
        const QString path =
            QDir(test::outputDirectory()).filePath(QStringLiteral("welcome-%1-%2.png").arg(name, look));
        // An ASSERT in a helper leaves only the helper, so after one failed save the test still
        // tries the remaining pictures.
        ASSERT_TRUE(picture.save(path)) << path.toStdString();
    }

    ManualClock clock;
    // The function answers "c" for every key code, so the letter on the recorder does not depend
    // on the keyboard of the machine.
    std::unique_ptr<ShortcutRecorder> recorder =
        std::make_unique<ShortcutRecorder>([](quint32) { return std::optional(QStringLiteral("c")); });
};

// draw() looks only at whether a description is present and sets a fixed combination on the
// recorder, so another text here would no longer match the recorder in the picture.
WelcomeValues withShortcut() {
    WelcomeValues values;
    values.shortcutDescription = QStringLiteral("Ctrl+Alt+C");
    return values;
}

} // namespace

TEST_P(WelcomePagesPicturesTest, EveryPage) {
    draw(QStringLiteral("hero"), WelcomeBody::of(WelcomePage::welcome), withShortcut());
    draw(QStringLiteral("shortcut"), WelcomeBody::of(WelcomePage::shortcut), withShortcut());
    draw(QStringLiteral("languages"), WelcomeBody::of(WelcomePage::languages), withShortcut());
    draw(QStringLiteral("language-help"), WelcomeBody::languageHelp(), withShortcut());
    draw(QStringLiteral("try-it"), WelcomeBody::of(WelcomePage::tryIt), withShortcut());
    draw(QStringLiteral("replace"), WelcomeBody::of(WelcomePage::translateAndReplace), withShortcut());
    // The same body as the picture before it, with the flag for what's new set.
    draw(QStringLiteral("whats-new"), WelcomeBody::of(WelcomePage::translateAndReplace), withShortcut(),
         true);
    draw(QStringLiteral("all-set"), WelcomeBody::of(WelcomePage::allSet), withShortcut());
}

TEST_P(WelcomePagesPicturesTest, WithoutAShortcutAndWithAnError) {
    // Empty values carry no shortcut, so draw() also clears the recorder.
    draw(QStringLiteral("shortcut-none"), WelcomeBody::of(WelcomePage::shortcut), {});
    draw(QStringLiteral("try-it-none"), WelcomeBody::of(WelcomePage::tryIt), {});
    draw(QStringLiteral("replace-none"), WelcomeBody::of(WelcomePage::translateAndReplace), {});
    // No description is set, so the picture shows the error together with an empty recorder.
    WelcomeValues refused;
    refused.shortcutError = QStringLiteral("Couldn’t use Ctrl+Alt+T: another application already uses it. "
                                           "Choose another combination.");
    refused.shortcutFailures = 1;
    draw(QStringLiteral("shortcut-error"), WelcomeBody::of(WelcomePage::shortcut), refused);
}

// Pages resolve their colours as they paint: one built in the other appearance and switched over
// looks exactly like one built in this appearance.
TEST_P(WelcomePagesPicturesTest, ThePagesFollowAnAppearanceSwitch) {
    const Appearance other = GetParam() == Appearance::dark ? Appearance::light : Appearance::dark;
    // Builds a page in one appearance, switches to the tested one and grabs the result. When
    // builtIn is already the tested appearance the second switch changes nothing, and the picture
    // serves as the reference.
    const auto picture = [&](const WelcomeBody& body, Appearance builtIn) {
        CurrentAppearance::instance().set(builtIn);
        WelcomePageInputs inputs;
        inputs.values = withShortcut();
        inputs.clock = &clock;
        std::unique_ptr<WelcomePageView> page(makeWelcomePage(body, inputs));
        page->show();
        // Lets the page settle and paint in the first appearance, so colours kept from that
        // painting would show up as a difference.
        test::drainEvents();
        CurrentAppearance::instance().set(GetParam());
        test::drainEvents();
        return page->grab().toImage();
    };
    // The shortcut page is not in this list, and the inputs above carry no recorder.
    for (WelcomePage page : {WelcomePage::welcome, WelcomePage::languages, WelcomePage::tryIt,
                             WelcomePage::translateAndReplace, WelcomePage::allSet}) {
        const WelcomeBody body = WelcomeBody::of(page);
        // The images are compared pixel by pixel. The name in a failure is the page's number in
        // the enum.
        EXPECT_EQ(picture(body, other), picture(body, GetParam())) << int(page);
    }
}

// The last argument names the runs, as in "Appearances/WelcomePagesPicturesTest.EveryPage/Dark".
// GoogleTest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Appearances, WelcomePagesPicturesTest,
                         ::testing::Values(Appearance::light, Appearance::dark),
                         [](const auto& info) { return info.param == Appearance::dark ? "Dark" : "Light"; });
