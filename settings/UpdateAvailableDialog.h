#pragma once

#include "platform/UpdateFeed.h"

#include <QDialog>

#include <functional>

class QPlainTextEdit;

namespace tolvane {

class TolvaneActionButton;
class TolvaneLabel;

// Tells the user that a newer Tolvane exists and offers its release page. Installing is theirs to
// do from that page; Tolvane downloads and runs nothing. The release notes are shown as plain text.
class UpdateAvailableDialog : public QDialog {
    Q_OBJECT
public:
    using OpenURL = std::function<bool(const QUrl&)>;

    UpdateAvailableDialog(const UpdateRelease& release, const QString& currentVersion, OpenURL openURL,
                          QWidget* parent = nullptr);

    // Shows a new dialog without blocking; `finished` runs once it has closed, and it deletes itself.
    static UpdateAvailableDialog* present(const UpdateRelease& release, const QString& currentVersion,
                                          OpenURL openURL, std::function<void()> finished);

    TolvaneActionButton* openButton() const { return m_open; }
    TolvaneActionButton* laterButton() const { return m_later; }
    QPlainTextEdit* notes() const { return m_notes; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openReleasePage();

    UpdateRelease m_release;
    OpenURL m_openURL;
    TolvaneLabel* m_failure;
    QPlainTextEdit* m_notes;
    TolvaneActionButton* m_later;
    TolvaneActionButton* m_open;
};

} // namespace tolvane
