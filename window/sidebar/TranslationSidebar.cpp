/*
 * Shows a library's favourite pairs and saved translations as a scrolling list of rows, and hands
 * clicks on them to two callbacks. Library signals, folds and Show More all end in rebuild, which
 * discards the old content widget and fills a new one, carrying over the scroll offset and the
 * keyboard focus. A new view state takes a lighter path: it only re-marks the rows that exist and
 * switches the list on or off. A long saved section starts with some rows and a spacer for the
 * others, which scrolling, resizing and rebuilding turn into rows.
 */
#include "window/sidebar/TranslationSidebar.h"

#include "core/TranslationLibrary.h"
#include "core/TranslationViewModel.h"
#include "core/UnicodeText.h"
#include "window/AppSettingsActions.h"
#include "window/design/AccessibleState.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/HoverIconButton.h"
#include "window/design/SystemImage.h"
#include "window/design/TolvanePalette.h"
#include "window/design/StyledMenu.h"
#include "window/design/TolvaneScrollBar.h"
#include "window/design/TolvaneTextStyle.h"
#include "window/sidebar/TranslationSidebarListing.h"
#include "window/sidebar/TranslationSidebarRow.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace tolvane {

namespace {

namespace Listing = TranslationSidebarListing;
using Token = TolvanePalette::Token;

constexpr TolvaneTextStyle messageStyle(9);
constexpr TolvaneTextStyle headerStyle(10);
constexpr TolvaneTextStyle showMoreStyle(11);
constexpr int topBand = 48;
// Headers, empty texts and row titles all start 26 px from the sidebar's edge.
constexpr int textInset = 26;
constexpr int rowInset = 18;
// Saved rows built at once; more follow as the list scrolls.
constexpr int eagerSavedRows = 40;
constexpr int savedRowBatch = 40;

// A line of text that acts as a button, without bezel; the whole of its rectangle takes clicks.
class TextButton final : public QAbstractButton {
public:
    TextButton(const QString& text, TolvaneTextStyle style, Token color, QWidget* parent)
        : QAbstractButton(parent), m_style(style), m_color(color) {
        setText(text);
        setFont(style.font());
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

    QSize sizeHint() const override {
        return {qCeil(QFontMetricsF(font()).horizontalAdvance(text())), qCeil(m_style.lineHeight())};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(TolvanePalette::color(m_color));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
        TolvaneFocusRing::paintIfShown(painter, *this, 4);
    }

private:
    TolvaneTextStyle m_style;
    Token m_color;
};

// A section's title with the chevron that tells whether it is unfolded (down) or folded (up).
class SectionHeader final : public QAbstractButton {
public:
    // The header is 34 px high (15 + 14 + 5), but only the middle 14 px hold the title and take
    // clicks.
    static constexpr int rowHeight = 14;
    static constexpr int above = 15;
    static constexpr int below = 5;
    static constexpr int trailingInset = 28;

    SectionHeader(const QString& title, bool expanded, QWidget* parent) : QAbstractButton(parent) {
        setText(title);
        setFont(headerStyle.font());
        setFocusPolicy(Qt::TabFocus);
        setFixedHeight(above + rowHeight + below);
        setAccessibleName(title);
        AccessibleState::declare(*this, AccessibleState::Kind::disclosure);
        AccessibleState::set(*this, expanded);
        // Fixed for the header's life: a fold flips the sidebar's flag, and the rebuild makes a
        // new header with the other chevron.
        m_expanded = expanded;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF row = titleRow();
        painter.setFont(font());
        painter.setPen(TolvanePalette::color(Token::sectionText));
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
        const QRectF chevron(row.right() - 10, row.center().y() - 5, 10, 10);
        SystemImage::paint(painter,
                           m_expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.up"),
                           chevron, TolvanePalette::color(Token::disclosure));
        if (TolvaneFocusRing::isShown(*this)) TolvaneFocusRing::paint(painter, row.adjusted(-6, -3, 6, 3), 4);
    }

