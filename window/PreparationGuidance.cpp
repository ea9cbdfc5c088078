/*
 * Shows what a language pair still needs before it can be translated. Three static functions map
 * the phase to a message, a button and a footnote without touching any widget; setFields applies
 * their results to widgets the constructor built once. The footnote widget holds both a text and a
 * link, shows at most one of them, and moves as a unit between the column and the button row. Its
 * place is worked out again after each change of fields and each resize, from the current
 * visibility and the viewport's size.
 */
#include "window/PreparationGuidance.h"

#include "core/BetaGuidance.h"
#include "window/LanguageSettings.h"
#include "window/design/AccessibleState.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneLabel.h"
#include "window/design/TolvaneLinkButton.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneScrollBar.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QShortcut>
#include <QTimeZone>
#include <QVBoxLayout>

namespace tolvane {

using Kind = TranslationPhase::Kind;

QString PreparationGuidance::message(const TranslationPhase& phase, const QString& source,
                                     const QString& target) {
    switch (phase.kind()) {
    case Kind::checkingPreparation:
        return QStringLiteral("Checking language availability…");
    case Kind::preparationIncomplete:
        return QStringLiteral("Your system may still be downloading these languages.");
    case Kind::preparationFailed:
        // A failure that carries its own text shows it in place of the general advice. The same
        // test picks the button title and the footnote, so the three have to change together.
        if (!phase.text().isEmpty()) return phase.text();
        return QStringLiteral("Couldn’t prepare these languages. Try again or check language downloads in "
                              "your package manager.");
    // Reached by needsPreparation and by any phase without a case above.
    default:
        return source + QStringLiteral(" and ") + target +
               QStringLiteral(" need to be prepared before translation.");
    }
}

PreparationGuidance::ActionButton PreparationGuidance::actionButton(const TranslationPhase& phase,
                                                                    bool isQuickPanel) {
    // The phase decides whether the shortcut is offered, given which window asks; the checking
    // case ignores the answer because its button is disabled.
    const bool shortcut = phase.offersPreparation(isQuickPanel);
    switch (phase.kind()) {
    case Kind::checkingPreparation:
        return {QStringLiteral("Checking…"), false, false};
    case Kind::preparationIncomplete:
        return {QStringLiteral("Check Again"), true, shortcut};
    case Kind::preparationFailed:
        // What is left to install by hand arrives only by hand: checking for it can help, trying the
        // package manager again cannot.
        if (!phase.text().isEmpty()) return {QStringLiteral("Check Again"), true, shortcut};
        return {QStringLiteral("Try Again"), true, shortcut};
    default:
        return {QStringLiteral("Prepare Languages"), true, shortcut};
    }
}

// The order matters: the last line is the fallback, so a failure without text and an incomplete
// preparation both end at the languages link. An empty result, as for needsPreparation in the
// Quick Panel, has kind none and hides the footnote.
PreparationGuidance::Footnote PreparationGuidance::footnote(const TranslationPhase& phase,
                                                            bool isQuickPanel) {
    if (phase.kind() == Kind::checkingPreparation)
        return {Footnote::Kind::text, QStringLiteral("You can keep this window open while Tolvane checks.")};
    if (phase.kind() == Kind::needsPreparation) {
        if (isQuickPanel) return {};
        return {
            Footnote::Kind::text,
            QStringLiteral(
                "Apertium provides these on-device languages. Your system guides any required downloads.")};
    }
    if (phase.kind() == Kind::preparationFailed && !phase.text().isEmpty())
        return {Footnote::Kind::packageManagerLink, QStringLiteral("Open Package Manager")};
    return {Footnote::Kind::languagesLink, QStringLiteral("Manage Translation Languages…")};
}

namespace {

QLabel* wrappingLabel(int style, TolvanePalette::Token colour, QWidget* parent) {
    auto* label = new TolvaneLabel(style, colour, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

PreparationGuidance::PreparationGuidance(std::function<void()> prepare, QWidget* parent)
    : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // The content follows the viewport's width, so the labels wrap and the area scrolls only
    // vertically.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TolvaneScrollBar::install(*this);
    viewport()->setAutoFillBackground(false);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = m_column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    m_message = wrappingLabel(2, TolvanePalette::Token::secondaryText, content);
    column->addWidget(m_message);

    auto* row = m_row = new QHBoxLayout;
    row->setSpacing(12);
    m_button = new TolvaneActionButton(QString(), true, content);
    // `prepare` is called without a test, so it must not be empty. The lambda also drops the
    // checked flag that clicked carries.
    connect(m_button, &QAbstractButton::clicked, this, [prepare] { prepare(); });
    row->addWidget(m_button);
    m_notReady = wrappingLabel(3, TolvanePalette::Token::secondaryText, content);
    // The texts in the row take the room beside the button; the stretch after them takes it only
    // when neither is there.
    row->addWidget(m_notReady, 1);
    row->addStretch();
    column->addLayout(row);

    // The footnote: a text, or the link that Tab reaches and Space or Return follows.
    m_note = new QWidget(content);
    auto* note = new QVBoxLayout(m_note);
    note->setContentsMargins(0, 0, 0, 0);
    m_footnote = wrappingLabel(3, TolvanePalette::Token::secondaryText, m_note);
    // Keeps QLabel from guessing that a text is rich text and reading markup in it.
    m_footnote->setTextFormat(Qt::PlainText);
    note->addWidget(m_footnote);
    m_link = new TolvaneLinkButton(QString(), TolvanePalette::Token::secondaryText,
                                   TolvaneLinkButton::Underline::always, m_note);
    connect(m_link, &QAbstractButton::clicked, this, [this] {
        // Read at click time, so one connection serves both kinds of link; setFields must keep the
        // kind in step with the title.
        if (m_linkKind == Footnote::Kind::packageManagerLink)
            openLanguageSettings(this);
        else
            BetaGuidance::shared().show(GuidancePage::languages);
    });
    note->addWidget(m_link, 0, Qt::AlignLeft);
    column->addWidget(m_note);
    // Takes the spare height, so the content stays at the top when the area is taller than it.
    column->addStretch(1);

    setWidget(content);
    // The guidance lies on the panel: the scroll area must not paint the content's background.
    content->setAutoFillBackground(false);
}

void PreparationGuidance::setFields(const Fields& fields) {
    m_message->setText(message(fields.phase, fields.source, fields.target));

    const ActionButton action = actionButton(fields.phase, fields.isQuickPanel);
    m_button->setText(action.title);
    // In the Quick Panel Ctrl+Return hands the text to the main window instead.
    m_button->setShortcut(action.hasShortcut ? QKeySequence(Qt::CTRL | Qt::Key_Return) : QKeySequence());

    // Also guards the dereferences below: the optional check is read only when it holds a value.
    const bool showsCheck = fields.phase.kind() == Kind::preparationIncomplete && fields.notReady;
    m_notReady->setVisible(showsCheck);
    if (showsCheck) {
        // Formatted once, so the visible line and the one for screen readers name the same time.
        const QString time = fields.notReady->timeText(QLocale(), QTimeZone::systemTimeZone());
        m_notReady->setText(fields.notReady->statusText(time));
        AccessibleState::setName(*m_notReady, fields.notReady->spokenStatusText(time));
    }

    const Footnote note = footnote(fields.phase, fields.isQuickPanel);
    const bool isLink =
        note.kind == Footnote::Kind::languagesLink || note.kind == Footnote::Kind::packageManagerLink;
    m_note->setVisible(note.kind != Footnote::Kind::none);
    m_footnote->setVisible(note.kind == Footnote::Kind::text);
    // Emptied when unused, so the hidden label keeps no text from an earlier phase; the link's
    // title is treated the same way.
    m_footnote->setText(note.kind == Footnote::Kind::text ? note.text : QString());
    m_link->setVisible(isLink);
    m_link->setTitle(isLink ? note.text : QString());
    m_linkKind = note.kind;
    // Needs the visibilities and texts set above, since it tests the first and measures the
    // second.
    placeFootnote();
    // Last: a button that gives way while it holds the focus lets it wait on the guidance as it now
    // reads, not on a link that is about to go.
    m_button->setEnabled(action.isEnabled);
}

void PreparationGuidance::resizeEvent(QResizeEvent* event) {
    // The base class goes first, so that the scroll area has adjusted to the new size before the
    // footnote is placed.
    QScrollArea::resizeEvent(event);
    placeFootnote();
}

void PreparationGuidance::placeFootnote() {
    // Starts from the column each time. Measured from the row, the content would look short enough
    // and the outcome would depend on where the note was before.
    if (m_row->indexOf(m_note) >= 0) {
        m_row->removeWidget(m_note);
        // The message is at index 0 and the button row at 1, so the note goes in at 2, ahead of
        // the closing stretch.
        m_column->insertWidget(m_column->indexOf(m_message) + 2, m_note);
    }
    // Into the row only where the not-ready line leaves it room.
    if (!m_note->isVisibleTo(this) || m_notReady->isVisibleTo(this)) return;
    const int width = viewport()->width();
    // Both the content's own height and its layout's must fit. With a viewport 120 high, content
    // needing 140 sends the note to the row; once the viewport reaches 140, it stays in the
    // column.
    if (widget()->heightForWidth(width) <= viewport()->height() &&
        widget()->layout()->totalHeightForWidth(width) <= viewport()->height())
        return;
    // Removing it from the layout neither deletes nor hides it; the content widget still owns it.
    m_column->removeWidget(m_note);
    // Next to the hidden not-ready label and before the row's stretch; its factor of 1 gives it
    // the width beside the button.
    m_row->insertWidget(m_row->indexOf(m_notReady) + 1, m_note, 1, Qt::AlignVCenter);
}

} // namespace tolvane
