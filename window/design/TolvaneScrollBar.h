#pragma once

#include <QScrollBar>

class QAbstractScrollArea;

namespace tolvane {

// The slim vertical scroll bar of every scrolling area of the translation window: a rounded thumb
// in the palette's colours on a clear track, without arrow buttons. Qt's own scroll bar is drawn
// for the desktop's light palette and looks foreign in the designed panel, worst in dark mode.
class TolvaneScrollBar final : public QScrollBar {
    Q_OBJECT
public:
    explicit TolvaneScrollBar(QWidget* parent = nullptr);

    // Gives the area this scroll bar as its vertical one; call before connecting to its signals.
    static void install(QAbstractScrollArea& area);
    // Lays a scroll bar over the area's right edge instead: the content keeps its whole width and
    // the bar shows only while there is something to scroll. The area's own vertical scroll bar
    // stays its model (connect to that one).
    static TolvaneScrollBar* overlay(QAbstractScrollArea& area);

private:
    void applyColours();
};

} // namespace tolvane
