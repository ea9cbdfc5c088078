#pragma once

#include "core/TranslationInputOrigin.h"
#include "window/TranslationTextView.h"

#include <QWidget>

#include <optional>

namespace tolvane {

// An invisible neighbour of the source editor that holds the focus after Tab leaves the editor, so
// that Return goes to the window's shortcuts instead of adding a line; Shift+Tab returns to the editor.
class SourceExitView : public QWidget {
    Q_OBJECT
public:
    SourceExitView(TranslationTextView* source, QWidget* parent);

protected:
    bool event(QEvent* event) override;

private:
    QPointer<TranslationTextView> m_source;
};

// The editable area for the text to translate, in the main window and in the Quick Panel. The host
// passes its text and wanted focus in and receives every edit, selection and focus change back.
class TranslationSourceEditor : public QWidget {
    Q_OBJECT
public:
    explicit TranslationSourceEditor(QWidget* parent = nullptr);

    TranslationTextView* textView() const { return m_textView; }
    SourceExitView* exitView() const { return m_exitView; }

    // The host's text. A different text replaces the editor's (caret at the end, no undo, no edit
    // report) unless a composition is open; the same text leaves caret, selection and undo alone.
    void setText(const QString& text);
    // Whether the host wants the editor focused; applied on the next turn of the event loop.
    void setFocused(bool focused);
    // While a replacement is offered, Tab leaves the editor and the hint explains it.
    void setLeavesOnTab(bool leavesOnTab);
    void setHint(const std::optional<QString>& hint);

signals:
    void edited(const QString& text, TranslationInputOrigin origin, bool composing);
    void selectionPresenceChanged(bool hasSelection);
    void focusChanged(bool focused);

private:
    void applyFocus();
    void releaseFocus();

    TranslationTextView* m_textView;
    SourceExitView* m_exitView;
    bool m_wantsFocus = false;
};

} // namespace tolvane
