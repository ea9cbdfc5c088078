#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

// The column of a settings pane: its groups stacked 24 px apart from the top.
class SettingsPane final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPane(QWidget* parent = nullptr);
    // A pane filling `owner` from the top, the height it does not need left empty below it.
    static SettingsPane* atTopOf(QWidget* owner);

    void addItem(QWidget* item, Qt::Alignment alignment = {});

private:
    QVBoxLayout* m_layout;
};

} // namespace tolvane
