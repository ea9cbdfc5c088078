#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tolvane {

class TolvaneLabel;

// A titled group of a settings pane: the heading, a rounded card holding the group's rows, and an
// optional footnote under the card.
class SettingsGroup final : public QWidget {
    Q_OBJECT
public:
    SettingsGroup(const QString& heading, const std::optional<QString>& footnote, QWidget* parent = nullptr);

    // Adds a row, note or separator to the bottom of the card.
    void addContent(QWidget* content);
    // The footnote can change with the values shown (the Services footnote names the shortcut).
    void setFootnote(const QString& footnote);

private:
    QVBoxLayout* m_card;
    TolvaneLabel* m_footnote = nullptr;
};

} // namespace tolvane
