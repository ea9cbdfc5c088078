/*
 * A WelcomeText with its style fixed at 3; the rest is inherited.
 */
#include "onboarding/pages/blocks/WelcomeSupporting.h"

namespace tolvane {

WelcomeSupporting::WelcomeSupporting(const QString& text, TolvanePalette::Token colour, QWidget* parent)
    : WelcomeText(3, colour, text, parent) {}

} // namespace tolvane