    bool hitButton(const QPoint& position) const override { return titleRow().contains(position); }

private:
    QRectF titleRow() const {
        return QRectF(textInset, above, width() - textInset - trailingInset, rowHeight);
    }

    bool m_expanded;
};

} // namespace

TranslationSidebar::ViewState TranslationSidebar::ViewState::of(const TranslationViewModel& view,
                                                                const TranslationLibrary& library) {
    // The values go in by position, in the order of the struct's fields. The second and third are
    // both bool, so a swap would still compile.
    return {view.direction(), isBlank(view.sourceText()), view.isBusy() || view.isComposing(),
            Listing::selectedSavedID(library.saved(), view.currentResult())};
}

// The library and the clock are held by reference and must outlive the sidebar. Both callbacks
// must be callable: a click on a row invokes them without a test, and an empty std::function
// throws.
TranslationSidebar::TranslationSidebar(TranslationLibrary& library, ViewState state,
                                       std::function<void(const TranslationDirection&)> selectDirection,
                                       std::function<void(const SavedTranslation&)> selectTranslation,
                                       QWidget* parent, Clock& clock)
    : QWidget(parent), m_library(library), m_state(std::move(state)),
      m_selectDirection(std::move(selectDirection)), m_selectTranslation(std::move(selectTranslation)),
      m_clock(clock), m_scroll(new QScrollArea(this)),
      m_settingsButton(
          new HoverIconButton(QStringLiteral("gearshape"), QStringLiteral("Settings"), this, clock)) {
    setFixedWidth(sidebarWidth);

    m_scroll->setFrameShape(QFrame::NoFrame);
    // Its rows and buttons are the focus stops; the area itself has no name to read.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Over the rows, not beside them: the rows keep their width whether the list scrolls or not.
    TolvaneScrollBar::overlay(*m_scroll);
    m_scroll->viewport()->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(topBand);
    layout->addWidget(m_scroll, 1);

    // The footer stays usable while the list is disabled.
    m_settingsButton->setForeground(Token::primaryText);
    m_settingsButton->setBaseBackground(true);
    connect(m_settingsButton, &QAbstractButton::clicked, this, [] { AppSettingsActions::shared().show(); });
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(12, 12, 12, 12);
    footer->addWidget(m_settingsButton);
    footer->addStretch(1);
    layout->addLayout(footer);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TranslationSidebar::buildSavedRowsInView);

    // One slot serves the five signals, so a library call that emits two of them rebuilds twice.
    // The braced list needs one type, so the signals must share a signature.
    for (auto signal :
         {&TranslationLibrary::favoritesChanged, &TranslationLibrary::savedChanged,
          &TranslationLibrary::savedLoadErrorChanged, &TranslationLibrary::favoritesLoadErrorChanged,
          &TranslationLibrary::lastErrorChanged})
        connect(&m_library, signal, this, &TranslationSidebar::rebuild);
    rebuild();
}

QWidget* TranslationSidebar::list() const {
    return m_scroll;
}

void TranslationSidebar::setViewState(const ViewState& state) {
    if (state == m_state) return;
    m_state = state;
    applyEnabled();
    applySelection();
}

void TranslationSidebar::applyEnabled() {
    // A hidden list follows when it shows: each switch tells screen readers of every row.
    if (isVisible()) m_scroll->setEnabled(!m_state.isDisabled);
}

void TranslationSidebar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Catches up on what was skipped while hidden. A busy spell that began and ended meanwhile
    // leaves the list as it was, with no switch at all.
    applyEnabled();
}

