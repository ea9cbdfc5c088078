#pragma once

#include "core/SavedTranslation.h"
#include "core/TranslationDirection.h"
#include "platform/Clock.h"

#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QSpacerItem;
class QVBoxLayout;

namespace tolvane {

class TranslationLibrary;
class TranslationViewModel;
class HoverIconButton;
class TranslationSidebarRow;

// The main window's sidebar: the favourite pairs and the saved translations of the shared library,
// in two sections that fold, with the library's error above them and the settings button below.
// It redraws whenever the library changes, whichever window changed it.
class TranslationSidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int sidebarWidth = 232;

    // What the translation view tells the sidebar about itself.
    struct ViewState {
        TranslationDirection direction;
        // The favourite row of `direction` may show as selected (the editor is blank).
        bool isPairSelectionActive = false;
        // A translation or a check is running, or text is being composed: the list does not react.
        bool isDisabled = false;
        std::optional<QUuid> selectedSavedID;
        bool operator==(const ViewState&) const = default;

        // What a main window's view shows now: its pair, whether its editor is blank, whether it is
        // busy or composing, and the saved entry of the translation on show.
        static ViewState of(const TranslationViewModel& view, const TranslationLibrary& library);
    };

    TranslationSidebar(TranslationLibrary& library, ViewState state,
                       std::function<void(const TranslationDirection&)> selectDirection,
                       std::function<void(const SavedTranslation&)> selectTranslation,
                       QWidget* parent = nullptr, Clock& clock = Clock::live());

    void setViewState(const ViewState& state);

    bool favoritesExpanded() const { return m_favoritesExpanded; }
    bool savedExpanded() const { return m_savedExpanded; }

    // What the list shows now.
    const QList<TranslationSidebarRow*>& favoriteRows() const { return m_favoriteRows; }
    const QList<TranslationSidebarRow*>& savedRows() const { return m_savedRows; }
    QAbstractButton* favoritesHeader() const { return m_favoritesHeader; }
    QAbstractButton* savedHeader() const { return m_savedHeader; }
    // Nothing while the section shows all its rows, is folded or has few enough.
    QAbstractButton* favoritesShowMore() const { return m_favoritesShowMore; }
    QAbstractButton* savedShowMore() const { return m_savedShowMore; }
    // Nothing while the section has rows, is folded or failed to load.
    QLabel* favoritesEmptyText() const { return m_favoritesEmptyText; }
    QLabel* savedEmptyText() const { return m_savedEmptyText; }
    // Nothing while the library has no message.
    QLabel* errorMessage() const { return m_errorMessage; }
    QAbstractButton* reloadButton() const { return m_reloadButton; }
    QWidget* list() const;
    HoverIconButton* settingsButton() const { return m_settingsButton; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyEnabled();
    // Where the keyboard focus sat in the list, so that a rebuild can put it back on the same
    // control or, when that control went, on its nearest survivor.
    struct FocusSpot {
        enum class Place { reload, favoritesHeader, savedHeader, favoritesShowMore, savedShowMore, favoriteRow,
                           savedRow };
        Place place;
        qsizetype row = 0;
        bool onRemove = false;
    };
    std::optional<FocusSpot> focusSpot() const;
    QWidget* survivorOf(const FocusSpot& spot) const;

    void rebuild();
    // Marks the rows of the view's pair and of the translation on show.
    void applySelection();
    void addErrorBlock(QVBoxLayout& layout);
    void addFavorites(QVBoxLayout& layout);
    void addSaved(QVBoxLayout& layout);
    QAbstractButton* addShowMore(QVBoxLayout& layout, bool& showsAll);
    QLabel* addEmptyText(QVBoxLayout& layout, const QString& text);
    // Builds the saved rows that are not built yet down to two screens below the visible part.
    void buildSavedRowsInView();
    void addSavedRow(QVBoxLayout& layout, int index, const SavedTranslation& translation);
    TranslationSidebarRow* addRow(QVBoxLayout& layout, int index, const QString& title,
                                  const QString& tooltip, bool isSelected, const QString& removalLabel,
                                  const QString& menuItem, std::function<void()> select,
                                  std::function<void()> remove);
    // The row's action only while what it shows is still in the library: a row can outlive the
    // change that made it stale (an open context menu, a second quick click).
    void unfavorite(const TranslationDirection& pair);
    void removeSaved(const SavedTranslation& translation);

    TranslationLibrary& m_library;
    ViewState m_state;
    std::function<void(const TranslationDirection&)> m_selectDirection;
    std::function<void(const SavedTranslation&)> m_selectTranslation;
    bool m_favoritesExpanded = true;
    bool m_savedExpanded = true;
    bool m_showsAllFavorites = false;
    bool m_showsAllSaved = false;

    Clock& m_clock;
    QScrollArea* m_scroll;
    HoverIconButton* m_settingsButton;
    QPointer<QWidget> m_content;
    QList<TranslationSidebarRow*> m_favoriteRows;
    QList<TranslationDirection> m_favoritePairs; // of the rows, in their order
    QList<TranslationSidebarRow*> m_savedRows;
    QList<QUuid> m_savedIDs; // of the built rows, in their order
    // A long list gets its rows as they scroll into view; this space stands in for the rest.
    QList<SavedTranslation> m_unbuiltSaved;
    QSpacerItem* m_unbuiltSpace = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    QAbstractButton* m_favoritesHeader = nullptr;
    QAbstractButton* m_savedHeader = nullptr;
    QAbstractButton* m_favoritesShowMore = nullptr;
    QAbstractButton* m_savedShowMore = nullptr;
    QLabel* m_favoritesEmptyText = nullptr;
    QLabel* m_savedEmptyText = nullptr;
    QLabel* m_errorMessage = nullptr;
    QAbstractButton* m_reloadButton = nullptr;
};

} // namespace tolvane
