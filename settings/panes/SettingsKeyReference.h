#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

// The keys that work inside the Quick Panel, as the Shortcuts pane lists them.
namespace SettingsKeyReference {

struct Row {
    QString action;
    QString keys;
    // When present, everything a screen reader says for the row.
    std::optional<QString> spoken;

    bool operator==(const Row&) const = default;
};

// The seven rows; the last one names the global shortcut (its display text) when there is one.
QList<Row> rows(const std::optional<QString>& shortcutDescription);
Row closeRow(const std::optional<QString>& shortcutDescription);

} // namespace SettingsKeyReference

} // namespace tolvane