void TranslationSidebar::applySelection() {
    // Rows and pairs are parallel lists: the pair at an index belongs to the row at that index, so
    // they must grow and clear together.
    for (qsizetype index = 0; index < m_favoriteRows.size(); ++index)
        m_favoriteRows[index]->setSelected(m_state.isPairSelectionActive &&
                                           m_favoritePairs[index] == m_state.direction);
    // An empty optional differs from any ID and so clears the marks. Rows still unbuilt get theirs
    // in addSavedRow.
    for (qsizetype index = 0; index < m_savedRows.size(); ++index)
        m_savedRows[index]->setSelected(m_state.selectedSavedID == m_savedIDs[index]);
}

void TranslationSidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), TolvanePalette::color(Token::panel));
}

void TranslationSidebar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A taller sidebar uncovers rows without moving the scroll bar's value.
    buildSavedRowsInView();
}

std::optional<TranslationSidebar::FocusSpot> TranslationSidebar::focusSpot() const {
    using Place = FocusSpot::Place;
    // A window remembers its focus widget while it is inactive, so the spot is kept too when
    // another window changes the library.
    QWidget* focused = window()->focusWidget();
    if (!focused || !m_content || !m_content->isAncestorOf(focused)) return std::nullopt;
    if (focused == m_reloadButton) return FocusSpot{Place::reload};
    if (focused == m_favoritesHeader) return FocusSpot{Place::favoritesHeader};
    if (focused == m_savedHeader) return FocusSpot{Place::savedHeader};
    // The row count is the index of the first row the press will reveal: with 5 rows shown the
    // spot is row 5, the sixth row of the longer list.
    if (focused == m_favoritesShowMore) return FocusSpot{Place::favoritesShowMore, m_favoriteRows.size()};
    if (focused == m_savedShowMore) return FocusSpot{Place::savedShowMore, m_savedRows.size()};
    for (const auto& [place, rows] : {std::pair{Place::favoriteRow, &m_favoriteRows},
                                      std::pair{Place::savedRow, &m_savedRows}}) {
        for (qsizetype index = 0; index < rows->size(); ++index) {
            const TranslationSidebarRow* row = rows->at(index);
            if (row->isAncestorOf(focused)) return FocusSpot{place, index, focused == row->removeButton()};
        }
    }
    return std::nullopt;
}

// Call it after the new controls are in place: it reads the same members focusSpot read, which by
// then point to the new ones.
QWidget* TranslationSidebar::survivorOf(const FocusSpot& spot) const {
    using Place = FocusSpot::Place;
    const auto rowOrHeader = [](const QList<TranslationSidebarRow*>& rows, qsizetype index, bool onRemove,
                                QAbstractButton* header) -> QWidget* {
        if (rows.isEmpty()) return header;
        // The row that took the place of a removed one, or the one above when the last went.
        TranslationSidebarRow* row = rows.at(std::min(index, rows.size() - 1));
        // Of rows 0 to 4, removing row 4 leaves four rows, and min(4, 3) picks row 3; removing row
        // 2 leaves index 2, now the next row.
        return onRemove ? row->removeButton() : row->selectButton();
    };
    switch (spot.place) {
    case Place::reload:
        return m_reloadButton ? static_cast<QWidget*>(m_reloadButton) : m_favoritesHeader;
    case Place::favoritesHeader:
        return m_favoritesHeader;
    case Place::savedHeader:
        return m_savedHeader;
    case Place::favoritesShowMore:
    case Place::favoriteRow:
        return rowOrHeader(m_favoriteRows, spot.row, spot.onRemove, m_favoritesHeader);
    case Place::savedShowMore:
    case Place::savedRow:
        return rowOrHeader(m_savedRows, spot.row, spot.onRemove, m_savedHeader);
    }
    return nullptr;
}

