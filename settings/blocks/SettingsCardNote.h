#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

// A note inside a settings card, under the row it belongs to: its items stacked 8 px apart,
// inset 16 px from the sides and 12 px from the bottom.
class SettingsCardNote final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsCardNote(QWidget* parent = nullptr);

    void addContent(QWidget* content);

private:
    QVBoxLayout* m_layout;
};

} // namespace tolvane
