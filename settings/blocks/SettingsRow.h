#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace tolvane {

class TolvaneLabel;

// One setting in a card: the title with an optional status line and description on the leading
// side, the controls beside or under them (`SettingsRowLayout`), and an optional note below.
// The controls carry their own accessible names and hints; the title and description are for the
// eye, and the status is read out.
class SettingsRow final : public QWidget {
    Q_OBJECT
public:
    SettingsRow(const QString& title, const std::optional<QString>& status,
                const std::optional<QString>& description, QWidget* parent = nullptr);

    // Adds a control after the ones already there, 8 px apart.
    void addControl(QWidget* control);
    void setStatus(const QString& status);
    // Replaces the note under the row; none removes it, and an absent note takes no space.
    void setNote(QWidget* note);
    QWidget* note() const { return m_note; }

private:
    QVBoxLayout* m_column;
    QHBoxLayout* m_controls;
    TolvaneLabel* m_status = nullptr;
    QWidget* m_note = nullptr;
};

} // namespace tolvane
