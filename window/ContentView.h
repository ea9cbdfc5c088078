#pragma once

#include "core/LanguageMenuModel.h"
#include "core/TranslationViewModel.h"
#include "window/LanguageMenuPresenter.h"
#include "window/TranslationCommands.h"
#include "window/TranslationSplit.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class HoverIconButton;
class NativeWindowControls;
class SourceTranslationSection;
class TargetTranslationSection;
class TranslationDivider;
class TranslationHeader;
class TranslationPanel;
class TranslationSidebar;
class TranslationSidebarColumn;

// The one translation view, shown in the main window and in the Quick Panel. It draws the state of
// its own request flow (`TranslationViewModel`) and turns clicks, keys and menu commands into that
// flow's operations.
class ContentView : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize mainWindowSize{728, 366};
    static constexpr QSize quickPanelSize{480, 350};
    static constexpr int sidebarWidth = 232;

    // The panel's height for the view's height: the column's padding, the header and its spacing.
    static qreal panelHeight(qreal availableHeight) { return availableHeight - 60; }
    // The width the split measures the texts at.
    static qreal splitWidth(qreal availableWidth, bool isSidebarVisible) {
        return availableWidth - (isSidebarVisible ? sidebarWidth : 0) - 24;
    }

    // `catalog` is the application's one language catalog, shared by every picker.
    ContentView(std::unique_ptr<TranslationViewModel> model, TranslationLanguageCatalog& catalog,
                LanguageMenuPresenter languageMenus, QWidget* parent = nullptr);
    ~ContentView() override;

    TranslationViewModel& model() const { return *m_model; }
    bool isQuickPanel() const { return m_model->isQuickPanel(); }

    // What the main window offers its Translation menu; nothing for the Quick Panel.
    std::optional<TranslationCommands> translationCommands();
    void perform(PanelKeyCommand command);
    // Runs a menu command only while this view's window is the active one.
    void performWhenKey(PanelKeyCommand command);
    void openLanguageMenu(LanguageMenuModel::Side side);
    void showLanguageGuidance();
    void showGuidance(GuidancePage page);
    // Puts the keyboard in the source editor, as a window opened for typing or pasting wants.
    void focusSourceEditor();
    // The focus where the next key acts: back on the control that gave way to a request once it
    // returns; on the empty clipboard's button; on the translation, so a screen reader reads it
    // and Return, Ctrl+C and Escape reach the panel; on what the result area offers instead
    // (Prepare Languages, Try Again …); or, while nothing is offered, on what the result area
    // says (Checking language availability…, Translating), where Return is left to Replace.
    void focusForNextKey();

    TranslationHeader* header() const { return m_header; }
    TranslationPanel* panel() const { return m_panel; }
    SourceTranslationSection* sourceSection() const { return m_source; }
    TargetTranslationSection* targetSection() const { return m_target; }
    TranslationDivider* divider() const { return m_divider; }
    NativeWindowControls* windowControls() const { return m_windowControls; }
    HoverIconButton* sidebarToggle() const { return m_sidebarToggle; }
    TranslationSidebarColumn* sidebarColumn() const { return m_sidebarColumn; }
    TranslationSidebar* sidebar() const;
    // The free stretch of the header row between the leading buttons and the star, in the view's
    // coordinates: where a revealed menu bar covers nothing.
    QRect freeHeaderBand() const;
    // The sidebar toggle's action: a click slides the sidebar, the keyboard changes it at once.
    void toggleSidebarAnimated();

signals:
    // The commands published to the Translation menu may have changed.
    void commandsChanged();

protected:
    // Tab and Ctrl+Tab walk the view in its reading order.
    bool focusNextPrevChild(bool next) override;
    // No control the keyboard can reach holds the focus (the editor's exit view or what the result
    // area says at most).
    bool focusRests() const;
    // Ctrl+Tab moves on like Tab wherever the focus is, not only out of the editor.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    // Where focusForNextKey puts the focus; nothing while no part of the result area is on screen.
    QWidget* nextFocus() const;
    // After an update: the focus goes back to a control that gave way once it is there again, or on
    // from a resting place to what the update brought.
    void settleFocus();
    // What stays wrong with the stored settings (each failure once) and the file to mend.
    std::optional<QString> standingFailure() const;
    void layOut();
    // Puts the window buttons and the sidebar toggle back over the rest where they are not.
    void raiseFloatingControls();
    void appear();
    void installKeyCommands();

    std::unique_ptr<TranslationViewModel> m_model;
    TranslationLanguageCatalog& m_catalog;
    LanguageMenuPresenter m_languageMenus;
    TranslationHeader* m_header;
    SourceTranslationSection* m_source;
    TargetTranslationSection* m_target;
    TranslationDivider* m_divider;
    TranslationPanel* m_panel;
    NativeWindowControls* m_windowControls;
    HoverIconButton* m_sidebarToggle = nullptr;
    TranslationSidebarColumn* m_sidebarColumn = nullptr;
    std::optional<QString> m_libraryMessage;
    TranslationPhase m_shownPhase;
    // The control that held the focus when it was disabled or hidden, while the focus waits for it
    // or for what takes its place.
    QPointer<QWidget> m_gaveWay;
    bool m_hasAppeared = false;
};

} // namespace tolvane
