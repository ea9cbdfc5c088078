#pragma once

#include "platform/gui/Appearance.h"

#include <QColor>

namespace tolvane {

// Every colour the application's windows draw with. Views name a token and resolve it when they
// paint, so they follow the current appearance without being rebuilt.
class TolvanePalette {
public:
    enum class Token {
        window,
        panel,
        primaryText,
        bodyText,
        secondaryText,
        sectionText,
        resultPlaceholderText,
        placeholderText,
        icon,
        disabledIcon,
        disclosure,
        hover,
        borderSubtle,
        borderSecondary,
        selection,
        supporting,
        errorBackground,
        errorText,
        guideBorder,
        tooltipBorder,
        toastShadow,
        // The keyboard focus ring: the accent, darkened in the light appearance to stand out at
        // least 3:1 from every surface of the window it is drawn on (a ring on the ink of a
        // primary button takes the other appearance's shade).
        focusRing,
        // Not dynamic: the same in both appearances, or derived from another token.
        accent,
        link,
        controlAccent,
        sketchFill,
        sketchSurface,
        sketchLine,
    };

    // The token in the current appearance.
    static QColor color(Token token);
    static QColor color(Token token, Appearance appearance);
};

} // namespace tolvane
