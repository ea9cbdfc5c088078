/*
 * Builds the settings window's body and keeps it in step with the values it is given. A choice in
 * the sidebar comes back as a signal to `showSection`, which retitles the header and leaves one
 * pane visible. `update` hands new values to panes, opens or closes the explainer sheet, and
 * compares with the last values to decide what to speak. Sheets form a stack in `m_sheets`, shared
 * by presenting, dismissing, placing and the scrim's painting; only the last one takes input.
 */
#include "settings/frame/SettingsContent.h"

#include "settings/blocks/AccessibleHeading.h"
#include "settings/blocks/SheetSurface.h"
#include "settings/frame/SettingsSidebar.h"
#include "settings/panes/SelectionFallbackExplainer.h"
#include "settings/panes/SettingsAboutPane.h"
#include "settings/panes/SettingsGeneralPane.h"
#include "settings/panes/SettingsLanguagesPane.h"
#include "settings/panes/SettingsSelectedTextPane.h"
#include "settings/panes/SettingsShortcutsPane.h"
#include "window/NativeWindowControls.h"
#include "window/design/TolvaneLabel.h"
#include "window/design/TolvaneScrollBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {

using Token = TolvanePalette::Token;

// Kept free above the section list for the window buttons, whose centre line at y = 26 falls
// inside it.
constexpr int topStrip = 42;
constexpr int headerHeight = 52;
constexpr int paneInset = 28;
constexpr int paneBottomInset = 24;
constexpr int aboutBottomInset = 6;

// A plain area filled with one palette colour.
class Fill final : public QWidget {
public:
    Fill(Token colour, QWidget* parent) : QWidget(parent), m_colour(colour) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), TolvanePalette::color(m_colour));
    }

private:
    // The palette role, not a colour: it is looked up at every paint.
    Token m_colour;
};

// Dims the content behind the sheets and casts their shadows.
class Scrim final : public QWidget {
public:
    // Keeps a reference to the owner's list, so each paint sees the sheets as they are then,
    // without being told of changes.
    Scrim(const QList<QPointer<QWidget>>& sheets, QWidget* parent) : QWidget(parent), m_sheets(sheets) {}

protected:
    void paintEvent(QPaintEvent*) override {
        // Sheet geometry can be used as it is: scrim and sheets share a parent, and `layoutSheets`
        // puts the scrim at that parent's origin. Destroyed and hidden sheets cast no shadow.
        QList<QRectF> plates;
        for (const QPointer<QWidget>& sheet : m_sheets)
            if (sheet && sheet->isVisible()) plates.append(QRectF(sheet->geometry()));
        QPainter painter(this);
        SheetSurface::paintDimming(painter, QRectF(rect()), plates);
    }

private:
    const QList<QPointer<QWidget>>& m_sheets;
};

} // namespace

QString SettingsContent::updatesDescription(const QString& updateSite) {
    // A new version is never installed from here: the check shows its release page.
    if (updateSite.isEmpty()) return QStringLiteral("This build of Tolvane doesn't check for updates.");
    return QStringLiteral("Checks once a day while Tolvane is open, and shows where to get a new version.");
}

