#include "window/ResultTextView.h"

#include "platform/gui/Appearance.h"
#include "window/ResultTextAccessible.h"
#include "window/StepwiseLayout.h"
#include "window/WholeLineScrolling.h"
#include "window/design/AccessibleState.h"
#include "window/design/SelectionColours.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/TolvaneMotion.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneScrollBar.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextObjectInterface>

#include <chrono>
#include <cmath>

namespace tolvane {

namespace {

constexpr int dotsObjectType = QTextFormat::UserObject + 1;
constexpr int boxHeightProperty = QTextFormat::UserProperty + 1;
constexpr qreal boxWidth = 18;
constexpr qreal dotSide = 3;
constexpr qreal dotSpacing = 3;
constexpr qreal bottomPadding = 3;
constexpr std::chrono::milliseconds dotStep(300);

// While a new text goes in, the caret and selection moves that the edits cause reach no screen
// reader; the text changes do. Orca takes a caret move in a control that has just been given the
// focus for the focus itself, and then no longer reads the control out when the focus event comes
// (the Quick Panel puts the focus on its translation the moment the translation is there).
class QuietCaret {
public:
    explicit QuietCaret(const QObject& view) {
        s_view = &view;
        s_previous = QAccessible::installUpdateHandler(&filter);
    }
    ~QuietCaret() {
        QAccessible::installUpdateHandler(s_previous);
        s_view = nullptr;
    }
    QuietCaret(const QuietCaret&) = delete;
    QuietCaret& operator=(const QuietCaret&) = delete;

private:
    static void filter(QAccessibleEvent* event) {
        const QAccessible::Event type = event->type();
        if (event->object() == s_view &&
            (type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged))
            return;
        // Everything else goes on as if no filter stood in between.
        const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(s_previous);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(self);
    }

    static inline const QObject* s_view = nullptr;
    static inline QAccessible::UpdateHandler s_previous = nullptr;
};

} // namespace

// Draws the three dots in the space an inline object keeps free after the text, so they follow the
// last character wherever the text wraps.
class ResultTextView::LoadingDots : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit LoadingDots(ResultTextView* view) : QObject(view), m_view(view) {}

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
        return QSizeF(boxWidth, format.doubleProperty(boxHeightProperty));
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat&) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        const QColor ink = TolvanePalette::color(TolvanePalette::Token::primaryText);
        const std::array<qreal, 3> opacities = m_view->dotOpacities();
        for (int dot = 0; dot < 3; ++dot) {
            QColor color = ink;
            color.setAlphaF(static_cast<float>(ink.alphaF() * opacities[static_cast<size_t>(dot)]));
            painter->setBrush(color);
            const QRectF circle(rect.left() + dot * (dotSide + dotSpacing),
                                rect.bottom() - bottomPadding - dotSide, dotSide, dotSide);
            painter->drawEllipse(circle);
        }
        painter->restore();
    }

private:
    ResultTextView* m_view;
};

ResultTextView::ResultTextView(QWidget* parent, Clock& clock)
    : QTextEdit(parent), m_clock(clock), m_dots(new LoadingDots(this)) {
    TolvaneMotion::followReduceMotion(this, [this](bool reduce) { setReduceMotion(reduce); });
    setReadOnly(true);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TolvaneScrollBar::install(*this);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QTextEdit::WidgetWidth);
    m_wholeLines = new WholeLineScrolling(
        this, [this] { return static_cast<int>(m_style.lineHeight()); },
        [this](const QMargins& margins) { setViewportMargins(margins); },
        WholeLineScrolling::Remainder::nextLine);
    viewport()->setAutoFillBackground(false);
    // Selectable by keyboard too, but the text is not editable, so no caret is drawn.
    setCursorWidth(0);
    // Nothing here is edited, so no replaced text is kept for undoing.
    document()->setUndoRedoEnabled(false);
    document()->documentLayout()->registerHandler(dotsObjectType, m_dots);
    new StepwiseLayout(*this);
    m_pendingLook.setSingleShot(true);
    m_pendingLook.setInterval(0);
    connect(&m_pendingLook, &QTimer::timeout, this, [this] {
        const QuietCaret quiet(*this);
        showText(true);
    });
    m_timeline.setInterval(dotStep);
    connect(&m_timeline, &QTimer::timeout, this, &ResultTextView::updateDots);
    connect(&CurrentAppearance::instance(), &CurrentAppearance::changed, this, &ResultTextView::applyColors);
    connect(this, &QTextEdit::selectionChanged, this, &ResultTextView::selectionDidChange);
    ResultTextAccessible::install(*this);
}

