#pragma once

#include "onboarding/pages/blocks/WelcomeText.h"

namespace tolvane {

// A line of small secondary text under a column or in a card.
class WelcomeSupporting final : public WelcomeText {
    Q_OBJECT
public:
    WelcomeSupporting(const QString& text, TolvanePalette::Token colour, QWidget* parent = nullptr);
};

} // namespace tolvane
