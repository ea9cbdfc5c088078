#pragma once

#include "onboarding/pages/WelcomePages.h"

namespace tolvane {

// The guide's first page: the mark, the name and what Tolvane is for.
class WelcomeHeroPage final : public WelcomePageView {
    Q_OBJECT
public:
    explicit WelcomeHeroPage(const WelcomePageInputs& inputs, QWidget* parent = nullptr);
    QLabel* headline() const override { return m_headline; }

private:
    QLabel* m_headline;
};

} // namespace tolvane
