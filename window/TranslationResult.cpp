/*
 * Shows one page of a stack for the state of a translation. Each setFields() call stores the
 * fields, lets face() pick the page, fills and raises it, then frees text that the hidden result
 * views no longer need. Two text views serve the finished and the provisional translation and may
 * swap roles, so m_final and m_provisional name a role, not a fixed widget. Buttons, the language
 * menu and selection changes go back to the owner through the actions, and the page changes only
 * with the next setFields().
 */
#include "window/TranslationResult.h"

#include "core/TranslationLanguageCatalog.h"
#include "platform/FreedMemory.h"
#include "window/PreparationGuidance.h"
#include "window/ResultTextView.h"
#include "window/design/StyledMenu.h"
#include "window/design/SystemImage.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneLabel.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneScrollBar.h"
#include "window/design/TranslationSkeleton.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace tolvane {

namespace {

// The failure row's rounded box.
class ErrorBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(TolvanePalette::color(TolvanePalette::Token::errorBackground));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

// The failure row's icon, at the size of text style 9.
class ErrorSymbol : public QWidget {
public:
    explicit ErrorSymbol(QWidget* parent) : QWidget(parent) { setFixedSize(13, 13); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        SystemImage::paint(painter, QStringLiteral("exclamationmark.circle.fill"), QRectF(rect()),
                           TolvanePalette::color(TolvanePalette::Token::errorText));
    }
};

QLabel* styledLabel(int style, TolvanePalette::Token colour, QWidget* parent) {
    auto* label = new TolvaneLabel(style, colour, parent);
    return label;
}

} // namespace

// The first match wins, so the order of the tests matters. A failure shows even when the input is
// empty, and a finished result shows even while another translation runs. With neither a failure,
// a phase of its own nor a result, typed input gives the provisional face whether or not a
// translation is running; any other origin gives the skeleton while one runs and the pending face
// otherwise.
TranslationResult::Face TranslationResult::face(const Fields& fields) {
    if (fields.phase.kind() == TranslationPhase::Kind::failure) return Face::failure;
    if (fields.isEmpty) return Face::heading;
    if (fields.phase.isPreparing()) return Face::guidance;
    if (fields.phase.kind() == TranslationPhase::Kind::unsupported) return Face::unsupported;
    if (fields.result) return Face::result;
    if (fields.inputOrigin == TranslationInputOrigin::typing) return Face::provisional;
    if (fields.isTranslating) return Face::skeleton;
    return Face::pending;
}

TranslationResult::TranslationResult(Actions actions, TranslationLanguageCatalog& catalog, QWidget* parent)
    : QStackedWidget(parent), m_actions(std::move(actions)), m_catalog(catalog) {
    m_failureRow = makeFailureRow();
    m_heading = styledLabel(8, TolvanePalette::Token::resultPlaceholderText, this);
    m_heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_guidance = new PreparationGuidance([this] { m_actions.translate(); }, this);
    m_unsupportedNotice = makeUnsupportedNotice();
    m_final = new ResultTextView(this);
    m_provisional = new ResultTextView(this);
    m_skeleton = new TranslationSkeleton(QString(), this);
    // Both views share one handler because either may be the one on show after their roles swap.
    for (auto* text : {m_final, m_provisional})
        connect(text, &ResultTextView::selectionPresenceChanged, this,
                [this](bool hasSelection) { m_actions.selectionChanged(hasSelection); });
    for (QWidget* page : {m_failureRow, static_cast<QWidget*>(m_heading), static_cast<QWidget*>(m_guidance),
                          m_unsupportedNotice, static_cast<QWidget*>(m_final),
                          static_cast<QWidget*>(m_provisional), static_cast<QWidget*>(m_skeleton)})
        addWidget(page);
}

