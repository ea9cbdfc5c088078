#pragma once

#include "onboarding/pages/WelcomePages.h"

namespace tolvane {

// The guide's last page: where Tolvane lives from now on, and how to see the guide again.
class WelcomeAllSetPage final : public WelcomePageView {
    Q_OBJECT
public:
    explicit WelcomeAllSetPage(QWidget* parent = nullptr);
    QLabel* headline() const override { return m_headline; }

private:
    QLabel* m_headline;
};

} // namespace tolvane