// The order matters towards the end: the panes must exist before `pane` is called, and the scrim
// before `update`, which may present a sheet straight away.
SettingsContent::SettingsContent(Parts parts, const SettingsValues& initial, QWidget* parent)
    : QWidget(parent), m_commands(parts.commands) {
    setFixedSize(size);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* sidebarColumn = new Fill(Token::panel, this);
    sidebarColumn->setFixedWidth(sidebarWidth);
    auto* sidebarLayout = new QVBoxLayout(sidebarColumn);
    sidebarLayout->setContentsMargins(0, topStrip, 0, 0);
    sidebarLayout->setSpacing(0);
    m_sidebar = new SettingsSidebar(sidebarColumn);
    sidebarLayout->addWidget(m_sidebar);
    // The window buttons' row of circles sits on the line the design gives them, 19 px in.
    m_controls = new NativeWindowControls(sidebarColumn);
    // Three 16 px circles and two 5 px gaps make 58 px; half of the control's remaining width is
    // taken off, so that the first circle, not the control's edge, starts at x = 19. Vertically
    // the control is centred on 19 + 7 = 26.
    m_controls->move(19 - (NativeWindowControls::size.width() - 3 * 16 - 2 * 5) / 2, 19 + 7 - NativeWindowControls::size.height() / 2);
    // The window keeps its size: it can close and minimise, not maximise.
    m_controls->maximizeButton()->hide();
    row->addWidget(sidebarColumn);

    auto* detail = new Fill(Token::window, this);
    auto* detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(0);
    m_header = new TolvaneLabel(14, Token::primaryText, detail);
    m_header->setFixedHeight(headerHeight);
    m_header->setContentsMargins(paneInset, 15, paneInset, 0);
    m_header->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    markAsHeading(*m_header);
    detailLayout->addWidget(m_header);

    m_scroll = new QScrollArea(detail);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The detail column's colour shows through the scroll area and its pane.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    TolvaneScrollBar::install(*m_scroll);
    // The pane's own controls take the keyboard; the area scrolls to each as it gets focus.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // Made without a parent; `setWidget` below hands it to the scroll area, which then owns it.
    m_body = new QWidget;
    m_body->setAutoFillBackground(false);
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(paneInset, 0, paneInset, paneBottomInset);
    bodyLayout->setSpacing(0);

    const SettingsCommands& commands = parts.commands;
    // The sentence and the flag after the texts rest on the same test, an empty update site, so
    // they have to change together.
    m_general = new SettingsGeneralPane(commands,
                                        {QStringLiteral("Start Tolvane automatically when you log in."),
                                         updatesDescription(parts.updateSite),
                                         QStringLiteral("Auto matches your system's setting.")},
                                        !parts.updateSite.isEmpty(), m_body);
    m_shortcuts = new SettingsShortcutsPane(commands, parts.recorder,
                                            QStringLiteral("Works from any app, using text from the clipboard."), m_body);
    // `reduceMotion` is moved out of `parts` here and can't be used further down.
    m_selectedText =
        new SettingsSelectedTextPane(commands, initial.selectionFallback, std::move(parts.reduceMotion), m_body);
    m_languages = new SettingsLanguagesPane(
        commands,
        QStringLiteral("Apertium provides the on-device languages used by Tolvane; your package manager "
                       "installs them."),
        m_body);
    m_about = new SettingsAboutPane(commands, parts.updateSite, parts.supportAddress, m_body);
    m_about->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // All panes live in one layout, and hidden ones take no room, so the visible pane gets the
    // whole body. About is centred at its preferred width; the others fill the column.
    for (SettingsSection section : allSettingsSections) {
        QWidget* widget = pane(section);
        bodyLayout->addWidget(widget, 1, section == SettingsSection::about ? Qt::AlignHCenter : Qt::Alignment());
        widget->setVisible(section == SettingsSection::general);
    }
    m_scroll->setWidget(m_body);
    detailLayout->addWidget(m_scroll);
    row->addWidget(detail);

    // Created after the two columns, so it stacks above them.
    m_scrim = new Scrim(m_sheets, this);
    m_scrim->hide();

    // Reading order: the window buttons, the sections, then the pane.
    setTabOrder(m_controls->minimizeButton(), m_sidebar);
    connect(m_sidebar, &SettingsSidebar::sectionChosen, this, &SettingsContent::showSection);
    // Called directly because the sidebar selected its first row before the signal was connected,
    // and selecting that row again would emit nothing.
    showSection(SettingsSection::general);
    // `m_shown` is still empty, so errors already present in the initial values are shown but not
    // spoken.
    update(initial);
}

// Callers use the result unchecked, so a new section needs a case here as well as an entry in
// `allSettingsSections`.
QWidget* SettingsContent::pane(SettingsSection section) const {
    switch (section) {
    case SettingsSection::general:
        return m_general;
    case SettingsSection::shortcuts:
        return m_shortcuts;
    case SettingsSection::selectedText:
        return m_selectedText;
    case SettingsSection::languages:
        return m_languages;
    case SettingsSection::about:
        return m_about;
    }
    return nullptr;
}

// The sidebar's current row is the only record of the section; no copy is kept here that could
// differ.
SettingsSection SettingsContent::section() const {
    return m_sidebar->section();
}

// Goes through the sidebar, whose row change leads back to `showSection`. Asking for the section
// already selected changes no row, so `sectionChanged` isn't emitted again.
void SettingsContent::setSection(SettingsSection section) {
    m_sidebar->setSection(section);
}

void SettingsContent::showSection(SettingsSection section) {
    m_header->setText(settingsSectionTitle(section));
    for (SettingsSection each : allSettingsSections)
        pane(each)->setVisible(each == section);
    // About ends in its own footnote, which sits near the bottom edge instead of above a margin:
    // with the margin the pane is taller than its area and always scrolls.
    const QMargins margins = m_body->layout()->contentsMargins();
    // Set on every switch, so leaving About puts the 24 px margin back; entering it makes the body
    // 18 px shorter.
    m_body->layout()->setContentsMargins(margins.left(), margins.top(), margins.right(),
                                         section == SettingsSection::about ? aboutBottomInset : paneBottomInset);
    // The panes share one scroll area, which would otherwise open the new pane at the old one's
    // offset.
    m_scroll->verticalScrollBar()->setValue(0);
    emit sectionChanged(section);
}

