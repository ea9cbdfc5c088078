#pragma once

#include "onboarding/pages/WelcomePages.h"

namespace tolvane {

class WelcomeStep;
class WelcomeSupporting;

// Copy, open the Quick Panel, copy the translation: the three keys of translating in place.
class WelcomeTryItPage final : public WelcomePageView {
    Q_OBJECT
public:
    explicit WelcomeTryItPage(const WelcomePageInputs& inputs, QWidget* parent = nullptr);

    QLabel* headline() const override { return m_headline; }
    void setValues(const WelcomeValues& values) override;

    WelcomeStep* openStep() const { return m_openStep; }
    WelcomeSupporting* pasteHint() const { return m_pasteHint; }

private:
    QLabel* m_headline;
    WelcomeStep* m_openStep;
    WelcomeSupporting* m_pasteHint;
};

} // namespace tolvane
