/*
 * Records a key combination while the button holds the keyboard, and reports it through recorded.
 * A click, Space, Return or Enter starts it; keyPressEvent then tracks held modifiers, cancels,
 * clears, or turns the key into a combination. The result is not kept here: the combination shown
 * changes only through setCombination. Recording state and combination decide the text, the
 * accessible name and the width, so a change to either refreshes all three. Recording ends through
 * stopRecording, which gives the keyboard back.
 */
#include "settings/blocks/ShortcutRecorder.h"

#include "window/ShortcutSpeech.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTextStyle.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace tolvane {

namespace {

constexpr TolvaneTextStyle textStyle(2);
constexpr int narrowest = 132;
constexpr int recorderHeight = 28;
constexpr int padding = 12;
constexpr qreal radius = 8;

const QString prompt = QStringLiteral("Record Shortcut");
const QString typing = QStringLiteral("Type Shortcut");

bool isFunctionKey(int keyCode) {
    // F1 to F20 in the design's key codes.
    static constexpr int functionKeys[] = {122, 120, 99, 118, 96, 97, 98, 100, 101, 109,
                                           103, 111, 105, 107, 113, 106, 64, 79, 80, 90};
    // The codes do not run in order, so the table is searched instead of compared with a range.
    return std::find(std::begin(functionKeys), std::end(functionKeys), keyCode) != std::end(functionKeys);
}

// The modifier a modifier key stands for; X reports the state from before the key, so a press of
// Ctrl does not yet carry the Ctrl flag.
Qt::KeyboardModifiers modifierOfKey(int key) {
    switch (key) {
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    default:
        // No flag, so adding or masking out the result leaves the held modifiers as they were.
        return {};
    }
}

// The order is fixed, whichever key went down first: Shift and then Ctrl still reads "Ctrl+Shift".
QString heldModifiers(Qt::KeyboardModifiers held) {
    QStringList parts;
    if (held & Qt::ControlModifier) parts << QStringLiteral("Ctrl");
    if (held & Qt::AltModifier) parts << QStringLiteral("Alt");
    if (held & Qt::ShiftModifier) parts << QStringLiteral("Shift");
    return parts.join(QLatin1Char('+'));
}

} // namespace

ShortcutRecorder::ShortcutRecorder(LayoutCharacter layoutCharacter, QWidget* parent)
    : QAbstractButton(parent), m_layoutCharacter(std::move(layoutCharacter)) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // A second click ends the recording without emitting anything, which keeps the old
    // combination.
    connect(this, &QAbstractButton::clicked, this, [this] { m_recording ? stopRecording() : startRecording(); });
    refreshAccessibleName();
}

bool ShortcutRecorder::isAcceptable(const KeyCombination& combination) {
    if (!combination.isValid()) return false;
    const int required = KeyCombination::control | KeyCombination::command | KeyCombination::option;
    // Shift is not among the modifiers that count, so a letter with Shift alone is refused, while
    // a function key passes with no modifier at all.
    return (combination.modifiers & required) || isFunctionKey(combination.keyCode);
}

void ShortcutRecorder::setCombination(const std::optional<KeyCombination>& combination) {
    // Setting the same combination again costs no new layout or repaint.
    if (combination == m_combination) return;
    m_combination = combination;
    refreshAccessibleName();
    updateGeometry();
    update();
}

void ShortcutRecorder::setAccessibleLabel(const QString& label) {
    m_label = label;
    refreshAccessibleName();
}

QString ShortcutRecorder::shownText() const {
    if (m_recording) {
        const QString held = heldModifiers(m_held);
        // With Ctrl and Shift held this shows "Ctrl+Shift+…"; with nothing held, the typing
        // prompt.
        return held.isEmpty() ? typing : held + QStringLiteral("+…");
    }
    return m_combination ? m_combination->displayText(m_layoutCharacter) : prompt;
}

void ShortcutRecorder::refreshAccessibleName() {
    QString state;
    if (m_recording)
        state = QStringLiteral("recording; press the new shortcut, or Escape to keep the old one");
    else if (m_combination)
        state = ShortcutSpeech::spokenLabel(m_combination->displayText(m_layoutCharacter));
    else
        state = QStringLiteral("not set");
    // A label of "Open" with no combination reads "Open, not set"; without a label the state
    // stands alone.
    setAccessibleName(m_label.isEmpty() ? state : m_label + QStringLiteral(", ") + state);
}

