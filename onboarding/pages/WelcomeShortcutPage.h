#pragma once

#include "onboarding/pages/WelcomePages.h"

#include <QPointer>

namespace tolvane {

class WelcomeSupporting;

// Choosing the Quick Panel shortcut with the host's recorder, with the latest refusal above the
// explanation.
class WelcomeShortcutPage final : public WelcomePageView {
    Q_OBJECT
public:
    // Places `inputs.recorder` in its card without taking it over.
    explicit WelcomeShortcutPage(const WelcomePageInputs& inputs, QWidget* parent = nullptr);
    ~WelcomeShortcutPage() override;

    QLabel* headline() const override { return m_headline; }
    void setValues(const WelcomeValues& values) override;

    WelcomeSupporting* error() const { return m_error; }
    WelcomeSupporting* explanation() const { return m_explanation; }

private:
    QLabel* m_headline;
    QPointer<QWidget> m_recorder;
    WelcomeSupporting* m_error;
    WelcomeSupporting* m_explanation;
};

} // namespace tolvane