// Reads the scroll offset and focus from the old content, replaces it, then restores both. It can
// run inside a click on one of the controls it replaces, or inside a library call made by a row.
void TranslationSidebar::rebuild() {
    // The list stays where the user scrolled it.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // The control just pressed is about to go: without this, hiding it would throw the focus to
    // the next control of the window (its Close button), where the next Space closes the window.
    const std::optional<FocusSpot> spot = focusSpot();
    if (spot) window()->focusWidget()->clearFocus();
    // The old content may be what is being clicked right now: it goes once the click is over.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
        // Takes the widget out without deleting it. Left in place, it would be deleted on the spot
        // by setWidget below, before the click is over.
        m_scroll->takeWidget();
    }
    // Emptied before the new rows come: addSaved counts m_savedRows to decide how many to build,
    // and the old pointers are about to dangle.
    m_favoriteRows.clear();
    m_favoritePairs.clear();
    m_savedRows.clear();
    m_savedIDs.clear();
    m_unbuiltSaved.clear();
    // The spacer belongs to the old layout and goes with it. While m_unbuiltSaved is empty,
    // buildSavedRowsInView returns before it uses this pointer.
    m_unbuiltSpace = nullptr;
    m_favoritesShowMore = m_savedShowMore = nullptr;
    m_favoritesEmptyText = m_savedEmptyText = nullptr;
    m_errorMessage = nullptr;
    m_reloadButton = nullptr;

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    m_contentLayout = layout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    addErrorBlock(*layout);
    m_favoritesHeader = new SectionHeader(QStringLiteral("Favorite pairs"), m_favoritesExpanded, content);
    connect(m_favoritesHeader, &QAbstractButton::clicked, this, [this] {
        m_favoritesExpanded = !m_favoritesExpanded;
        rebuild();
    });
    layout->addWidget(m_favoritesHeader);
    if (m_favoritesExpanded) addFavorites(*layout);
    m_savedHeader = new SectionHeader(QStringLiteral("Saved translations"), m_savedExpanded, content);
    connect(m_savedHeader, &QAbstractButton::clicked, this, [this] {
        m_savedExpanded = !m_savedExpanded;
        rebuild();
    });
    layout->addWidget(m_savedHeader);
    if (m_savedExpanded) addSaved(*layout);
    layout->addStretch(1);

    m_content = content;
    m_scroll->setWidget(content);
    // The scroll area gives its content an opaque background of the style's colour; the sidebar
    // paints its own.
    content->setAutoFillBackground(false);
    m_scroll->setEnabled(!m_state.isDisabled);
    // The spacer already counts in the height, so an offset far down fits before its rows exist. A
    // list that became shorter clamps the offset to its end.
    m_scroll->verticalScrollBar()->setValue(scrolled);
    // Setting an unchanged offset, such as 0, emits no signal, so this call cannot be left to the
    // scroll bar.
    buildSavedRowsInView();
    if (spot) {
        // Comes last, because the control to focus must be in the window, and a row past the first
        // 40 exists only after the call above.
        if (QWidget* survivor = survivorOf(*spot)) survivor->setFocus(Qt::OtherFocusReason);
    }
}

void TranslationSidebar::addErrorBlock(QVBoxLayout& layout) {
    // Every failure that stands, with the file to mend.
    const auto message = m_library.failureSummary();
    if (!message) return;
    auto* block = new QWidget;
    auto* blockLayout = new QVBoxLayout(block);
    blockLayout->setContentsMargins(textInset, 8, textInset, 8);
    blockLayout->setSpacing(6);
    m_errorMessage = new QLabel(*message, block);
    m_errorMessage->setWordWrap(true);
    m_errorMessage->setFont(messageStyle.font());
    QPalette palette = m_errorMessage->palette();
    palette.setColor(QPalette::WindowText, TolvanePalette::color(Token::errorText));
    m_errorMessage->setPalette(palette);
    blockLayout->addWidget(m_errorMessage);
    m_reloadButton = new TextButton(QStringLiteral("Reload Library"), messageStyle, Token::errorText, block);
    // A reload may rebuild the list under the button: it runs once the click is over.
    connect(
        m_reloadButton, &QAbstractButton::clicked, this, [this] { m_library.load(); }, Qt::QueuedConnection);
    // Aligned left, the button keeps to the width of its text; otherwise it would stretch, and
    // blank space beside the words would take clicks.
    blockLayout->addWidget(m_reloadButton, 0, Qt::AlignLeft);
    layout.addWidget(block);
}

