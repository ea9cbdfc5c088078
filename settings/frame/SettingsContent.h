#pragma once

#include "settings/SettingsCommands.h"
#include "settings/SettingsValues.h"
#include "settings/frame/SettingsSection.h"
#include "settings/panes/SelectionFallbackExplainer.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;

namespace tolvane {

class NativeWindowControls;
class SettingsAboutPane;
class SettingsGeneralPane;
class SettingsLanguagesPane;
class SettingsSelectedTextPane;
class SettingsShortcutsPane;
class SettingsSidebar;

// The body of the settings window, 720 x 520: the sidebar of sections with the window buttons on
// the left, the selected section's title and its scrolling pane on the right. It draws only the
// values it is given and hands every change to a command; it also shows sheets over itself (the
// fallback explainer, the diagnostics review) and speaks new login and shortcut errors.
class SettingsContent final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize size{720, 520};
    static constexpr int sidebarWidth = 180;
    // The object name of a sheet while it is shown over the content.
    static constexpr auto sheetName = "tolvane-settings-sheet";

    struct Parts {
        SettingsCommands commands;
        // The recorder of the global shortcut, placed in the Shortcuts pane.
        QWidget* recorder = nullptr;
        std::function<bool()> reduceMotion;
        // Where update checks look; empty in a build that makes none.
        QString updateSite;
        QString supportAddress;
    };

    SettingsContent(Parts parts, const SettingsValues& initial, QWidget* parent = nullptr);

    // The General pane's sentence under "Check for updates automatically".
    static QString updatesDescription(const QString& updateSite);

    void update(const SettingsValues& values);

    SettingsSection section() const;
    void setSection(SettingsSection section);

    // Shows `sheet` over the content until it is dismissed; the content behind takes no input.
    void presentSheet(QWidget* sheet);
    void dismissSheet(QWidget* sheet);
    bool isShowingSheet() const { return !m_sheets.isEmpty(); }

    SettingsSidebar* sidebar() const { return m_sidebar; }
    QLabel* header() const { return m_header; }
    QScrollArea* scrollArea() const { return m_scroll; }
    NativeWindowControls* windowControls() const { return m_controls; }
    SettingsGeneralPane* generalPane() const { return m_general; }
    SettingsShortcutsPane* shortcutsPane() const { return m_shortcuts; }
    SettingsSelectedTextPane* selectedTextPane() const { return m_selectedText; }
    SettingsLanguagesPane* languagesPane() const { return m_languages; }
    SettingsAboutPane* aboutPane() const { return m_about; }
    SelectionFallbackExplainer* explainer() const { return m_explainer; }

signals:
    void sectionChanged(SettingsSection section);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSection(SettingsSection section);
    QWidget* pane(SettingsSection section) const;
    void layoutSheets();

    SettingsCommands m_commands;
    SettingsSidebar* m_sidebar;
    NativeWindowControls* m_controls;
    QLabel* m_header;
    QScrollArea* m_scroll;
    QWidget* m_body;
    SettingsGeneralPane* m_general;
    SettingsShortcutsPane* m_shortcuts;
    SettingsSelectedTextPane* m_selectedText;
    SettingsLanguagesPane* m_languages;
    SettingsAboutPane* m_about;
    QPointer<SelectionFallbackExplainer> m_explainer;
    QWidget* m_scrim;
    QList<QPointer<QWidget>> m_sheets;
    std::optional<SettingsValues> m_shown;
};

} // namespace tolvane
