#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace tolvane {

class DiagnosticsReview;
class TolvaneActionButton;
class TolvaneLabel;

// The diagnostics dialog: the report to review, what copying and the e-mail draft do, the support
// address, and the outcome of the last button. Escape or "Close" closes it; the review goes with it.
class DiagnosticsReportView : public QDialog {
    Q_OBJECT
public:
    static constexpr int fixedWidth = 480;
    static constexpr int previewHeight = 220;
    static constexpr int previewMinimumHeight = 120;

    explicit DiagnosticsReportView(DiagnosticsReview* review, QWidget* parent = nullptr);

    DiagnosticsReview* review() const { return m_review; }
    QPlainTextEdit* preview() const { return m_preview; }
    TolvaneLabel* messageLabel() const { return m_message; }
    TolvaneActionButton* copyButton() const { return m_copy; }
    TolvaneActionButton* draftButton() const { return m_draft; }
    TolvaneActionButton* closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showMessage();

    DiagnosticsReview* m_review;
    QPlainTextEdit* m_preview;
    TolvaneLabel* m_message;
    TolvaneActionButton* m_copy;
    TolvaneActionButton* m_draft;
    TolvaneActionButton* m_close;
};

} // namespace tolvane