void TranslationSidebar::addFavorites(QVBoxLayout& layout) {
    const auto section = Listing::favoritesSection(
        m_library.favorites(), m_library.favoritesLoadError().has_value(), m_showsAllFavorites);
    if (section.emptyText) m_favoritesEmptyText = addEmptyText(layout, *section.emptyText);
    for (const TranslationDirection& pair : section.rows) {
        const bool selected = pair == m_state.direction && m_state.isPairSelectionActive;
        m_favoritePairs.append(pair);
        m_favoriteRows.append(addRow(
            layout, -1, pair.title(), pair.title(), selected, QStringLiteral("Unfavorite pair"),
            QStringLiteral("Unfavorite Pair"), [this, pair] { m_selectDirection(pair); },
            [this, pair] { unfavorite(pair); }));
    }
    if (section.showsMore) m_favoritesShowMore = addShowMore(layout, m_showsAllFavorites);
}

void TranslationSidebar::addSaved(QVBoxLayout& layout) {
    const auto section =
        Listing::savedSection(m_library.saved(), m_library.savedLoadError().has_value(), m_showsAllSaved);
    if (section.emptyText) m_savedEmptyText = addEmptyText(layout, *section.emptyText);
    for (const SavedTranslation& translation : section.rows) {
        // Of 100 records the first 40 become rows and 60 wait in m_unbuiltSaved, in order.
        if (m_savedRows.size() < eagerSavedRows)
            addSavedRow(layout, -1, translation);
        else
            m_unbuiltSaved.append(translation);
    }
    if (!m_unbuiltSaved.isEmpty()) {
        // Stands in for the waiting rows at their full height, so the scroll range already covers
        // them.
        m_unbuiltSpace = new QSpacerItem(0, int(m_unbuiltSaved.size()) * TranslationSidebarRow::rowHeight,
                                         QSizePolicy::Minimum, QSizePolicy::Fixed);
        layout.addItem(m_unbuiltSpace);
    }
    if (section.showsMore) m_savedShowMore = addShowMore(layout, m_showsAllSaved);
}

