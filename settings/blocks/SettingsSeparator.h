#pragma once

#include <QWidget>

namespace tolvane {

// A 1 px line between the rows of a settings card, 16 px short of each side.
class SettingsSeparator final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsSeparator(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tolvane
