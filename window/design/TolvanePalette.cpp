/*
 * Turns a colour token into a concrete QColor for the light or dark appearance. The one-argument
 * lookup asks the shared CurrentAppearance at each call and hands over to the two-argument one, so
 * no colour is cached here. That one answers fixed and derived tokens itself and takes the rest
 * from a table of light and dark pairs, whose translucent entries are mostly the ink or paper tone
 * at some opacity.
 */
#include "window/design/TolvanePalette.h"

namespace tolvane {

namespace {

using Token = TolvanePalette::Token;

// QColor::fromRgb ignores the alpha byte of its argument, so six-digit constants such as 0x2C3633
// come out opaque; transparency is set through the separate alpha from 0 to 1.
QColor rgb(QRgb value, qreal alpha = 1) {
    QColor color = QColor::fromRgb(value);
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

constexpr QRgb ink = 0x2C3633;
constexpr QRgb paper = 0xFCFAF7;
constexpr QRgb black = 0x000000;
constexpr QRgb clay = 0xE8A98C;

struct Pair {
    QColor light;
    QColor dark;
};

// A token without a case here falls to the default and yields two invalid colours. A new token
// therefore needs a case either here or in TolvanePalette::color.
Pair dynamicPair(Token token) {
    switch (token) {
    case Token::window:
        return {rgb(0xFFFFFF), rgb(0x222927)};
    case Token::panel:
        return {rgb(paper), rgb(ink)};
    case Token::focusRing:
        return {rgb(0xA65A37), rgb(clay)};
    case Token::primaryText:
        return {rgb(ink), rgb(paper)};
    case Token::bodyText:
        return {rgb(ink, 0.85), rgb(paper, 0.85)};
    case Token::secondaryText:
        return {rgb(ink, 0.7), rgb(paper, 0.7)};
    case Token::sectionText:
        return {rgb(ink, 0.7), rgb(paper, 0.65)};
    case Token::resultPlaceholderText:
        return {rgb(ink, 0.65), rgb(paper, 0.65)};
    case Token::placeholderText:
        return {rgb(ink, 0.5), rgb(paper, 0.5)};
    case Token::icon:
        return {rgb(ink, 0.7), rgb(paper, 0.7)};
    case Token::disabledIcon:
        return {rgb(ink, 0.5), rgb(paper, 0.5)};
    case Token::disclosure:
        return {rgb(ink, 0.35), rgb(paper, 0.35)};
    case Token::hover:
        return {rgb(ink, 0.08), rgb(paper, 0.08)};
    case Token::borderSubtle:
        return {rgb(ink, 0.08), rgb(paper, 0.1)};
    case Token::borderSecondary:
        return {rgb(ink, 0.18), rgb(paper, 0.2)};
    case Token::selection:
        return {rgb(clay, 0.22), rgb(clay, 0.24)};
    case Token::supporting:
        return {rgb(0x82A7A6), rgb(0x9DBFBE)};
    case Token::errorBackground:
        return {rgb(0xFBEFF4), rgb(0x3B2A2B)};
    case Token::errorText:
        return {rgb(0xA94D48), rgb(0xEDA19B)};
    case Token::guideBorder:
        return {rgb(black, 0.12), rgb(paper, 0.15)};
    case Token::tooltipBorder:
        return {rgb(black, 0.1), rgb(paper, 0.12)};
    case Token::toastShadow:
        return {rgb(black, 0.05), rgb(black, 0.3)};
    // The desktop's link colour is drawn for its own light palette and is unreadable on the dark
    // window colour, so links keep a readable blue of their own in each appearance.
    case Token::link:
        return {rgb(0x0068DA), rgb(0x419CFF)};
    default:
        return {};
    }
}

QColor withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

} // namespace

QColor TolvanePalette::color(Token token) {
    return color(token, CurrentAppearance::instance().value());
}

QColor TolvanePalette::color(Token token, Appearance appearance) {
    switch (token) {
    case Token::accent:
        return rgb(clay);
    case Token::controlAccent:
        // Qt 6.4 learns no accent colour from the desktop: its palette's highlight is the style's
        // stock blue, which clashes with the design. The design's own accent stands in.
        return rgb(clay);
    case Token::sketchFill:
        // The nested call ends after one step, since primaryText is in the pair table. It is
        // opaque there, so the result is ink at 0.06 in light and paper at 0.06 in dark.
        return withOpacity(color(Token::primaryText, appearance), 0.06);
    case Token::sketchSurface:
        return withOpacity(color(Token::primaryText, appearance), 0.11);
    case Token::sketchLine:
        return withOpacity(color(Token::primaryText, appearance), 0.3);
    default: {
        const Pair pair = dynamicPair(token);
        return appearance == Appearance::dark ? pair.dark : pair.light;
    }
    }
}

} // namespace tolvane
