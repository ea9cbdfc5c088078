/*
 * Tests that palette tokens resolve to the right colour in each appearance, and that a change of
 * appearance reaches widgets already on screen. The first test names the appearance explicitly;
 * the second goes through the shared current appearance, which a small widget reads whenever it
 * paints.
 */
#include "window/design/TolvanePalette.h"

#include "support/TestSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace tolvane;
using Token = TolvanePalette::Token;

namespace {

// The alpha goes through `setAlphaF` so that it is rounded to `QColor`'s stored precision; the
// tests compare colours for exact equality.
QColor rgba(QRgb rgb, qreal alpha) {
    QColor color = QColor::fromRgb(rgb);
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

TEST(TolvanePaletteTest, TokensResolveToTheirLightAndDarkValues) {
    struct Case {
        Token token;
        QColor light;
        QColor dark;
    };
    const Case cases[] = {
        {Token::window, rgba(0xFFFFFF, 1), rgba(0x222927, 1)},
        {Token::primaryText, rgba(0x2C3633, 1), rgba(0xFCFAF7, 1)},
        {Token::sectionText, rgba(0x2C3633, 0.7), rgba(0xFCFAF7, 0.65)},
        {Token::borderSubtle, rgba(0x2C3633, 0.08), rgba(0xFCFAF7, 0.1)},
        {Token::borderSecondary, rgba(0x2C3633, 0.18), rgba(0xFCFAF7, 0.2)},
        {Token::selection, rgba(0xE8A98C, 0.22), rgba(0xE8A98C, 0.24)},
        {Token::toastShadow, rgba(0x000000, 0.05), rgba(0x000000, 0.3)},
        {Token::tooltipBorder, rgba(0x000000, 0.1), rgba(0xFCFAF7, 0.12)},
        {Token::errorText, rgba(0xA94D48, 1), rgba(0xEDA19B, 1)},
        {Token::accent, rgba(0xE8A98C, 1), rgba(0xE8A98C, 1)},
        {Token::sketchLine, rgba(0x2C3633, 0.3), rgba(0xFCFAF7, 0.3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TolvanePalette::color(c.token, Appearance::light), c.light) << static_cast<int>(c.token);
        EXPECT_EQ(TolvanePalette::color(c.token, Appearance::dark), c.dark) << static_cast<int>(c.token);
    }
}

// Records how often it was painted and the colour the palette gave at that moment, using the
// overload that takes no appearance.
class CountingWidget : public QWidget {
public:
    int paints = 0;
    QColor painted;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        painted = TolvanePalette::color(Token::window);
    }
};

TEST(TolvanePaletteTest, SwitchingTheAppearanceRepaintsWithTheNewColours) {
    CountingWidget widget;
    widget.resize(10, 10);
    widget.show();
    test::drainEvents();
    // Setting light first makes the later switch to dark a real change, whatever appearance was
    // current before. Draining the events afterwards keeps these paints out of `before`.
    CurrentAppearance::instance().set(Appearance::light);
    test::drainEvents();
    const int before = widget.paints;

    CurrentAppearance::instance().set(Appearance::dark);
    test::drainEvents();
    // Only an increase is required, since the window system may ask for further paints of its own.
    EXPECT_GT(widget.paints, before);
    EXPECT_EQ(widget.painted, rgba(0x222927, 1));

    // Tests the way back, and leaves the shared instance at light for whatever runs next in this
    // process.
    CurrentAppearance::instance().set(Appearance::light);
    test::drainEvents();
    EXPECT_EQ(widget.painted, rgba(0xFFFFFF, 1));
}

} // namespace