void TranslationSidebar::buildSavedRowsInView() {
    if (m_unbuiltSaved.isEmpty()) return;
    // Every row is one height, and the saved section starts somewhere below the top, so this many
    // rows surely reach two screens past the visible part.
    const int screen = std::max(m_scroll->viewport()->height(), height());
    // With an offset of 600, a screen of 800 and rows of, say, 30 px: (600 + 2400) / 30 + 1 = 101
    // rows needed. Three screens are the visible one and two below it.
    const int needed =
        (m_scroll->verticalScrollBar()->value() + 3 * screen) / TranslationSidebarRow::rowHeight + 1;
    if (m_savedRows.size() >= needed) return;
    // The spacer's place is where the next row goes. Counting up with each insertion keeps the
    // rows in order and the spacer behind them.
    int index = m_contentLayout->indexOf(m_unbuiltSpace);
    // For 101 needed and 40 built, the batches bring 80, then 120, if that many are waiting.
    while (m_savedRows.size() < needed && !m_unbuiltSaved.isEmpty()) {
        for (int built = 0; built < savedRowBatch && !m_unbuiltSaved.isEmpty(); ++built)
            addSavedRow(*m_contentLayout, index++, m_unbuiltSaved.takeFirst());
    }
    // The spacer gives up the height the new rows take, so the content keeps its height and the
    // view does not jump. With none waiting it shrinks to 0.
    m_unbuiltSpace->changeSize(0, int(m_unbuiltSaved.size()) * TranslationSidebarRow::rowHeight,
                               QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A spacer's changed size reaches the layout only after it is invalidated.
    m_contentLayout->invalidate();
}

// Appends the ID and the row together and marks a selected row at once, since applySelection
// reached only rows built by then. The lambdas copy the record, which may be a temporary from
// takeFirst.
void TranslationSidebar::addSavedRow(QVBoxLayout& layout, int index, const SavedTranslation& translation) {
    m_savedIDs.append(translation.id);
    m_savedRows.append(addRow(
        layout, index, translation.rowTitle(), Listing::savedTooltip(translation),
        m_state.selectedSavedID == translation.id, QStringLiteral("Remove from saved"),
        QStringLiteral("Remove from Saved"), [this, translation] { m_selectTranslation(translation); },
        [this, translation] { removeSaved(translation); }));
}

// The click handler keeps the reference, so `showsAll` must be a member of the sidebar, not a
// local. The flag is not set back, so later rebuilds show the section in full.
QAbstractButton* TranslationSidebar::addShowMore(QVBoxLayout& layout, bool& showsAll) {
    auto* button =
        new TextButton(QStringLiteral("Show More"), showMoreStyle, Token::placeholderText, nullptr);
    auto* inset = new QHBoxLayout;
    inset->setContentsMargins(textInset, 4, textInset, 4);
    inset->addWidget(button);
    connect(button, &QAbstractButton::clicked, this, [this, &showsAll] {
        showsAll = true;
        rebuild();
    });
    layout.addLayout(inset);
    return button;
}

QLabel* TranslationSidebar::addEmptyText(QVBoxLayout& layout, const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setFont(messageStyle.font());
    label->setContentsMargins(textInset, 8, textInset, 8);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, TolvanePalette::color(Token::secondaryText));
    label->setPalette(palette);
    layout.addWidget(label);
    return label;
}

// An `index` of -1 appends; another inserts before the item there. Both the row's remove button
// and its menu entry run `remove`.
TranslationSidebarRow* TranslationSidebar::addRow(QVBoxLayout& layout, int index, const QString& title,
                                                  const QString& tooltip, bool isSelected,
                                                  const QString& removalLabel, const QString& menuItem,
                                                  std::function<void()> select,
                                                  std::function<void()> remove) {
    // Layouts rather than widgets hold the insets: a long list builds a thousand rows.
    auto* inset = new QHBoxLayout;
    inset->setContentsMargins(rowInset, 0, rowInset, 0);
    // `remove` is copied, not moved, because the menu below needs it too.
    auto* row = new TranslationSidebarRow(title, tooltip, isSelected, removalLabel, std::move(select), remove,
                                          nullptr, m_clock);
    inset->addWidget(row);
    row->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(row, &QWidget::customContextMenuRequested, this, [row, menuItem, remove](const QPoint& position) {
        auto* menu = new StyledMenu(row);
        // The menu frees itself once closed, and as the row's child it also goes with a row
        // deleted under it.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(menuItem, remove);
        menu->popup(row->mapToGlobal(position));
    });
    layout.insertLayout(index, inset);
    return row;
}

void TranslationSidebar::unfavorite(const TranslationDirection& pair) {
    // Toggling a pair that is no longer a favourite would star it again.
    if (!m_library.favorites().contains(pair)) return;
    // The library's signals can run rebuild within this call. `pair` lives in the row's or menu's
    // handler, which lasts because the old content is deleted later.
    m_library.toggleFavorite(pair);
}

void TranslationSidebar::removeSaved(const SavedTranslation& translation) {
    // The record may have gone and its content been saved again since: that newer record stays.
    const auto& saved = m_library.saved();
    if (std::none_of(saved.begin(), saved.end(),
                     [&](const SavedTranslation& entry) { return entry == translation; }))
        return;
    // As in unfavorite, a rebuild can run before this returns.
    m_library.remove(translation);
}

} // namespace tolvane