void ResultTextView::render(const QString& text, bool pending, bool active) {
    const bool sameText = m_renderedText && text == *m_renderedText;
    if (!sameText || pending != m_pending) {
        const QuietCaret quiet(*this);
        m_pending = pending;
        setTextInteractionFlags(pending ? Qt::NoTextInteraction
                                        : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        if (!sameText) {
            m_renderedText = text;
            fill(text);
        }
        // A key turns the translation on show pending. Its dots, colour and cleared selection
        // follow on the next turn of the event loop, so that the key's own text is drawn first and
        // the window never waits for both at once.
        if (sameText && pending)
            m_pendingLook.start();
        else
            showText(sameText);
    } else if (active != m_active) {
        updateDots();
    }
    m_active = active;
    updateTimeline();

    if (!pending)
        AccessibleState::setName(*this, QStringLiteral("Translation result"));
    else
        AccessibleState::setName(*this, active ? QStringLiteral("Translating")
                                               : QStringLiteral("Translation pending"));
}

void ResultTextView::showText(bool sameText) {
    m_pendingLook.stop();
    // An edit of a laid-out document lays the text out up to the edit before it returns. With no
    // page the edits lay out nothing; giving the page back lays the whole text out anew, the first
    // screenful at once and the rest in steps between events. A text laid out to its end keeps
    // its layout: a change at the end lays out the last paragraph alone, once for all the edits
    // together.
    const bool laidOut = sameText && isLaidOutToTheEnd();
    const QSizeF page = document()->pageSize();
    if (!laidOut) document()->setPageSize(QSizeF(0, 0));
    QTextCursor edits(document());
    edits.beginEditBlock();
    if (sameText) {
        // Only the end changes between pending and final; the text itself stays in place.
        QTextCursor tail(document());
        tail.setPosition(m_textEnd);
        tail.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        tail.removeSelectedText();
    } else {
        QTextCursor cursor(document());
        cursor.insertText(*m_renderedText);
        m_textEnd = cursor.position();
    }
    if (m_pending) {
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        if (!m_renderedText->isEmpty()) end.insertText(QStringLiteral(" "));
        QTextCharFormat dots;
        dots.setObjectType(dotsObjectType);
        dots.setProperty(boxHeightProperty, dotsBoxHeight());
        end.insertText(QString(QChar::ObjectReplacementCharacter), dots);
    }
    edits.endEditBlock();
    // Still without a page: moving the caret away from the end would lay out up to the end.
    // Where it is at the start already it stays: placing it works out where the first line lies,
    // which is work every key would pay again.
    if (textCursor().position() != 0 || textCursor().hasSelection()) setTextCursor(QTextCursor(document()));
    if (!laidOut) document()->setPageSize(page);
    applyColors();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void ResultTextView::release() {
    m_pendingLook.stop();
    if (!m_renderedText) return;
    m_renderedText.reset();
    m_pending = false;
    setPlainText(QString());
}

void ResultTextView::fill(const QString& text) {
    m_style = TolvaneTextStyle::forTranslation(text);
    setFont(m_style.font());
    // Qt sets a fixed-height line's baseline at four fifths of its height, a label (like the
    // heading the first result replaces) at the font's ascent: start lower by the difference.
    const qreal baselineGap = QFontMetricsF(m_style.font()).ascent() - 0.8 * m_style.lineHeight();
    m_wholeLines->setMargins(std::max(0, qRound(baselineGap)), 0);
    // The style goes on the empty document, and every line inserted afterwards takes it.
    setPlainText(QString());
    m_style.apply(*document());
}

bool ResultTextView::isLaidOutToTheEnd() const {
    return document()->lastBlock().layout()->lineCount() > 0;
}

qreal ResultTextView::dotsBoxHeight() const {
    return m_style.index() == 7 ? 17.0 : 22.0;
}

void ResultTextView::updateDots() {
    // The end of a text not yet laid out to it is out of sight; asking where the dots lie would
    // lay the whole text out at once. Dots still to come are drawn whole when they come.
    if (!m_pending || m_pendingLook.isActive() || !isLaidOutToTheEnd()) return;
    QTextCursor dots(document());
    dots.movePosition(QTextCursor::End);
    dots.movePosition(QTextCursor::PreviousCharacter);
    const QRect line = cursorRect(dots);
    // Wide enough for the box, and a box's height above and below the line, wherever in the line
    // the box sits.
    const int box = static_cast<int>(std::ceil(dotsBoxHeight()));
    viewport()->update(QRect(line.left() - 1, line.top() - box, static_cast<int>(std::ceil(boxWidth)) + 2,
                             line.height() + 2 * box));
}

void ResultTextView::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    WholeLineScrolling::paintBottomFade(painter, *this, m_style.lineHeight(),
                                        TolvanePalette::color(TolvanePalette::Token::panel));
    // No caret marks the focus here: the text is read only.
    if (TolvaneFocusRing::isShown(*this)) TolvaneFocusRing::paint(painter, QRectF(viewport()->rect()), 6);
}

void ResultTextView::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    viewport()->update();
}

void ResultTextView::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    viewport()->update();
}

void ResultTextView::showEvent(QShowEvent* event) {
    QTextEdit::showEvent(event);
    updateTimeline();
}

void ResultTextView::hideEvent(QHideEvent* event) {
    QTextEdit::hideEvent(event);
    updateTimeline();
}

void ResultTextView::setReduceMotion(bool reduceMotion) {
    m_reduceMotion = reduceMotion;
    updateTimeline();
    viewport()->update();
}

std::array<qreal, 3> ResultTextView::dotOpacities() const {
    if (!dotsAnimate()) return {0.7, 0.7, 0.7};
    const auto step =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.now().time_since_epoch()) / dotStep;
    const auto lit = static_cast<size_t>(step % 3);
    std::array<qreal, 3> opacities{0.25, 0.25, 0.25};
    opacities[lit] = 0.7;
    return opacities;
}

bool ResultTextView::dotsAnimate() const {
    return m_pending && m_active && !m_reduceMotion;
}

void ResultTextView::updateTimeline() {
    if (dotsAnimate() && isVisible()) {
        if (!m_timeline.isActive()) m_timeline.start();
    } else {
        m_timeline.stop();
    }
}

void ResultTextView::applyColors() {
    QPalette colors = palette();
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Text, TolvanePalette::color(m_pending ? TolvanePalette::Token::secondaryText
                                                                    : TolvanePalette::Token::primaryText));
    applySelectionColours(colors);
    setPalette(colors);
}

void ResultTextView::selectionDidChange() {
    const bool hasSelection = textCursor().hasSelection();
    if (hasSelection == m_lastReportedSelection) return;
    m_lastReportedSelection = hasSelection;
    QTimer::singleShot(0, this, [this, hasSelection] { emit selectionPresenceChanged(hasSelection); });
}

} // namespace tolvane

#include "ResultTextView.moc"
