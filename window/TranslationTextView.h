#pragma once

#include "core/TranslationInputOrigin.h"

#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <optional>

namespace tolvane {

class RepaintHold;
class StepwiseLayout;

// The plain-text view of the source editor. It reports every change once, as the whole new text,
// with why it happened (a paste, or typing: keys, input-method commits, deletion, cut, undo, drops)
// and whether an input-method composition is still open. On request Tab leaves it for the exit
// view instead of inserting a tab.
//
// Qt keeps a composition's marked text out of the document, unlike the text systems that treat it
// as text; the view reports it as part of the text, at the caret, so that a composition step that
// changes nothing visible is still one report and the host sees what the user sees.
class TranslationTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit TranslationTextView(QWidget* parent = nullptr);

    // The document's text with any marked text at the caret.
    QString currentText() const;
    // The text as last reported or replaced, which is the current text up to composition forms;
    // unlike the current text it is not copied out of the document again.
    const QString& reportedText() const { return m_reportedText; }
    bool hasMarkedText() const { return !m_markedText.isEmpty(); }

    // Replaces the text as the host asks: caret at the end, nothing to undo, no edit report.
    void replaceText(const QString& text);

    bool leavesOnTab = false;
    QPointer<QWidget> exitView;
    // Whether Tab should walk every control; by default the desktop's focus setting.
    std::function<bool()> fullKeyboardAccess;

signals:
    void edited(const QString& text, TranslationInputOrigin origin, bool composing);
    void selectionPresenceChanged(bool hasSelection);
    void focusChanged(bool focused);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Runs one standard operation and reports at most once, when it is the outermost and the text
    // or the composition changed; `origin`, when given, holds while it runs.
    void performEdit(const std::function<void()>& operation, std::optional<TranslationInputOrigin> origin);
    // Runs an insertion of text without laying the document out first.
    void insertUnlaidOut(const std::function<void()>& insertion);
    // Keeps `m_plainText` the document's plain text through each change of the document.
    void followDocument(int position, int removed, int added);
    // Readies room for the next change: for its text, as long as the current one, in memory touched,
    // and in the undo history for the removal of all the text.
    void prepareSpareRoom();
    // Appends the document's text from `from` to `to` in its plain form.
    void appendPlainText(QString& text, int from, int to) const;
    void textDidChange();
    void selectionDidChange();
    void leaveOnTab();

    int m_editDepth = 0;
    TranslationInputOrigin m_origin = TranslationInputOrigin::typing;
    bool m_lastReportedSelection = false;
    // The view changes its document itself: the host's text, room in the undo history. No edit.
    bool m_changingItself = false;
    QString m_markedText;
    // The document's text as `toPlainText` gives it, kept beside the document: copying a long
    // text out of the document on every key costs more than the key itself.
    QString m_plainText;
    // Room for the text of the next change alone, taken by it: the first key after a paste of a
    // megabyte would otherwise take fresh memory for its text, some 500 page faults (8 ms), since
    // the host still holds the pasted text. Memory the keys after it let go of, malloc hands on.
    QString m_spareRoom;
    QTimer m_spareRoomPreparation;
    RepaintHold* m_repaintHold;
    QString m_reportedText;
    StepwiseLayout* m_layout;
};

} // namespace tolvane
