/*
 * Drives the guidance window's pages from a small state: the mode, the flow's page and two
 * language-help flags. Buttons and keys run an action that hands move a change to that state; move
 * compares the body before and after, builds a new page if they differ, refreshes the footer,
 * focuses the headline and, where asked, speaks the position. After a click the old page stays for
 * up to 750 ms beside the new one until a clock callback releases it; otherwise it goes at once.
 * The shortcut recorder passes between the pages and the view, which keeps it hidden while no page
 * holds it.
 */
#include "onboarding/welcome/WelcomeView.h"

#include "onboarding/pages/WelcomePageView.h"
#include "onboarding/welcome/WelcomeProgress.h"
#include "window/ShortcutSpeech.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneMotion.h"
#include "window/design/TolvanePalette.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The same width on both sides keeps the dots centred whatever the buttons say: 640 - 2 × 40 - 2 ×
// 180 leaves 200, and the 110 of the dots sits in it with 45 on each side.
constexpr int footerButtonAreaWidth = 180;
constexpr int footerInset = 40;

// Setting the effect to null deletes it, so a page at full opacity paints directly again; during a
// fade the page owns one effect that the frames reuse.
void setPageOpacity(QWidget* page, qreal opacity) {
    if (opacity >= 1) {
        page->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(page->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(page);
        page->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

} // namespace

WelcomeView::WelcomeView(WelcomeMode mode, WelcomeValues values, WelcomeCommands commands, bool settlesMark,
                         QWidget* recorder, Clock& clock, QWidget* parent)
    : QWidget(parent), m_mode(mode), m_values(std::move(values)), m_commands(std::move(commands)),
      m_settlesMark(settlesMark), m_recorder(recorder), m_clock(clock), m_pageArea(new QWidget(this)) {
    setFixedSize(fixedSize);
    // The focus starts on the page's headline: Return and Ctrl+[ reach the footer's actions from the
    // page's texts, which Tab walks in reading order with the controls.
    setFocusPolicy(Qt::NoFocus);
    if (m_recorder) {
        // Parked hidden under the view until a page takes it in; releasePage puts it back here.
        m_recorder->hide();
        m_recorder->setParent(this);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pageArea->setFixedSize(pageAreaSize);
    layout->addWidget(m_pageArea);
    layout->addWidget(makeFooter());

    m_transition.setStartValue(0.0);
    m_transition.setEndValue(1.0);
    m_transition.setDuration(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(retireDelay).count()));
    connect(&m_transition, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { animatePages(value.toDouble()); });

    TolvaneMotion::followReduceMotion(this, [this](bool reduce) { setReduceMotion(reduce); });
    connect(&CurrentAppearance::instance(), &CurrentAppearance::changed, this, qOverload<>(&QWidget::update));

    // Needs the footer built above: updateFooter and orderTabStops use its buttons, and the tab
    // order also needs this page.
    m_currentPage = makePage(currentBody());
    m_currentPage->show();
    updateFooter();
    orderTabStops();
}

WelcomeView::~WelcomeView() {
    if (m_disarmRetire) m_disarmRetire();
}

bool WelcomeView::isShowingLanguageHelp() const {
    return m_mode == WelcomeMode::languageHelp && !m_leftLanguageHelp;
}

WelcomeBody WelcomeView::currentBody() const {
    if (isShowingLanguageHelp() || m_languageHelpDetour) return WelcomeBody::languageHelp();
    if (m_mode == WelcomeMode::whatsNew) return WelcomeBody::of(WelcomePage::translateAndReplace);
    return WelcomeBody::of(m_flow.page);
}

bool WelcomeView::showsProgress() const {
    return !isShowingLanguageHelp() && m_mode != WelcomeMode::whatsNew;
}

// In what's-new mode the flow stays on the welcome page, because the primary button finishes and
// there is no leading action to move it, so the button stays hidden there.
WelcomeView::LeadingAction WelcomeView::leadingAction() const {
    if (isShowingLanguageHelp()) return LeadingAction::leaveLanguageHelp;
    if (m_flow.page == WelcomePage::welcome)
        return m_mode == WelcomeMode::whatsNew ? LeadingAction::none : LeadingAction::setUp;
    return LeadingAction::back;
}

void WelcomeView::setValues(const WelcomeValues& values) {
    const bool failed = values.shortcutFailures != m_values.shortcutFailures;
    m_values = values;
    if (m_currentPage) m_currentPage->setValues(values);
    if (m_outgoingPage) m_outgoingPage->setValues(values);
    if (failed && values.shortcutError && m_commands.announce) m_commands.announce(*values.shortcutError);
}

void WelcomeView::setReduceMotion(bool reduce) {
    // move reads the flag when a change begins: a slide already running keeps its distance, and
    // later clicks still fade without sliding.
    m_reduceMotion = reduce;
}

void WelcomeView::runLeadingAction() {
    switch (leadingAction()) {
    case LeadingAction::none: return;
    case LeadingAction::leaveLanguageHelp: leaveLanguageHelp(); return;
    case LeadingAction::setUp: setUp(); return;
    case LeadingAction::back: back(); return;
    }
}

void WelcomeView::runPrimaryAction() {
    if (isShowingLanguageHelp() || m_mode == WelcomeMode::whatsNew) {
        m_commands.finish(false);
    } else if (finishesGuide(m_flow.page)) {
        m_commands.finish(true);
    } else {
        continueGuide();
    }
}

void WelcomeView::setUp() {
    move(true, true, true, [this] { m_flow.advance(); });
}

void WelcomeView::continueGuide() {
    // One step does both: from a help detour opened on the languages page, Continue goes straight
    // to tryIt and not back to languages.
    move(true, true, true, [this] {
        m_languageHelpDetour = false;
        m_flow.advance();
    });
}

void WelcomeView::back() {
    move(false, true, true, [this] {
        if (m_languageHelpDetour)
            m_languageHelpDetour = false;
        else
            m_flow.goBack();
    });
}

void WelcomeView::openLanguageHelpDetour() {
    // Not announced, because the flow's page is unchanged and the position would be the same as
    // before.
    move(true, true, false, [this] { m_languageHelpDetour = true; });
}

void WelcomeView::leaveLanguageHelp() {
    // The mode stays languageHelp; m_leftLanguageHelp is what turns the view into a guide, from
    // its first page. didSwitchToGuide runs only after the new page is in place.
    move(true, false, true, [this] {
        m_leftLanguageHelp = true;
        m_flow = WelcomeFlow{};
    });
    if (m_commands.didSwitchToGuide) m_commands.didSwitchToGuide();
}

void WelcomeView::move(bool forward, bool slide, bool announce, const std::function<void()>& change) {
    // Read before change() runs: comparing it with the body afterwards tells whether a new page is
    // needed, for instance none when advance finds no next page.
    const WelcomeBody previous = currentBody();
    m_animatesChange = m_commands.isPointerEvent && m_commands.isPointerEvent();
    // A click forward gives 704, a click back -704, a key or reduced motion 0. As 704 is more than
    // the page width of 640, the new page starts fully outside, with a gap of 64 between the two.
    const int shift = slide && m_animatesChange && !m_reduceMotion ? slideDistance : 0;
    m_enterShift = forward ? shift : -shift;
    m_outgoing = m_animatesChange ? std::optional(previous) : std::nullopt;
    change();
    const WelcomeBody current = currentBody();
    // Must come before replacePages, since makePage reads it: a welcome page reached by moving
    // shows the mark at rest, and only one built in the constructor may settle.
    if (current == WelcomeBody::of(WelcomePage::welcome)) m_settleSpent = true;
    if (m_outgoing == current) m_outgoing.reset();

    replacePages(!(current == previous));
    updateFooter();
    if (m_currentPage) m_currentPage->headline()->setFocus(Qt::OtherFocusReason);
    if (announce && m_commands.announce) m_commands.announce(WelcomeFlow::spokenPosition(m_flow.page));
}

WelcomePageView* WelcomeView::makePage(const WelcomeBody& body) {
    WelcomePageInputs inputs;
    inputs.values = m_values;
    inputs.commands = m_commands;
    inputs.settlesMark = m_settlesMark && !m_settleSpent;
    inputs.isWhatsNew = m_mode == WelcomeMode::whatsNew;
    inputs.recorder = m_recorder;
    inputs.openLanguageHelp = [this] { openLanguageHelpDetour(); };
    inputs.clock = &m_clock;
    WelcomePageView* page = makeWelcomePage(body, inputs, m_pageArea);
    page->setGeometry(QRect(QPoint(), pageAreaSize));
    if (m_recorder && page->isAncestorOf(m_recorder)) m_recorder->show();
    return page;
}

void WelcomeView::replacePages(bool bodyChanged) {
    m_transition.stop();
    // A retirement left over from an earlier click would remove the wrong page: with a second
    // click after 300 ms it would fire 450 ms into the new transition.
    if (m_disarmRetire) std::exchange(m_disarmRetire, nullptr)();
    // A page still fading out from an earlier change leaves at once.
    releasePage(std::exchange(m_outgoingPage, nullptr));
    if (bodyChanged) {
        // The page released above has handed back the recorder, so Back clicked during the fade
        // away from the shortcut page can give it to the new shortcut page.
        WelcomePageView* previous = std::exchange(m_currentPage, makePage(currentBody()));
        if (m_outgoing) {
            m_outgoingPage = previous;
            m_outgoingPage->setEnabled(false);
        } else {
            releasePage(previous);
        }
        m_currentPage->show();
        m_currentPage->raise();
        orderTabStops();
    }
    if (m_animatesChange && m_outgoingPage) {
        animatePages(0);
        m_transition.start();
    } else {
        animatePages(1);
    }
    retireOutgoing();
}

void WelcomeView::orderTabStops() {
    // A page is built after the footer and lays its texts out top to bottom, the left column first:
    // in the order it made them.
    QList<QWidget*> chain{m_currentPage->headline()};
    for (QWidget* widget : m_currentPage->findChildren<QWidget*>())
        if ((widget->focusPolicy() & Qt::TabFocus) && !chain.contains(widget)) chain << widget;
    chain << m_leading << m_primary;
    for (qsizetype index = 0; index + 1 < chain.size(); ++index) QWidget::setTabOrder(chain[index], chain[index + 1]);
}

void WelcomeView::animatePages(qreal progress) {
    // The transition lasts 750 ms, so progress × 0.75 is the time in seconds. At the end 1 is used
    // outright, which lands the page exactly at 0 and drops its effect.
    const qreal eased = progress >= 1 ? 1.0 : TolvaneMotion::pageSpring.value(progress * 0.75);
    const int incoming = static_cast<int>(std::lround(m_enterShift * (1 - eased)));
    if (m_currentPage) {
        m_currentPage->move(m_animatesChange ? incoming : 0, 0);
        setPageOpacity(m_currentPage, m_animatesChange ? eased : 1);
    }
    if (m_outgoingPage) {
        // Both pages keep 704 between them in a slide forward: with eased at 0.25 the incoming
        // page is at 528 and this one at -176.
        m_outgoingPage->move(static_cast<int>(std::lround(-m_enterShift * eased)), 0);
        setPageOpacity(m_outgoingPage, 1 - eased);
    }
}

void WelcomeView::retireOutgoing() {
    if (!m_outgoing) return;
    m_disarmRetire = m_clock.schedule(m_clock.now() + retireDelay, [this] {
        m_disarmRetire = nullptr;
        m_outgoing.reset();
        releasePage(std::exchange(m_outgoingPage, nullptr));
    });
}

void WelcomeView::releasePage(WelcomePageView* page) {
    if (!page) return;
    // The recorder belongs to the host: take it back before the page that shows it goes.
    if (m_recorder && page->isAncestorOf(m_recorder)) {
        m_recorder->hide();
        m_recorder->setParent(this);
    }
    page->hide();
    // The page may be the one whose button is being handled right now.
    page->deleteLater();
}

QWidget* WelcomeView::makeFooter() {
    auto* footer = new QWidget(this);
    footer->setFixedSize(fixedSize.width(), footerHeight);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(footerInset, 0, footerInset, 0);
    row->setSpacing(0);

    auto* leadingArea = new QWidget(footer);
    leadingArea->setFixedWidth(footerButtonAreaWidth);
    auto* leadingRow = new QHBoxLayout(leadingArea);
    leadingRow->setContentsMargins(0, 0, 0, 0);
    m_leading = new TolvaneActionButton(QString(), false, leadingArea);
    leadingRow->addWidget(m_leading, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_leading, &QAbstractButton::clicked, this, [this] { runLeadingAction(); });

    m_progress = new WelcomeProgress(footer);

    auto* primaryArea = new QWidget(footer);
    primaryArea->setFixedWidth(footerButtonAreaWidth);
    auto* primaryRow = new QHBoxLayout(primaryArea);
    primaryRow->setContentsMargins(0, 0, 0, 0);
    m_primary = new TolvaneActionButton(QString(), true, primaryArea);
    primaryRow->addWidget(m_primary, 0, Qt::AlignRight | Qt::AlignVCenter);
    connect(m_primary, &QAbstractButton::clicked, this, [this] { runPrimaryAction(); });

    row->addWidget(leadingArea, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_progress, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(primaryArea, 0, Qt::AlignVCenter);
    return footer;
}

void WelcomeView::updateFooter() {
    switch (leadingAction()) {
    case LeadingAction::none: m_leading->setText(QString()); break;
    case LeadingAction::leaveLanguageHelp: m_leading->setText(QStringLiteral("How to Use Tolvane")); break;
    case LeadingAction::setUp: m_leading->setText(QStringLiteral("Set Up Tolvane…")); break;
    case LeadingAction::back: m_leading->setText(QStringLiteral("Back")); break;
    }
    m_leading->setVisible(leadingAction() != LeadingAction::none);
    m_leading->setAccessibleDescription(
        leadingAction() == LeadingAction::back ? ShortcutSpeech::spokenLabel(QStringLiteral("Ctrl+[")) : QString());
    m_leading->updateGeometry();

    m_progress->setVisible(showsProgress());
    // During a detour this keeps the dots on the page the user came from.
    m_progress->setPage(m_flow.page);

    // These cases mirror runPrimaryAction in the same order, so that the label names what a press
    // does.
    if (isShowingLanguageHelp() || m_mode == WelcomeMode::whatsNew)
        m_primary->setText(QStringLiteral("Done"));
    else if (finishesGuide(m_flow.page))
        m_primary->setText(QStringLiteral("Start Translating"));
    else
        m_primary->setText(QStringLiteral("Continue"));
    m_primary->setAccessibleDescription(QStringLiteral("Return"));
    m_primary->updateGeometry();
}

void WelcomeView::keyPressEvent(QKeyEvent* event) {
    // Enter on the number pad carries KeypadModifier, so it is masked out; Shift+Return still
    // isn't plain and goes to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        runPrimaryAction();
        return;
    }
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_BracketLeft) {
        // The key is consumed in either case, but it only goes back; it does not leave the
        // language help or start the set-up.
        if (leadingAction() == LeadingAction::back) back();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A spontaneous show comes from the window system, such as restoring a minimised window, and
// leaves the focus where the user had it.
void WelcomeView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each showing starts on the page's headline, so a screen reader starts reading there. The
    // headline takes the focus itself: as the view's focus proxy it would make the view and the
    // window around it say they are focused too, and a screen reader would read the window.
    if (!event->spontaneous() && m_currentPage) m_currentPage->headline()->setFocus(Qt::OtherFocusReason);
}

void WelcomeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), TolvanePalette::color(TolvanePalette::Token::window));
    // The line takes the first row of the footer, y = 384 of 440.
    painter.fillRect(QRect(0, pageAreaSize.height(), width(), 1),
                     TolvanePalette::color(TolvanePalette::Token::borderSubtle));
}

} // namespace tolvane
