#pragma once

#include <QDialog>

namespace tolvane {

class TolvaneActionButton;
class TolvaneLabel;

// A small modal message in the application's own look: a message, an optional informative text and
// one "OK" button, which Return, Enter and Escape all press.
class TolvaneAlert : public QDialog {
    Q_OBJECT
public:
    static constexpr int fixedWidth = 340;

    TolvaneAlert(const QString& message, const QString& informativeText, QWidget* parent = nullptr);

    // Shows a new alert over `parent` (or on its own) without blocking; it deletes itself when closed.
    static TolvaneAlert* present(const QString& message, const QString& informativeText = {},
                                 QWidget* parent = nullptr);

    QString message() const;
    QString informativeText() const;
    TolvaneActionButton* okButton() const { return m_ok; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TolvaneLabel* m_message;
    TolvaneLabel* m_informative;
    TolvaneActionButton* m_ok;
};

} // namespace tolvane
