#pragma once

#include <QObject>

class QTextEdit;

namespace tolvane {

// Lays a long text out between events a frame's time at a time. Qt lays a document out lazily too,
// but doubles each of its steps up to 200,000 characters: with a megabyte of text a step blocks the
// window for 50 to 150 ms. This takes those steps over and ends each one after a frame.
//
// Showing the caret needs the text laid out up to it. After a long paste the caret sits at the end,
// so showing it at once would lay the whole text out in one go; the view asks to be shown the caret
// once the layout gets there instead.
class StepwiseLayout final : public QObject {
    Q_OBJECT
public:
    explicit StepwiseLayout(QTextEdit& view);

    // Brings the caret into sight as soon as the text is laid out up to it: at once when the first
    // screenfuls hold it, else after the step that reaches it. Moving the caret or scrolling
    // meanwhile is the reader's own choice, and the caret is then left where it is.
    void showCaretOnceLaidOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lays out for about a frame; false when that got no further.
    bool step();
    bool isCaretLaidOut() const;
    void showCaretIfLaidOut();

    QTextEdit& m_view;
    bool m_caretPending = false;
};

} // namespace tolvane
