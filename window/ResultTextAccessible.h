#pragma once

#include <QAccessibleWidget>

namespace tolvane {

class ResultTextView;

// What a screen reader reads of the result text view. A final translation is read-only,
// selectable text. While the view is pending it reads only its label ("Translating" or
// "Translation pending"), never the provisional text shown in the secondary colour.
class ResultTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ResultTextAccessible(ResultTextView* view);

    // Lets Qt build this interface for every result text view.
    static void install(ResultTextView& view);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    ResultTextView* view() const;
    // The text a reader may read: the final translation, or nothing while pending.
    QString readableText() const;
};

} // namespace tolvane
