/*
 * Turns the fallback state into a status text, a switch position, a note and an announcement. The
 * static functions decide from their arguments alone, and the instance methods apply the result.
 * Each update refreshes the footnote, switch and status, then stops unless the state differs from
 * the one shown last. On a change it picks the animation, swaps the note, remembers the state and
 * then announces it. A press on the switch just calls a command, so what the pane shows follows
 * with a later update.
 */
#include "settings/panes/SettingsSelectedTextPane.h"

#include "platform/TolvaneCommand.h"
#include "settings/blocks/SettingsGroup.h"
#include "settings/blocks/SettingsPane.h"
#include "settings/blocks/SettingsRow.h"
#include "settings/blocks/SettingsRowLayout.h"
#include "settings/blocks/SettingsSupportingText.h"
#include "settings/blocks/SettingsSwitch.h"
#include "shell/ServicesFallbackHint.h"
#include "window/design/TolvaneActionButton.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace tolvane {

namespace {

using Kind = SelectionFallback::State::Kind;
using Token = TolvanePalette::Token;

// Serves as both the row's title and the name of its switch.
const QString fallbackTitle = QStringLiteral("Use the selected text with the shortcut");
const QString fallbackDescription =
    QStringLiteral("When on, Tolvane copies the selected text for you, then puts your clipboard back. It needs "
                   "your desktop to let Tolvane press keys.");
// The commands are the ones that start this Tolvane, which need not be on the path.
QString serviceDescription() {
    return QStringLiteral("Select text you wrote, then press the shortcut you gave “%1” in your desktop's "
                          "keyboard settings. We suggest Ctrl+Alt+E.")
        .arg(TolvaneCommand::translateAndReplaceSelection());
}

// The command is filled into the first sentence before the others are joined on, so a percent sign
// in the hint can't be taken for a placeholder.
QString servicesFootnote(const std::optional<QString>& shortcut, bool capturesSelection) {
    return QStringLiteral(
               "Translate with Tolvane, for reading without replacing, is “%1”, bound the same way. ")
               .arg(TolvaneCommand::translateSelection()) +
           servicesFallbackHint(shortcut, capturesSelection) + QLatin1Char(' ') +
           QStringLiteral("Tolvane reads the selected text only when you run one of its commands, and it's "
                          "translated on your system.");
}

// The parent must not be null: it is also the connection's context object, and connect refuses a
// null one. When the parent goes, the button and its action go with it.
TolvaneActionButton* secondaryButton(const QString& label, std::function<void()> action, QWidget* parent) {
    auto* button = new TolvaneActionButton(label, false, parent);
    QObject::connect(button, &QAbstractButton::clicked, parent, std::move(action));
    return button;
}

// Fades `widget` between two opacities; it takes no clicks while it moves.
void fade(QWidget* widget, qreal from, qreal to, const TimingCurve& animation, std::function<void()> done) {
    auto* effect = new QGraphicsOpacityEffect(widget);
    // Set before the effect is attached, so the first frame shows `from` and not the effect's own
    // default opacity.
    effect->setOpacity(from);
    widget->setGraphicsEffect(effect);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // A child of the widget, so deleting the widget in the middle of a fade ends the motion too.
    auto* motion = new QPropertyAnimation(effect, "opacity", widget);
    motion->setStartValue(from);
    motion->setEndValue(to);
    // setDuration takes milliseconds, so the curve's duration has to count in them: a fade of 0.2
    // s is 200.
    motion->setDuration(static_cast<int>(animation.duration.count()));
    motion->setEasingCurve(animation.curve.easing());
    // Clicks are restored and the effect is removed before `done` runs, because `done` may delete
    // the widget. An empty `done` is allowed.
    QObject::connect(motion, &QPropertyAnimation::finished, widget, [widget, done = std::move(done)] {
        widget->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        widget->setGraphicsEffect(nullptr);
        if (done) done();
    });
    motion->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

// The switch has no default, so a compiler can warn when a new kind lacks its words. The empty
// string at the end is for a value outside the enum.
QString SettingsSelectedTextPane::fallbackStatusText(const State& state) {
    switch (state.kind) {
    case Kind::on:
        return QStringLiteral("Ready");
    case Kind::off:
        return QStringLiteral("Off");
    // The spaced middle dot is also what stateChangeAnnouncement searches for, so the texts here
    // must keep that exact separator.
    case Kind::notInApplications:
        return QStringLiteral("Not active \u00B7 Use the installed Tolvane");
    case Kind::waiting:
        return QStringLiteral("Not active \u00B7 Permission required");
    }
    return {};
}

// While the fallback is off or can't be used from this copy, the switch shows on only as long as
// the explainer is open, and drops back if it closes with the state unchanged. Waiting counts as
// on, although the fallback isn't active yet.
bool SettingsSelectedTextPane::fallbackSwitchIsOn(const State& state, bool showsFallbackExplainer) {
    if (state.kind == Kind::off || state.kind == Kind::notInApplications) return showsFallbackExplainer;
    return true;
}

TimingCurve SettingsSelectedTextPane::noteAnimation(const State& next, const State& previous, bool isVisible,
                                                    bool isClickOnSettings, bool reduceMotion) {
    // In practice the earlier state has to be off or waiting. Going from waiting to on after a
    // click in the visible window fades; the same change without a click, or with reduced motion,
    // is instant.
    const bool fades = next.kind == Kind::on && isVisible && isClickOnSettings && !reduceMotion &&
                       previous.kind != Kind::notInApplications && previous.kind != Kind::on;
    return fades ? TolvaneMotion::noteChange : TolvaneMotion::noteInstant;
}

std::optional<QString> SettingsSelectedTextPane::stateChangeAnnouncement(const State& previous, const State& next) {
    if (next.kind == Kind::off) return std::nullopt;
    const QString said = fallbackStatusText(next);
    // Compares the words and not the states: two waiting states that differ in afterReturn read
    // the same, so moving between them says nothing.
    if (said == fallbackStatusText(previous)) return std::nullopt;
    // The dot becomes a comma for speech, giving "Not active, Permission required". The copy is
    // needed because replace works in place and `said` is const.
    return QString(said).replace(QStringLiteral(" \u00B7 "), QStringLiteral(", "));
}

// Starting m_previous at the initial state means a first update with that same state neither
// animates nor announces anything.
SettingsSelectedTextPane::SettingsSelectedTextPane(SettingsCommands commands, const State& initial,
                                                   std::function<bool()> reduceMotion, QWidget* parent)
    : QWidget(parent), m_commands(std::move(commands)), m_reduceMotion(std::move(reduceMotion)),
      m_previous(initial) {
    auto* pane = SettingsPane::atTopOf(this);

    // This footnote stands in until the first update brings the shortcut and the actual state.
    m_services = new SettingsGroup(QStringLiteral("Commands"), servicesFootnote(std::nullopt, false), pane);
    const QString description = serviceDescription();
    auto* serviceRow =
        new SettingsRow(QStringLiteral("Translate and Replace with Tolvane"), std::nullopt, description);
    m_guide = secondaryButton(QStringLiteral("Open Shortcut Guide"), [this] { m_commands.showShortcutGuide(); },
                              serviceRow);
    m_guide->setAccessibleDescription(description);
    serviceRow->addControl(m_guide);
    m_services->addContent(serviceRow);
    pane->addItem(m_services);

    auto* fallback = new SettingsGroup(QStringLiteral("Shortcut fallback"), std::nullopt, pane);
    // The status and the note already follow the initial state, but the switch gets its position
    // from the first update.
    m_row = new SettingsRow(fallbackTitle, fallbackStatusText(initial), fallbackDescription);
    m_switch = new SettingsSwitch(fallbackTitle);
    m_switch->setAccessibleDescription(fallbackDescription);
    connect(m_switch, &SettingsSwitch::requested, this, [this](bool on) { m_commands.setSelectionFallback(on); });
    m_row->addControl(m_switch);
    m_row->setNote(makeNote(initial));
    fallback->addContent(m_row);
    pane->addItem(fallback);
}

void SettingsSelectedTextPane::update(const SettingsValues& values) {
    const State& state = values.selectionFallback;
    m_services->setFootnote(servicesFootnote(values.shortcutDescription, state.kind == Kind::on));
    m_switch->setChecked(fallbackSwitchIsOn(state, values.showsFallbackExplainer));
    m_row->setStatus(fallbackStatusText(state));
    // The lines above run on each call because the shortcut and the explainer flag can change
    // while the state stays the same. What follows is for a real change of state.
    if (state == m_previous) return;

    // A copy, because m_previous is overwritten before the announcement compares old and new.
    const State previous = m_previous;
    // Both callbacks are asked on each change, even when the state alone rules out a fade.
    // m_reduceMotion must therefore hold a function, since calling an empty one throws.
    const TimingCurve animation =
        noteAnimation(state, previous, values.isVisible, m_commands.isClickOnSettings(), m_reduceMotion());
    showNote(state, animation);
    // Stored before the announcement, so an update set off by it with the same state would stop at
    // the check above.
    m_previous = state;
    if (const auto said = stateChangeAnnouncement(previous, state)) m_commands.announceStatus(*said);
}

void SettingsSelectedTextPane::showNote(const State& state, const TimingCurve& animation) {
    // A duration of zero means the note is swapped at once, without a ghost.
    const bool animated = animation.duration.count() > 0;
    if (animated && m_row->note()) {
        // The leaving note stays as a picture over its old place while it fades, so the new one
        // can take its place in the layout at once.
        QWidget* leaving = m_row->note();
        auto* ghost = new QLabel(m_row);
        // The picture must be taken before setNote replaces the note.
        ghost->setPixmap(leaving->grab());
        // The geometry is relative to the note's parent, so the picture lands in place as long as
        // the note sits directly in the row. The ghost is in no layout and has to be placed by
        // hand.
        ghost->setGeometry(leaving->geometry());
        // A child added to a parent that is already visible stays hidden until it is shown.
        ghost->show();
        ghost->raise();
        // deleteLater, because this runs inside a signal from the ghost's own child animation,
        // which a direct delete would destroy while it is still emitting.
        fade(ghost, 1, 0, animation, [ghost] { ghost->deleteLater(); });
    }
    QWidget* note = makeNote(state);
    // makeNote gives null for on and off, and that null is passed along, so setNote has to accept
    // it.
    m_row->setNote(note);
    if (animated && note) fade(note, 0, 1, animation, {});
}

// Makes a new widget without a parent on each call, for the caller to hand to setNote. Null means
// there is no next step to explain.
QWidget* SettingsSelectedTextPane::makeNote(const State& state) {
    switch (state.kind) {
    case Kind::on:
    case Kind::off:
        return nullptr;
    case Kind::notInApplications:
        return new SettingsSupportingText(QStringLiteral("Install Tolvane and open the installed copy, then turn "
                                                         "this on."),
                                          Token::secondaryText);
    case Kind::waiting:
        break;
    }
    // afterReturn separates the two waiting notes: false gives plain text, true gives text with a
    // button to reopen Tolvane.
    if (!state.afterReturn) {
        // The desktop has no settings page that grants key presses, so the note says what is
        // missing and what happens meanwhile instead of offering a page to open.
        return new SettingsSupportingText(QStringLiteral("Your display doesn't let Tolvane press keys yet. Until "
                                                         "it does, the shortcut uses your clipboard."),
                                          Token::secondaryText);
    }
    auto* note = new QWidget;
    auto* column = new QVBoxLayout(note);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new SettingsSupportingText(
        QStringLiteral("Turn on key presses for Tolvane, then come back here. If they're already on, Tolvane "
                       "needs to reopen before it can use them."),
        Token::secondaryText, note));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // Pushes the button to the trailing edge of the note.
    buttons->addStretch();
    // The note is the button's parent and the connection's context, so replacing and deleting the
    // note also removes the action.
    buttons->addWidget(
        secondaryButton(QStringLiteral("Quit and Reopen Tolvane"), [this] { m_commands.quitAndReopen(); }, note));
    column->addLayout(buttons);
    return note;
}

} // namespace tolvane
