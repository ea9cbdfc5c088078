/*
 * Works out the Tab order of the translation view and moves the focus along it. The list is built
 * afresh from what is visible and enabled at the moment of each call, so no order has to be kept
 * up to date when controls come and go. stops lists the areas in a fixed sequence, and move finds
 * the focused widget in that list and steps on, wrapping at both ends.
 */
#include "window/TranslationFocusOrder.h"

#include "window/ContentView.h"
#include "window/LanguagePicker.h"
#include "window/NativeWindowControls.h"
#include "window/SourceTranslationSection.h"
#include "window/TargetTranslationSection.h"
#include "window/TranslationDivider.h"
#include "window/TranslationHeader.h"
#include "window/TranslationResult.h"
#include "window/TranslationSourceEditor.h"
#include "window/design/ActionIconButton.h"
#include "window/design/HoverIconButton.h"
#include "window/design/TolvaneActionButton.h"
#include "window/sidebar/TranslationSidebar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QTextEdit>

#include <algorithm>

namespace tolvane::TranslationFocusOrder {

namespace {

// A null widget counts as one that takes no focus, so callers can pass optional controls
// unchecked.
bool takesFocus(const QWidget* widget) {
    if (!widget || !widget->isVisible() || !widget->isEnabled()) return false;
    if (!(widget->focusPolicy() & Qt::TabFocus)) return false;
    // Has to come before the scroll area test, because a QTextEdit is a scroll area too. A
    // read-only text is a stop only if it can be selected by keyboard.
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly() || (text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    // A scroll area is no stop of its own: what it holds is.
    return !qobject_cast<const QAbstractScrollArea*>(widget);
}

// The focusable controls inside `container`, top to bottom, then left to right.
QList<QWidget*> inReadingOrder(QWidget* container) {
    if (!container || !container->isVisible()) return {};
    QList<QWidget*> found;
    // A container that takes the focus itself is the single stop, and its children are not
    // searched.
    if (takesFocus(container)) return {container};
    for (QWidget* child : container->findChildren<QWidget*>())
        if (takesFocus(child)) found << child;
    std::stable_sort(found.begin(), found.end(), [container](QWidget* a, QWidget* b) {
        // The controls may have different parents, so their positions are compared in the
        // container's coordinates.
        const QPoint pa = a->mapTo(container, QPoint(0, 0));
        const QPoint pb = b->mapTo(container, QPoint(0, 0));
        // Controls on one line may sit a few pixels apart vertically.
        if (std::abs(pa.y() - pb.y()) > 8) return pa.y() < pb.y();
        return pa.x() < pb.x();
    });
    return found;
}

void add(QList<QWidget*>& stops, QWidget* widget) {
    if (takesFocus(widget)) stops << widget;
}

} // namespace

QList<QWidget*> stops(const ContentView& view) {
    QList<QWidget*> result;
    NativeWindowControls* controls = view.windowControls();
    add(result, controls->closeButton());
    add(result, controls->minimizeButton());
    add(result, controls->maximizeButton());
    add(result, view.sidebarToggle());
    if (TranslationSidebar* sidebar = view.sidebar(); sidebar && sidebar->isVisible())
        result << inReadingOrder(sidebar);
    add(result, view.header()->gear());
    add(result, view.header()->star());
    add(result, view.sourceSection()->picker());
    add(result, view.sourceSection()->editor()->textView());
    add(result, view.divider()->swapButton());
    TargetTranslationSection* target = view.targetSection();
    add(result, target->picker());
    // The block and the result area share one place in the order, and only the visible one
    // contributes.
    if (target->emptyClipboardBlock()->isVisible())
        result << inReadingOrder(target->emptyClipboardBlock());
    else
        result << inReadingOrder(target->result()->currentWidget());
    // These three stand from left to right in the bar. Hidden or disabled ones drop out, such as
    // copy while the primary button copies.
    add(result, target->saveButton());
    add(result, target->copyButton());
    add(result, target->primaryButton());
    return result;
}

// Returns null when the container is null, hidden or holds nothing that takes the focus.
QWidget* firstStopIn(QWidget* container) {
    return inReadingOrder(container).value(0);
}

bool move(ContentView& view, bool next) {
    const QList<QWidget*> order = stops(view);
    if (order.isEmpty()) return false;
    QWidget* focused = QApplication::focusWidget();
    // A focus outside this view counts as none, so the move starts at the first stop, or at the
    // last when going back.
    if (focused && !view.isAncestorOf(focused)) focused = nullptr;
    // The editor's invisible exit view stands where the editor does.
    if (focused == view.sourceSection()->editor()->exitView()) focused = view.sourceSection()->editor()->textView();
    qsizetype index = -1;
    // Climbs from the focused widget through its parents, so a focus inside a compound control
    // counts as being on that control's stop.
    for (QWidget* at = focused; at && index < 0; at = at->parentWidget()) index = order.indexOf(at);
    // The focus waiting on what the result area says stands between the target picker and the
    // result area's controls.
    bool betweenStops = false;
    if (index < 0 && focused && view.targetSection()->result()->isAncestorOf(focused)) {
        index = order.indexOf(view.targetSection()->picker());
        // If the picker is no stop at the moment, the index stays -1 and the move starts from an
        // end of the list.
        betweenStops = index >= 0;
    }
    // Going back adds size - 1 instead of subtracting 1, which keeps the remainder from turning
    // negative: with 5 stops, 0 leads to 4, and forwards 4 leads to 0. From between two stops,
    // going back lands on the picker itself.
    qsizetype target;
    if (index < 0)
        target = next ? 0 : order.size() - 1;
    else if (betweenStops && !next)
        target = index;
    else
        target = (index + (next ? 1 : order.size() - 1)) % order.size();
    order[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace tolvane::TranslationFocusOrder