QWidget* TranslationResult::makeFailureRow() {
    auto* page = new QWidget(this);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* box = new ErrorBox(page);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(new ErrorSymbol(box), 0, Qt::AlignVCenter);
    m_failureMessage = styledLabel(13, TolvanePalette::Token::errorText, box);
    m_failureMessage->setWordWrap(true);
    row->addWidget(m_failureMessage, 1);
    auto* retry = new TolvaneActionButton(QStringLiteral("Try Again"), false, box);
    connect(retry, &QAbstractButton::clicked, this, [this] { m_actions.translate(); });
    row->addWidget(retry, 0, Qt::AlignVCenter);
    pageLayout->addWidget(box);
    // The stretch takes the spare height, so the box stays at the top at its natural size.
    pageLayout->addStretch(1);
    return page;
}

QWidget* TranslationResult::makeUnsupportedNotice() {
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    TolvaneScrollBar::install(*scroll);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent: setWidget() below hands it to the scroll area, which then owns it.
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_unsupportedMessage = styledLabel(2, TolvanePalette::Token::sectionText, content);
    m_unsupportedMessage->setWordWrap(true);
    m_unsupportedMessage->setText(QString::fromUtf8(unsupportedMessage));
    column->addWidget(m_unsupportedMessage);
    // The pair and the menu share a line, so the notice fits the result area of either window.
    auto* pairRow = new QHBoxLayout;
    pairRow->setSpacing(12);
    m_unsupportedPair = styledLabel(3, TolvanePalette::Token::placeholderText, content);
    pairRow->addWidget(m_unsupportedPair);
    m_otherTargets = new TolvaneActionButton(QStringLiteral("Choose Another Language"), false, content);
    m_otherTargets->setAccessibleName(QStringLiteral("Choose another target language"));
    connect(m_otherTargets, &QAbstractButton::clicked, this, [this] {
        // Built afresh on every click, so it lists the languages for the fields of that moment.
        // popup() returns at once, which is why the menu has to delete itself when it closes.
        auto* menu = new StyledMenu(m_otherTargets);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        fillOtherTargets(*menu);
        menu->popup(m_otherTargets->mapToGlobal(QPoint(0, m_otherTargets->height())));
    });
    pairRow->addWidget(m_otherTargets);
    pairRow->addStretch(1);
    column->addLayout(pairRow);
    column->addStretch(1);
    scroll->setWidget(content);
    // Needed a second time because QScrollArea::setWidget() turns the background fill on, which
    // would paint over the panel behind the notice.
    content->setAutoFillBackground(false);
    return scroll;
}

// Leaves out both languages of the current pair and whatever shares the source's language code, so
// an English source offers no other variety of English. Varieties of the target's language stay in
// the list. Each action captures its language by value, since it is triggered long after the loop
// has ended.
void TranslationResult::fillOtherTargets(QMenu& menu) {
    for (const auto& language : m_catalog.supported()) {
        if (language == m_fields.targetLanguage || language == m_fields.sourceLanguage) continue;
        // A variety of the source's own language would translate nothing.
        if (language.languageCode() == m_fields.sourceLanguage.languageCode()) continue;
        connect(menu.addAction(language.englishName()), &QAction::triggered, this,
                [this, language] { m_actions.chooseTarget(language); });
    }
}

