#pragma once

#include "onboarding/pages/WelcomePages.h"

namespace tolvane {

// How to install translation languages with the package manager, and the way there by hand.
class WelcomeLanguageHelpPage final : public WelcomePageView {
    Q_OBJECT
public:
    explicit WelcomeLanguageHelpPage(const WelcomePageInputs& inputs, QWidget* parent = nullptr);
    QLabel* headline() const override { return m_headline; }

private:
    QLabel* m_headline;
};

} // namespace tolvane
