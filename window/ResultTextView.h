#pragma once

#include "platform/Clock.h"
#include "window/design/TolvaneTextStyle.h"

#include <QTextEdit>
#include <QTimer>

#include <array>
#include <optional>

namespace tolvane {

class WholeLineScrolling;

// Shows the translation in the result area. Final, it is selectable text in the ink colour;
// pending, it is the provisional text (or nothing) in the secondary colour, not selectable, with
// three small loading dots after its last character that step while a translation runs. The text
// is rebuilt only when it or the pending flag changes, so the reader's selection and scroll
// position survive the host's other updates.
class ResultTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit ResultTextView(QWidget* parent = nullptr, Clock& clock = Clock::live());

    // `active`: a translation is running.
    void render(const QString& text, bool pending, bool active);
    // Whether `text` is what the view shows, pending or final.
    bool holds(const QString& text) const { return m_renderedText && *m_renderedText == text; }
    // A text this long is laid out in megabytes.
    bool holdsLargeText() const { return m_renderedText && m_renderedText->size() >= 100'000; }
    // Empties the view, for one off screen whose text will not come back as it is.
    void release();
    void setReduceMotion(bool reduceMotion);

    bool isPending() const { return m_pending; }
    TolvaneTextStyle textStyle() const { return m_style; }
    bool hasIndicator() const { return m_pending; }
    // The loading dots are being stepped.
    bool isAnimating() const { return m_timeline.isActive(); }
    // The opacity of each loading dot now.
    std::array<qreal, 3> dotOpacities() const;

signals:
    void selectionPresenceChanged(bool hasSelection);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class LoadingDots;

    // Empties the document and sets it up in the style for `text`.
    void fill(const QString& text);
    // Brings the document in line with the rendered text and pending flag: the text itself anew
    // unless it is `sameText`, then the dots, the colour, the selection and the scroll position.
    void showText(bool sameText);
    bool isLaidOutToTheEnd() const;
    qreal dotsBoxHeight() const;
    bool dotsAnimate() const;
    void updateTimeline();
    // Repaints the dots alone: the text around them stays as it was.
    void updateDots();
    void applyColors();
    void selectionDidChange();

    Clock& m_clock;
    LoadingDots* m_dots;
    std::optional<QString> m_renderedText;
    int m_textEnd = 0; // where the rendered text ends in the document, before the pending mark
    bool m_pending = false;
    bool m_active = false;
    bool m_reduceMotion = false;
    TolvaneTextStyle m_style{6};
    WholeLineScrolling* m_wholeLines;
    bool m_lastReportedSelection = false;
    // Steps the dots every 0.3 s, only while they animate in sight.
    QTimer m_timeline;
    // A timer rather than a posted call: a call posted during a key runs in the same pass of the
    // event loop as the key itself.
    QTimer m_pendingLook;
};

} // namespace tolvane
