#include "window/PreparationGuidance.h"

#include "core/BetaGuidance.h"
#include "window/design/AccessibleState.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneLabel.h"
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
        return QStringLiteral("Couldn’t prepare these languages. Try again or check language downloads in "
                              "your package manager.");
    default:
        return source + QStringLiteral(" and ") + target +
               QStringLiteral(" need to be prepared before translation.");
    }
}

PreparationGuidance::ActionButton PreparationGuidance::actionButton(const TranslationPhase& phase,
                                                                    bool isQuickPanel) {
    const bool shortcut = phase.offersPreparation(isQuickPanel);
    switch (phase.kind()) {
    case Kind::checkingPreparation:
        return {QStringLiteral("Checking…"), false, false};
    case Kind::preparationIncomplete:
        return {QStringLiteral("Check Again"), true, shortcut};
    case Kind::preparationFailed:
        return {QStringLiteral("Try Again"), true, shortcut};
    default:
        return {QStringLiteral("Prepare Languages"), true, shortcut};
    }
}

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
    connect(m_button, &QAbstractButton::clicked, this, [prepare] { prepare(); });
    row->addWidget(m_button);
    m_notReady = wrappingLabel(3, TolvanePalette::Token::secondaryText, content);
    row->addWidget(m_notReady);
    row->addStretch(1);
    column->addLayout(row);

    m_footnote = wrappingLabel(3, TolvanePalette::Token::secondaryText, content);
    m_footnote->setTextFormat(Qt::RichText);
    // The link is a focus stop of its own; Return follows it.
    m_footnote->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_footnote->setFocusPolicy(Qt::TabFocus);
    connect(m_footnote, &QLabel::linkActivated, this,
            [] { BetaGuidance::shared().show(GuidancePage::languages); });
    column->addWidget(m_footnote);
    column->addStretch(1);

    setWidget(content);
    // The guidance lies on the panel: the scroll area must not paint the content's background.
    content->setAutoFillBackground(false);
}

void PreparationGuidance::setFields(const Fields& fields) {
    m_message->setText(message(fields.phase, fields.source, fields.target));

    const ActionButton action = actionButton(fields.phase, fields.isQuickPanel);
    m_button->setText(action.title);
    m_button->setEnabled(action.isEnabled);
    // In the Quick Panel Ctrl+Return hands the text to the main window instead.
    m_button->setShortcut(action.hasShortcut ? QKeySequence(Qt::CTRL | Qt::Key_Return) : QKeySequence());

    const bool showsCheck = fields.phase.kind() == Kind::preparationIncomplete && fields.notReady;
    m_notReady->setVisible(showsCheck);
    if (showsCheck) {
        const QString time = fields.notReady->timeText(QLocale(), QTimeZone::systemTimeZone());
        m_notReady->setText(fields.notReady->statusText(time));
        AccessibleState::setName(*m_notReady, fields.notReady->spokenStatusText(time));
    }

    const Footnote note = footnote(fields.phase, fields.isQuickPanel);
    m_footnote->setVisible(note.kind != Footnote::Kind::none);
    if (note.kind == Footnote::Kind::languagesLink)
        m_footnote->setText(
            QStringLiteral("<a href=\"languages\" style=\"color: %1; text-decoration: underline\">%2</a>")
                .arg(TolvanePalette::color(TolvanePalette::Token::secondaryText).name(QColor::HexArgb),
                     note.text.toHtmlEscaped()));
    else
        m_footnote->setText(note.text.toHtmlEscaped());
    m_footnote->setFocusPolicy(note.kind == Footnote::Kind::languagesLink ? Qt::TabFocus : Qt::NoFocus);
    placeFootnote();
}

void PreparationGuidance::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    placeFootnote();
}

void PreparationGuidance::placeFootnote() {
    const bool inRow = m_row->indexOf(m_footnote) >= 0;
    if (inRow) {
        m_row->removeWidget(m_footnote);
        m_column->insertWidget(m_column->indexOf(m_message) + 2, m_footnote);
    }
    // Only a link shares the row, and only where the not-ready line leaves it room.
    if (!m_footnote->isVisibleTo(this) || m_notReady->isVisibleTo(this)) return;
    const int width = viewport()->width();
    if (widget()->heightForWidth(width) <= viewport()->height() &&
        widget()->layout()->totalHeightForWidth(width) <= viewport()->height())
        return;
    m_column->removeWidget(m_footnote);
    m_row->insertWidget(m_row->indexOf(m_notReady) + 1, m_footnote, 0, Qt::AlignVCenter);
}

} // namespace tolvane
