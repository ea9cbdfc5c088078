#pragma once

#include <QWidget>

namespace tolvane {

// A one-pixel rule across the width it is given. Pure decoration: it has nothing for a screen
// reader to say.
class WelcomeHairline final : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeHairline(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tolvane
