#pragma once

#include "onboarding/pages/WelcomePages.h"

namespace tolvane {

// Where the translation languages come from, with the way to the language help.
class WelcomeLanguagesPage final : public WelcomePageView {
    Q_OBJECT
public:
    explicit WelcomeLanguagesPage(const WelcomePageInputs& inputs, QWidget* parent = nullptr);
    QLabel* headline() const override { return m_headline; }

private:
    QLabel* m_headline;
};

} // namespace tolvane
