#pragma once

#include <QColor>
#include <QMargins>
#include <QObject>

#include <functional>

class QPainter;
class QTextEdit;

namespace tolvane {

// Keeps a text view whose lines all have one fixed height scrolled by whole lines, so no line is
// ever cut in half under the label above it: the viewport is cut to a whole number of lines (the
// rest of the view stays empty below it), so showing the caret after a paste, paging and the end
// of the text all land on a line; wheel steps are whole lines and a drag of the scroll bar comes to
// rest on one. The view's own top and bottom margins are kept apart from the cut.
class WholeLineScrolling final : public QObject {
    Q_OBJECT
public:
    // `applyMargins` sets the view's viewport margins, which only the view itself may do.
    using ApplyMargins = std::function<void(const QMargins&)>;
    WholeLineScrolling(QTextEdit* view, std::function<int()> lineHeight, ApplyMargins applyMargins);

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

    QTextEdit* m_view;
    std::function<int()> m_lineHeight;
    ApplyMargins m_applyMargins;
    QMargins m_applied;
    int m_top = 0;
    int m_bottom = 0;
};

} // namespace tolvane
