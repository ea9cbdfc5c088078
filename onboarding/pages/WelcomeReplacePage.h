#pragma once

#include "onboarding/pages/WelcomePages.h"

namespace tolvane {

class WelcomeSupporting;

// Translate and replace: the desktop shortcut that sends the selection to Tolvane and takes the
// translation back. It is also the page of what is new.
class WelcomeReplacePage final : public WelcomePageView {
    Q_OBJECT
public:
    explicit WelcomeReplacePage(const WelcomePageInputs& inputs, QWidget* parent = nullptr);

    QLabel* headline() const override { return m_headline; }
    void setValues(const WelcomeValues& values) override;

    WelcomeSupporting* fallbackHint() const { return m_fallbackHint; }

private:
    QLabel* m_headline;
    WelcomeSupporting* m_fallbackHint;
};

} // namespace tolvane