// Can be called repeatedly with the same values: the explainer opens only if none exists, and its
// buttons merely send commands. The sheet goes away when later values no longer ask for it.
void SettingsContent::update(const SettingsValues& values) {
    m_general->update(values);
    m_shortcuts->update(values);
    m_selectedText->update(values);
    m_about->update(values);

    if (values.showsFallbackExplainer && !m_explainer) {
        m_explainer = new SelectionFallbackExplainer([this] { m_commands.openPrivacySettings(); },
                                                     [this] { m_commands.dismissFallbackExplainer(); });
        presentSheet(m_explainer);
    } else if (!values.showsFallbackExplainer && m_explainer) {
        dismissSheet(m_explainer);
        // `dismissSheet` deletes later, so the pointer would stay set for a while and keep an
        // update arriving in between from opening a new explainer.
        m_explainer.clear();
    }

    // A login error is spoken when its text changes. A shortcut error goes by the count: from 1 to
    // 2 the same text is spoken again, from 2 to 2 it stays silent.
    if (m_shown) {
        if (values.loginError != m_shown->loginError && values.loginError) m_commands.announce(*values.loginError);
        // The count, not the text, says a shortcut was refused again, so a repeat is spoken too.
        if (values.shortcutFailures != m_shown->shortcutFailures && values.shortcutError)
            m_commands.announce(*values.shortcutError);
    }
    // Stored last, since the comparisons above need the previous values.
    m_shown = values;
}

// Takes ownership of the sheet by becoming its parent. A sheet presented over another disables it
// and puts the scrim between the two.
void SettingsContent::presentSheet(QWidget* sheet) {
    sheet->setParent(this);
    sheet->setObjectName(sheetName);
    m_sheets.append(sheet);
    // A sheet that grows or shrinks (a message appears in it) is placed and fitted again.
    sheet->installEventFilter(this);
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget != m_scrim && !m_sheets.contains(widget))
            widget->setEnabled(false);
    // Earlier sheets stay in the list, disabled, until those above them are dismissed.
    for (const QPointer<QWidget>& each : m_sheets)
        if (each) each->setEnabled(each == sheet);
    m_scrim->show();
    // The scrim is raised first and the sheet after it; the other way round the scrim would cover
    // the sheet.
    m_scrim->raise();
    sheet->show();
    sheet->raise();
    layoutSheets();
    // Comes after the enabling above, because Qt ignores a focus request for a disabled widget.
    sheet->setFocus(Qt::OtherFocusReason);
}

// With null it only clears out destroyed sheets and restores whatever should be active next.
void SettingsContent::dismissSheet(QWidget* sheet) {
    m_sheets.removeAll(sheet);
    // Entries whose sheet was destroyed elsewhere have turned null; dropping them makes sure
    // `last()` below is a live sheet.
    m_sheets.removeAll(nullptr);
    if (sheet) {
        sheet->hide();
        // Deletion waits for the event loop, so a dismissal started by one of the sheet's own
        // buttons doesn't destroy that button while its click is still being handled.
        sheet->deleteLater();
    }
    // While sheets remain, the scrim stays and the content behind it stays disabled; only the
    // topmost sheet wakes up.
    if (!m_sheets.isEmpty()) {
        QWidget* top = m_sheets.last();
        top->setEnabled(true);
        top->raise();
        top->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_scrim->hide();
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget != sheet) widget->setEnabled(true);
    m_sidebar->setFocus(Qt::OtherFocusReason);
}

// Centres each sheet in the area left inside the margins and never lets it grow past that area. In
// a room 600 px wide, a 400 px sheet starts 100 px from the room's left edge.
void SettingsContent::layoutSheets() {
    m_scrim->setGeometry(rect());
    const QRect room = rect().adjusted(SheetSurface::margin, SheetSurface::margin, -SheetSurface::margin,
                                       -SheetSurface::margin);
    for (const QPointer<QWidget>& sheet : m_sheets) {
        if (!sheet) continue;
        sheet->ensurePolished();
        // Applies pending layout changes first, so that the size hint read next is current.
        if (sheet->layout()) sheet->layout()->activate();
        const QSize wanted = sheet->sizeHint().expandedTo(sheet->minimumSize());
        const int width = std::min({wanted.width(), sheet->maximumWidth(), room.width()});
        // Wrapped text gets taller as it gets narrower, so the height is worked out from the final
        // width.
        const int height = std::min(
            sheet->hasHeightForWidth() ? sheet->heightForWidth(width) : wanted.height(), room.height());
        sheet->setGeometry(room.x() + (room.width() - width) / 2, room.y() + (room.height() - height) / 2,
                           width, height);
    }
    // The shadows follow the sheets' geometry, so a moved sheet needs the scrim repainted.
    m_scrim->update();
}

// The placing is queued, so the sheet handles its own layout request first. The event itself is
// passed on, not swallowed.
bool SettingsContent::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && m_sheets.contains(qobject_cast<QWidget*>(watched)))
        QMetaObject::invokeMethod(this, &SettingsContent::layoutSheets, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void SettingsContent::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSheets();
}

// A sheet presented before the window is shown keeps the keyboard.
void SettingsContent::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // With nothing else focused the section list takes the keyboard, so arrows move at once.
    if (!window()->focusWidget() && !isShowingSheet()) m_sidebar->setFocus(Qt::OtherFocusReason);
}

} // namespace tolvane