void TranslationResult::setFields(const Fields& fields) {
    const Face previous = m_face;
    // Read before the switch below, which may replace the texts; the end of the method compares it
    // with what the views hold then.
    const bool heldLargeText = m_final->holdsLargeText() || m_provisional->holdsLargeText();
    // Stored before anything is shown, because releaseHiddenResults() and the language menu read
    // m_fields rather than the argument.
    m_fields = fields;
    m_face = face(fields);
    switch (m_face) {
    case Face::failure:
        m_failureMessage->setText(fields.phase.text());
        setCurrentWidget(m_failureRow);
        break;
    case Face::heading:
        m_heading->setText(fields.targetLanguage.translationHeading());
        setCurrentWidget(m_heading);
        break;
    case Face::guidance:
        m_guidance->setFields({fields.phase, fields.sourceLanguage.englishName(),
                               fields.targetLanguage.englishName(), fields.isQuickPanel,
                               fields.notReadyCheck});
        setCurrentWidget(m_guidance);
        break;
    case Face::unsupported:
        m_unsupportedPair->setText(fields.sourceLanguage.englishName() + QStringLiteral(" → ") +
                                   fields.targetLanguage.englishName());
        setCurrentWidget(m_unsupportedNotice);
        break;
    case Face::result:
        // Has to come before render(), so that the view already holding this text is the one
        // rendered and raised. face() returns this face only when `result` is set, so it can be
        // dereferenced here.
        takeTurn(m_final, m_provisional, fields.result->result);
        m_final->render(fields.result->result, false, false);
        setCurrentWidget(m_final);
        break;
    case Face::provisional:
        // When typing follows a finished translation, the retained text is usually in m_final. The
        // roles then swap and the same widget stays on show in its provisional role. Without a
        // retained translation there is nothing to look for and the view is rendered empty.
        if (fields.retainedResult) takeTurn(m_provisional, m_final, fields.retainedResult->result);
        m_provisional->render(fields.retainedResult ? fields.retainedResult->result : QString(), true,
                              fields.isTranslating);
        setCurrentWidget(m_provisional);
        break;
    case Face::skeleton:
        // Every new skeleton waits afresh before it starts to pulse.
        if (previous != Face::skeleton) {
            // Replaced only on entering this face; further calls while it lasts keep the running
            // skeleton and the source text it was built with. The new one goes in at the old one's
            // index, so the old one must still be in the stack when indexOf() runs. Pointers taken
            // earlier from skeleton() or restingPlace() end here.
            auto* fresh = new TranslationSkeleton(fields.sourceText, this);
            insertWidget(indexOf(m_skeleton), fresh);
            removeWidget(m_skeleton);
            delete m_skeleton;
            m_skeleton = fresh;
        }
        setCurrentWidget(m_skeleton);
        break;
    case Face::pending:
        // Pending has no page of its own: it borrows the provisional view with an empty text.
        m_provisional->render(QString(), true, false);
        setCurrentWidget(m_provisional);
        break;
    }
    // Runs after the page is raised, since it spares whatever currentWidget() returns.
    releaseHiddenResults();
    // Once a large text has left both views, the memory its layout took goes back to the system.
    if (heldLargeText && !m_final->holdsLargeText() && !m_provisional->holdsLargeText())
        returnFreedMemorySoon();
}

// Follows the current roles of the two text views, so the answer should be asked for again after
// each setFields().
QWidget* TranslationResult::restingPlace() const {
    switch (m_face) {
    case Face::failure:
        return m_failureMessage;
    case Face::heading:
        return m_heading;
    case Face::guidance:
        return m_guidance->messageLabel();
    case Face::unsupported:
        return m_unsupportedMessage;
    case Face::result:
        return m_final;
    case Face::provisional:
    case Face::pending:
        return m_provisional;
    case Face::skeleton:
        return m_skeleton;
    }
    return nullptr;
}

// The pointers come in by reference, so the swap changes the members themselves. Nothing happens
// when `shown` already holds the text, or when neither view does; the render() that follows then
// deals with the view as it is.
void TranslationResult::takeTurn(ResultTextView*& shown, ResultTextView*& other, const QString& text) {
    if (!shown->holds(text) && other->holds(text)) std::swap(shown, other);
}

void TranslationResult::releaseHiddenResults() {
    // A text neither view shows any more would only hold memory: a megabyte of text is tens of
    // megabytes of layout.
    const QString* onShow = nullptr;
    // Points into m_fields, so it stays valid for the loop below. On the other faces it stays
    // null, and every result view that is not the current page is released.
    if (m_face == Face::result) onShow = &m_fields.result->result;
    if (m_face == Face::provisional && m_fields.retainedResult) onShow = &m_fields.retainedResult->result;
    for (ResultTextView* view : {m_final, m_provisional}) {
        if (view != currentWidget() && !(onShow && view->holds(*onShow))) view->release();
    }
}

} // namespace tolvane
