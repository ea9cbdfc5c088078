/*
 * Lays out three cards of controls and keeps them in step with the settings. The handlers just
 * pass a requested value to a command and write nothing back; update sets the controls from the
 * values it is given. The constructor applies no values, so update has to run before the controls
 * show the real settings. The two notes below the login row are built once, and update shows or
 * hides them.
 */
#include "settings/panes/SettingsGeneralPane.h"

#include "settings/blocks/SettingsCardNote.h"
#include "settings/blocks/SettingsGroup.h"
#include "settings/blocks/SettingsPane.h"
#include "settings/blocks/SettingsRow.h"
#include "settings/blocks/SettingsSegmentedPicker.h"
#include "settings/blocks/SettingsSeparator.h"
#include "settings/blocks/SettingsSupportingText.h"
#include "settings/blocks/SettingsSwitch.h"
#include "window/design/TolvaneActionButton.h"


namespace tolvane {

namespace {

using Token = TolvanePalette::Token;

// Maps a picker index to its value and back, so it must keep the order of the picker's labels:
// index 1 is light, as "Light" is the second label.
constexpr AppAppearance appearanceOrder[] = {AppAppearance::automatic, AppAppearance::light, AppAppearance::dark};

// Held once because the row shows it and the switch repeats it as its accessible description.
const QString taskbarDescription =
    QStringLiteral("When it\u2019s off, open Tolvane from its tray icon or the shortcut.");

} // namespace

SettingsGeneralPane::SettingsGeneralPane(SettingsCommands commands, const Texts& texts, bool checksForUpdates,
                                         QWidget* parent)
    : QWidget(parent), m_commands(std::move(commands)) {
    auto* pane = SettingsPane::atTopOf(this);

    auto* appearance = new SettingsGroup(QStringLiteral("Appearance"), std::nullopt, pane);
    auto* appearanceRow = new SettingsRow(QStringLiteral("Light or dark"), std::nullopt, texts.appearanceDescription);
    // The labels must stay in the order of appearanceOrder and match it in number.
    m_appearance = new SettingsSegmentedPicker(
        QStringLiteral("Appearance"), {QStringLiteral("Auto"), QStringLiteral("Light"), QStringLiteral("Dark")});
    m_appearance->setAccessibleDescription(texts.appearanceDescription);
    // The index goes into the array unchecked, so the picker may not offer more labels than the
    // array has entries. Choosing "Dark" gives index 2, which sends AppAppearance::dark.
    connect(m_appearance, &SettingsSegmentedPicker::chosen, this,
            [this](int index) { m_commands.setAppearance(appearanceOrder[index]); });
    appearanceRow->addControl(m_appearance);
    appearance->addContent(appearanceRow);
    pane->addItem(appearance);

    auto* startup = new SettingsGroup(QStringLiteral("Startup"), std::nullopt, pane);
    auto* launchRow = new SettingsRow(QStringLiteral("Launch at login"), std::nullopt, texts.description);
    m_launch = new SettingsSwitch(QStringLiteral("Launch Tolvane at login"));
    m_launch->setAccessibleDescription(texts.description);
    connect(m_launch, &SettingsSwitch::requested, this, [this](bool on) { m_commands.setLaunchAtLogin(on); });
    launchRow->addControl(m_launch);
    startup->addContent(launchRow);

    // Added between the login row and the separator, as is the error note below, so both appear
    // under the switch they concern.
    m_approval = new SettingsCardNote;
    m_approval->addContent(new SettingsSupportingText(
        QStringLiteral("Allow Tolvane in your desktop\u2019s startup applications settings."), Token::secondaryText));
    auto* openLoginItems = new TolvaneActionButton(QStringLiteral("Open Autostart Folder"), false);
    connect(openLoginItems, &QAbstractButton::clicked, this, [this] { m_commands.openLoginItems(); });
    m_approval->addContent(openLoginItems);
    startup->addContent(m_approval);

    m_loginError = new SettingsCardNote;
    // Starts without text; update fills it when there is a login error.
    m_loginErrorText = new SettingsSupportingText(QString(), Token::errorText);
    m_loginError->addContent(m_loginErrorText);
    startup->addContent(m_loginError);

    startup->addContent(new SettingsSeparator);
    auto* taskbarRow = new SettingsRow(QStringLiteral("Show in taskbar"), std::nullopt, taskbarDescription);
    m_taskbar = new SettingsSwitch(QStringLiteral("Show Tolvane in the taskbar"));
    m_taskbar->setAccessibleDescription(taskbarDescription);
    // The taskbar choice travels as setShowsInDock and comes back as showsInDock.
    connect(m_taskbar, &SettingsSwitch::requested, this, [this](bool on) { m_commands.setShowsInDock(on); });
    taskbarRow->addControl(m_taskbar);
    startup->addContent(taskbarRow);
    pane->addItem(startup);

    auto* updates = new SettingsGroup(QStringLiteral("Updates"), std::nullopt, pane);
    auto* updatesRow =
        new SettingsRow(QStringLiteral("Check for updates automatically"), std::nullopt, texts.updatesDescription);
    m_updates = new SettingsSwitch(QStringLiteral("Check for updates automatically"));
    m_updates->setAccessibleDescription(texts.updatesDescription);
    connect(m_updates, &SettingsSwitch::requested, this,
            [this](bool on) { m_commands.setAutomaticallyChecksForUpdates(on); });
    // Not an "off" that ignores every press; the description says why.
    m_updates->setUnavailable(!checksForUpdates);
    updatesRow->addControl(m_updates);
    updates->addContent(updatesRow);
    pane->addItem(updates);
}

// Overwrites what the controls show with the given values. It hides QWidget::update(), so a plain
// repaint of the pane needs the qualified name.
void SettingsGeneralPane::update(const SettingsValues& values) {
    // Finds the picker index by searching the table: dark is matched at i = 2. A value missing
    // from the table would leave the old selection standing.
    for (int i = 0; i < 3; ++i)
        if (appearanceOrder[i] == values.appearance) m_appearance->setSelected(i);
    m_launch->setChecked(values.launchAtLogin);
    // Disabling the switch that holds the focus would throw the focus to the next switch, where the
    // next Space turns that one off; the model ignores presses during the change anyway.
    m_launch->setEnabled(!values.isChangingLogin || m_launch->hasFocus());
    // Approval and error are separate values, so both notes can show at once.
    m_approval->setVisible(values.requiresApproval);
    // Visibility and text come from the same optional. When the error goes away the note is hidden
    // and its old message is cleared as well.
    m_loginError->setVisible(values.loginError.has_value());
    m_loginErrorText->setText(values.loginError.value_or(QString()));
    m_taskbar->setChecked(values.showsInDock);
    // Set in a build without update checks too. The constructor alone decides that the switch is
    // unavailable, and nothing here lifts that.
    m_updates->setChecked(values.automaticallyChecksForUpdates);
}

// Defined here rather than in the header because the header only forward-declares
// SettingsCardNote, and turning it into a QWidget pointer needs the full type.
QWidget* SettingsGeneralPane::approvalNote() const {
    return m_approval;
}

QWidget* SettingsGeneralPane::loginErrorNote() const {
    return m_loginError;
}

} // namespace tolvane
