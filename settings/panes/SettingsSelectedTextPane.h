#pragma once

#include "settings/SettingsCommands.h"
#include "settings/SettingsValues.h"
#include "window/design/TolvaneMotion.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

namespace tolvane {

class SettingsGroup;
class SettingsRow;
class SettingsSwitch;

// How text selected in another application reaches Tolvane: the desktop shortcuts bound to the
// service commands, and the shortcut fallback that copies the selection itself, with its state in
// words, its switch and a note on the next step. The only state it keeps is the fallback state it
// showed last, to animate and announce a change.
class SettingsSelectedTextPane final : public QWidget {
    Q_OBJECT
public:
    using State = SelectionFallback::State;

    static QString fallbackStatusText(const State& state);
    static bool fallbackSwitchIsOn(const State& state, bool showsFallbackExplainer);
    // How a change to `next` is shown: faded over 0.2 s only when the user turned the fallback on
    // with a click in the visible window and motion is not reduced; at once otherwise.
    static TimingCurve noteAnimation(const State& next, const State& previous, bool isVisible,
                                     bool isClickOnSettings, bool reduceMotion);
    // What is said when the state moves from `previous` to `next`; nothing for a change to off or
    // one that keeps the same words.
    static std::optional<QString> stateChangeAnnouncement(const State& previous, const State& next);

    // `reduceMotion` answers the desktop's animation setting when a change is shown.
    SettingsSelectedTextPane(SettingsCommands commands, const State& initial, std::function<bool()> reduceMotion,
                             QWidget* parent = nullptr);

    void update(const SettingsValues& values);

    SettingsSwitch* fallbackSwitch() const { return m_switch; }
    SettingsRow* fallbackRow() const { return m_row; }
    QAbstractButton* shortcutGuideButton() const { return m_guide; }

private:
    QWidget* makeNote(const State& state);
    void showNote(const State& state, const TimingCurve& animation);

    SettingsCommands m_commands;
    std::function<bool()> m_reduceMotion;
    State m_previous;
    SettingsGroup* m_services;
    QAbstractButton* m_guide;
    SettingsRow* m_row;
    SettingsSwitch* m_switch;
};

} // namespace tolvane
