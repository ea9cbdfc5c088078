#pragma once

#include <QColor>
#include <QMargins>
#include <QObject>

#include <functional>

class QPainter;
class QTextEdit;

namespace tolvane {

// Keeps a text view whose lines all have one fixed height scrolled by whole lines, so no line is
// ever cut in half under the label above it: showing the caret after a paste, paging and the end of
// the text all land on a line; wheel steps are whole lines and a drag of the scroll bar comes to
// rest on one. The view's own top and bottom margins are kept apart from the room below its last
// whole line.
class WholeLineScrolling final : public QObject {
    Q_OBJECT
public:
    // What the room below the last whole line that fits shows.
    enum class Remainder {
        // Nothing: the viewport is cut to whole lines, so the caret's line is never cut at the
        // bottom either (an editor).
        empty,
        // The top of the next line, under the fade: a text read rather than written gets all the
        // height it is given. The scroll range ends on a whole line, so the end of the text too
        // rests with a whole line at the top (and the room left empty below the last line).
        nextLine,
    };

    // `applyMargins` sets the view's viewport margins, which only the view itself may do.
    using ApplyMargins = std::function<void(const QMargins&)>;
    WholeLineScrolling(QTextEdit* view, std::function<int()> lineHeight, ApplyMargins applyMargins,
                       Remainder remainder = Remainder::empty);

    // The margins the view wants around its viewport, before the cut.
    void setMargins(int top, int bottom);
    // Lays the viewport out again, after the line height changed.
    void refresh();

    // While more text lies below, the last visible line fades into `background` instead of being
    // cut off against whatever lies under the view.
    static void paintBottomFade(QPainter& painter, const QTextEdit& view, qreal lineHeight,
                                QColor background);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restOnLine();
    // Rounds the scroll range up to whole lines.
    void endOnLine();

    QTextEdit* m_view;
    std::function<int()> m_lineHeight;
    ApplyMargins m_applyMargins;
    Remainder m_remainder;
    QMargins m_applied;
    int m_top = 0;
    int m_bottom = 0;
};

} // namespace tolvane
