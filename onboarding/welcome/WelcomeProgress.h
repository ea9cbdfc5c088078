#pragma once

#include "onboarding/welcome/WelcomeFlow.h"

#include <QWidget>

namespace tolvane {

// The guide's progress dots: one per page, the current one wider; pages passed and pages to come
// in two quieter colours. A screen reader hears it as one element, "Page 2 of 6".
class WelcomeProgress final : public QWidget {
    Q_OBJECT
public:
    static constexpr int dotHeight = 4;
    static constexpr int currentWidth = 20;
    static constexpr int otherWidth = 12;
    static constexpr int spacing = 6;

    explicit WelcomeProgress(QWidget* parent = nullptr);

    void setPage(WelcomePage page);
    WelcomePage page() const { return m_page; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WelcomePage m_page = WelcomePage::welcome;
};

} // namespace tolvane