void ShortcutRecorder::startRecording() {
    m_recording = true;
    m_held = {};
    // The recorder needs the focus so that losing it reaches focusOutEvent, which ends the
    // recording.
    setFocus(Qt::OtherFocusReason);
    // Takes the keyboard as recorders do: a combination that another program holds as its own
    // global shortcut would otherwise go to that program and never reach the recorder, which could
    // then not report it as taken.
    grabKeyboard();
    refreshAccessibleName();
    updateGeometry();
    update();
}

void ShortcutRecorder::stopRecording() {
    // Makes the call harmless when idle, as on an ordinary loss of focus, and pairs each release
    // with a grab.
    if (!m_recording) return;
    m_recording = false;
    releaseKeyboard();
    m_held = {};
    refreshAccessibleName();
    updateGeometry();
    update();
}

void ShortcutRecorder::keyPressEvent(QKeyEvent* event) {
    if (!m_recording) {
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            startRecording();
            return;
        }
        QAbstractButton::keyPressEvent(event);
        return;
    }
    // Other flags are dropped, such as the one Qt sets for keypad keys, which would make the
    // `!modifiers` tests below fail.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Shift:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        // Meta and AltGr add no flag of their own, but return here like the others, so a modifier
        // key alone never becomes a combination.
        m_held = modifiers | modifierOfKey(event->key());
        update();
        return;
    case Qt::Key_Escape:
        // Only a bare Escape cancels; with a modifier it goes on to be tried as a combination.
        if (!modifiers) {
            stopRecording();
            return;
        }
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (!modifiers) {
            stopRecording();
            // An empty value asks the owner to clear the shortcut. It is sent after stopping, so a
            // slot finds the recorder idle and the keyboard released.
            emit recorded(std::nullopt);
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab keeps moving focus, so the recorder never traps the keyboard.
        if (!modifiers || modifiers == Qt::ShiftModifier) {
            stopRecording();
            QAbstractButton::keyPressEvent(event);
            return;
        }
        break;
    default:
        break;
    }
    // Built from the scan code, which names the physical key, not from the character that the key
    // types.
    const auto combination = KeyCombination::fromX11(event->nativeScanCode(), modifiers);
    // A press that cannot be used leaves the recording running, so the user can try another.
    if (!combination || !isAcceptable(*combination)) return;
    stopRecording();
    emit recorded(combination);
}

void ShortcutRecorder::keyReleaseEvent(QKeyEvent* event) {
    if (m_recording) {
        // The event can still carry the flag of the key just released, so it is masked out:
        // letting go of Shift while holding Ctrl leaves Ctrl.
        m_held = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier) &
                 ~modifierOfKey(event->key());
        update();
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

void ShortcutRecorder::focusOutEvent(QFocusEvent* event) {
    // Without this the grab would keep keys from the widget that now has the focus.
    stopRecording();
    QAbstractButton::focusOutEvent(event);
}

QSize ShortcutRecorder::sizeHint() const {
    const QFontMetricsF metrics(textStyle.font());
    qreal text = metrics.horizontalAdvance(shownText());
    // Counting both prompts keeps the width steady when the text switches between them; only a
    // longer text widens the button.
    for (const QString& other : {prompt, typing})
        text = std::max(text, metrics.horizontalAdvance(other));
    // A text of 100.4 px needs 101 + 24 = 125 px and gets the minimum of 132; one of 120 px gets
    // 144.
    return QSize(std::max(narrowest, static_cast<int>(std::ceil(text)) + 2 * padding), recorderHeight);
}

void ShortcutRecorder::paintEvent(QPaintEvent*) {
    using Token = TolvanePalette::Token;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.5);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(TolvanePalette::color(m_recording ? Token::controlAccent : Token::borderSecondary), 1));
    painter.setBrush(TolvanePalette::color(Token::window));
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(textStyle.font());
    // Prompts and half-typed modifiers use the secondary colour; only a set combination, shown
    // while not recording, gets the primary one.
    const bool placeholder = m_recording || !m_combination;
    painter.setPen(TolvanePalette::color(placeholder ? Token::secondaryText : Token::primaryText));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, shownText());
    if (TolvaneFocusRing::isShown(*this)) TolvaneFocusRing::paint(painter, QRectF(rect()), radius);
}

} // namespace tolvane
