#pragma once

#include "onboarding/welcome/WelcomeFlow.h"

#include <QWidget>

class QLabel;

namespace tolvane {

// One page of the welcome guide as the welcome view places it: a 640 × 384 view that shows what
// it is given and keeps no state. The view moves the keyboard (and so the screen reader's) focus
// to its headline after every page change, and hands it new values whenever they change.
class WelcomePageView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual QLabel* headline() const = 0;
    virtual void setValues(const WelcomeValues&) {}
};

} // namespace tolvane
