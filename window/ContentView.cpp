#include "window/ContentView.h"

#include "core/BetaGuidance.h"
#include "core/TranslationLanguageCatalog.h"
#include "core/UnicodeText.h"
#include "window/AppSettingsActions.h"
#include "window/LanguagePicker.h"
#include "window/NativeWindowControls.h"
#include "window/PanelKeyMonitor.h"
#include "window/QuickPanelHandoffShortcut.h"
#include "window/ResultTextView.h"
#include "window/SourceTranslationSection.h"
#include "window/TargetTranslationSection.h"
#include "window/TranslationDivider.h"
#include "window/TranslationHeader.h"
#include "window/TranslationPanel.h"
#include "window/TranslationResult.h"
#include "window/design/AccessibleState.h"
#include "window/design/HoverIconButton.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/TolvanePalette.h"
#include "window/sidebar/TranslationSidebar.h"
#include "window/sidebar/TranslationSidebarColumn.h"

#include "window/TranslationFocusOrder.h"
#include "window/TranslationSourceEditor.h"
#include "window/TranslationTextView.h"
#include "window/TranslationViewText.h"
#include "window/WindowCopyShortcut.h"

#include <QApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

namespace tolvane {

namespace {

constexpr int padding = 12;
constexpr int controlsSpacing = 16;

} // namespace

ContentView::ContentView(std::unique_ptr<TranslationViewModel> model, TranslationLanguageCatalog& catalog,
                         LanguageMenuPresenter languageMenus, QWidget* parent)
    : QWidget(parent), m_model(std::move(model)), m_catalog(catalog),
      m_languageMenus(std::move(languageMenus)) {
    TranslationViewModel& flow = *m_model;

    m_header = new TranslationHeader(
        isQuickPanel(), [this] { m_model->toggleFavorite(); },
        [this] {
            // Only the Quick Panel has the gear; the settings open on its screen.
            QWidget* panel = window();
            AppSettingsActions::shared().show(panel->isVisible() ? panel->screen() : nullptr);
        },
        this);

    m_source = new SourceTranslationSection(catalog, this);
    m_source->picker()->directionChosen = [&flow](const TranslationDirection& direction) {
        flow.applyDirection(direction);
    };
    TranslationSourceEditor* editor = m_source->editor();
    connect(editor, &TranslationSourceEditor::edited, this,
            [&flow](const QString& text, TranslationInputOrigin origin, bool composing) {
                flow.editSource(text, origin, composing);
            });
    connect(editor, &TranslationSourceEditor::selectionPresenceChanged, this,
            [&flow](bool hasSelection) { flow.sourceSelectionChanged(hasSelection); });
    connect(editor, &TranslationSourceEditor::focusChanged, this,
            [&flow](bool focused) { flow.setSourceFocused(focused); });

    m_target = new TargetTranslationSection(
        {
            [&flow] { flow.retryTranslation(); },
            [&flow] { flow.toggleSaved(); },
            [&flow] { flow.copyResult(); },
            [&flow] { flow.replaceWithResult(); },
            [&flow] { flow.copyFullTranslation(); },
            [&flow](bool hasSelection) { flow.resultSelectionChanged(hasSelection); },
            [&flow](const TranslationDirection& direction) { flow.applyDirection(direction); },
            [this] { showGuidance(GuidancePage::getStarted); },
        },
        catalog, this);
    m_divider = new TranslationDivider([&flow] { flow.swapAndAnnounce(); }, this);
    m_panel = new TranslationPanel(!isQuickPanel(), m_source, m_target, m_divider, this);

    if (!isQuickPanel()) {
        m_sidebarColumn = new TranslationSidebarColumn(
            new TranslationSidebar(
                flow.library(), TranslationSidebar::ViewState::of(flow, flow.library()),
                [&flow](const TranslationDirection& pair) { flow.selectDirection(pair); },
                [&flow](const SavedTranslation& saved) { flow.selectSavedTranslation(saved); }),
            this);
        // The main column moves along while the sidebar slides.
        connect(m_sidebarColumn, &TranslationSidebarColumn::widthChanged, this, &ContentView::layOut);
        m_sidebarToggle =
            new HoverIconButton(QStringLiteral("sidebar.left"), QStringLiteral("Show sidebar"), this);
        m_sidebarToggle->setBaseBackground(true);
        AccessibleState::declare(*m_sidebarToggle, AccessibleState::Kind::disclosure);
        connect(m_sidebarToggle, &QAbstractButton::clicked, this, &ContentView::toggleSidebarAnimated);
    }
    m_windowControls = new NativeWindowControls(this);
    // A window that hides some of its buttons (the Quick Panel) narrows the box: lay out again.
    connect(m_windowControls, &NativeWindowControls::resized, this, &ContentView::layOut);

    auto* copyShortcut = new WindowCopyShortcut(this, flow.clipboard());
    connect(copyShortcut, &WindowCopyShortcut::selectionCopied, this, [&flow] { flow.selectionCopied(); });
    connect(copyShortcut, &WindowCopyShortcut::selectionFailed, this,
            [&flow] { flow.selectionCopyFailed(); });
    connect(copyShortcut, &WindowCopyShortcut::copyWholeResult, this,
            [&flow] { flow.copyFullTranslation(); });

    // The library's message shows in the status line whenever it changes, whoever changed it.
    m_libraryMessage = flow.library().errorMessage();
    for (const auto signal :
         {&TranslationLibrary::lastErrorChanged, &TranslationLibrary::savedLoadErrorChanged,
          &TranslationLibrary::favoritesLoadErrorChanged})
        connect(&flow.library(), signal, this, [this] {
            const auto message = m_model->library().errorMessage();
            if (message != m_libraryMessage)
                m_model->libraryMessageChanged(std::exchange(m_libraryMessage, message), message);
            // The standing failures in the status line follow every change, shown message or not.
            refresh();
        });
    // On the next turn: a change this view made itself is shown together with the view's own
    // reaction to it (a save with its feedback), not half-done from inside the library's write.
    connect(&flow.library(), &TranslationLibrary::favoritesChanged, this, &ContentView::refresh,
            Qt::QueuedConnection);
    connect(&flow.library(), &TranslationLibrary::savedChanged, this, &ContentView::refresh,
            Qt::QueuedConnection);

    installKeyCommands();
    // The shortcut may have changed in the settings: read it again whenever a window of the
    // application becomes active.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window) m_model->refreshConfiguredShortcut();
    });
    connect(m_model.get(), &TranslationViewModel::changed, this, &ContentView::refresh);
    refresh();
}

ContentView::~ContentView() = default;

void ContentView::installKeyCommands() {
    new PanelKeyMonitor(
        this, [this] { return m_model->isComposing(); },
        [this](PanelKeyCommand command) { perform(command); });
    if (isQuickPanel()) {
        new QuickPanelHandoffShortcut(this, [this] { m_model->openInMainWindow(); });
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(escape, &QShortcut::activated, this, [this] { m_model->cancelReplaceAndClose(); });
    }
}

std::optional<TranslationCommands> ContentView::translationCommands() {
    if (isQuickPanel()) return std::nullopt;
    return TranslationCommands{m_model->canSwap(), !m_model->isComposing(),
                               m_model->currentResult().has_value(),
                               [this](PanelKeyCommand command) { performWhenKey(command); }};
}

void ContentView::perform(PanelKeyCommand command) {
    switch (command) {
    case PanelKeyCommand::swap:
        m_model->swapAndAnnounce();
        break;
    case PanelKeyCommand::chooseSource:
        openLanguageMenu(LanguageMenuModel::Side::source);
        break;
    case PanelKeyCommand::chooseTarget:
        openLanguageMenu(LanguageMenuModel::Side::target);
        break;
    case PanelKeyCommand::copyTranslation:
        if (const auto result = m_model->currentResult()) m_model->copyText(result->result, true);
        break;
    }
}

void ContentView::performWhenKey(PanelKeyCommand command) {
    if (window()->isActiveWindow()) perform(command);
}

void ContentView::openLanguageMenu(LanguageMenuModel::Side side) {
    if (m_model->isComposing()) return;
    LanguagePicker* anchor =
        side == LanguageMenuModel::Side::source ? m_source->picker() : m_target->picker();
    if (!anchor->isVisible()) return;
    // The focus, with its selection, goes back where it was once the menu has closed.
    QPointer<QWidget> focused = QApplication::focusWidget();
    const auto model =
        LanguageMenuModel::makeItems(m_catalog, m_model->direction(), side, m_model->canSwap());
    m_languageMenus.present(
        side, model, anchor,
        [this, side](const TranslationLanguage& language) {
            if (side == LanguageMenuModel::Side::source)
                m_model->chooseSourceLanguage(language);
            else
                m_model->chooseTargetLanguage(language);
        },
        [focused] {
            if (focused) focused->setFocus(Qt::OtherFocusReason);
        });
}

void ContentView::focusSourceEditor() {
    m_source->editor()->textView()->setFocus(Qt::OtherFocusReason);
}

void ContentView::showLanguageGuidance() {
    showGuidance(GuidancePage::languages);
}

void ContentView::showGuidance(GuidancePage page) {
    BetaGuidance::shared().show(page);
}

void ContentView::refresh() {
    const TranslationViewModel& flow = *m_model;
    const TranslationPhase& phase = flow.phase();
    const auto currentResult = flow.currentResult();
    const auto replace = flow.replacePresentation();
    const bool isReplacing = flow.replaceSession() && flow.replaceSession()->isPending();
    const bool canSwap = flow.canSwap();
    const bool isFavorite = flow.isFavorite();

    m_header->setFavorite(isFavorite, TranslationViewText::favoriteLabel(isFavorite, flow.direction()));
    m_header->setSidebarVisible(flow.isSidebarVisible());

    m_source->setFields({flow.sourceText(), flow.direction(), flow.isComposing(), canSwap,
                         flow.sourceFocused(), isReplacing});

    const bool translatingCurrentInput = (phase.kind() == TranslationPhase::Kind::working ||
                                          phase.kind() == TranslationPhase::Kind::checkingPreparation) &&
                                         flow.workingRevision() == flow.lifecycle().revision &&
                                         !flow.isComposing();
    TargetTranslationSection::Fields target;
    target.result = {phase,
                     currentResult,
                     flow.retainedResult(),
                     flow.inputOrigin(),
                     translatingCurrentInput,
                     isBlank(flow.sourceText()),
                     flow.direction().target,
                     flow.direction().source,
                     flow.sourceText(),
                     isQuickPanel(),
                     flow.notReadyCheck()};
    target.direction = flow.direction();
    target.isComposing = flow.isComposing();
    target.canSwap = canSwap;
    target.status = TranslationViewText::hintText(
        // A selection left in a result that no longer shows has nothing to copy.
        {phase, flow.status(), flow.sourceHasSelection() || (flow.resultHasSelection() && currentResult),
         currentResult.has_value(), isQuickPanel(),
         replace ? std::optional<QString>(replace->status) : std::nullopt, flow.preparationStatus(),
         standingFailure()});
    target.successFeedback = flow.successFeedback();
    target.emptyClipboardMessage =
        TranslationViewText::emptyClipboardMessage(flow.clipboardNeedsText(), flow.configuredShortcut());
    target.isSaved = currentResult && flow.library().isSaved(*currentResult);
    target.replace = replace;
    target.notice = flow.panelNotice();
    m_target->setFields(target);

    m_divider->setDisabled(!canSwap);
    m_divider->setReplacing(isReplacing);

    if (m_sidebarToggle) {
        const bool shown = flow.isSidebarVisible();
        m_sidebarToggle->setHelp(shown ? QStringLiteral("Hide sidebar") : QStringLiteral("Show sidebar"));
        AccessibleState::set(*m_sidebarToggle, shown);
        if (m_sidebarColumn->isShown() != shown) m_sidebarColumn->setShown(shown, false);
        m_sidebarColumn->sidebar()->setViewState(TranslationSidebar::ViewState::of(flow, flow.library()));
    }

    // The main window divides its panel anew after each success, measured at the size it has now.
    if (phase != m_shownPhase) {
        m_shownPhase = phase;
        if (!isQuickPanel() && phase.translation())
            m_panel->setSplit(TranslationSplit::choose(flow.sourceText(), phase.translation()->result,
                                                       splitWidth(width(), flow.isSidebarVisible()),
                                                       panelHeight(height())));
    }
    layOut();
    if (isVisible()) settleFocus();
    emit commandsChanged();
}

std::optional<QString> ContentView::standingFailure() const {
    QStringList failures = m_model->library().failures();
    // The pair's failure first; its cause once, where the library's failures name it already (a
    // damaged file fails both).
    const QStringList& pair = m_model->pairSaveFailure();
    for (auto sentence = pair.rbegin(); sentence != pair.rend(); ++sentence)
        if (!failures.contains(*sentence)) failures.prepend(*sentence);
    if (failures.isEmpty()) return std::nullopt;
    const QString library = m_model->library().location();
    return failures.join(QLatin1Char(' ')) +
           TranslationLibrary::locationSuffix(library.isEmpty() ? m_model->pairLocation() : library);
}

TranslationSidebar* ContentView::sidebar() const {
    return m_sidebarColumn ? m_sidebarColumn->sidebar() : nullptr;
}

QRect ContentView::freeHeaderBand() const {
    int left = m_header->x() + m_header->leadingWidth();
    const QWidget* leading = m_sidebarToggle ? static_cast<const QWidget*>(m_sidebarToggle) : m_windowControls;
    left = std::max(left, leading->geometry().right() + 1) + controlsSpacing;
    const int right = m_header->geometry().right() + 1 - 24 - controlsSpacing;
    return QRect(left, m_header->y(), std::max(0, right - left), TranslationHeader::height);
}

void ContentView::toggleSidebarAnimated() {
    const bool animated = m_model->isPointerEvent();
    m_model->toggleSidebar();
    m_sidebarColumn->setShown(m_model->isSidebarVisible(), animated);
}

void ContentView::layOut() {
    const int left = m_sidebarColumn ? m_sidebarColumn->width() : 0;
    if (m_sidebarColumn) m_sidebarColumn->setGeometry(0, 0, left, height());
    m_header->setGeometry(left + padding, padding, width() - left - 2 * padding, TranslationHeader::height);
    m_panel->setGeometry(left + padding, padding + TranslationHeader::height + padding,
                         width() - left - 2 * padding, qRound(panelHeight(height())));
    // The window buttons and the sidebar toggle float over whatever lies beneath.
    m_header->setWindowControlsWidth(m_windowControls->width());
    m_windowControls->move(padding, padding);
    if (m_sidebarToggle)
        m_sidebarToggle->setGeometry(padding + m_windowControls->width() + controlsSpacing, padding, 24, 24);
    raiseFloatingControls();
}

void ContentView::raiseFloatingControls() {
    // Only where something has come over them: a raise repaints the control even where the
    // stacking stays as it was, and the window lays itself out on every change of its state.
    QWidgetList floating{m_windowControls};
    if (m_sidebarToggle) floating.append(m_sidebarToggle);
    const QWidgetList stack = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (stack.sliced(stack.size() - floating.size()) == floating) return;
    for (QWidget* control : floating)
        control->raise();
}

bool ContentView::focusNextPrevChild(bool next) {
    // Qt moves the focus on by itself when the focused control hides or is disabled: Prepare
    // Languages turning into "Checking…", Try Again or the swap button starting a request, the
    // translation giving way to the next one. Passed along the chain it would wrap round to the
    // window's Close button, where the next Space closes the window. It waits in the result area
    // instead and comes back once the control, or the one that takes its place, is there.
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused) && (!focused->isVisible() || !focused->isEnabled())) {
        if (focused->focusPolicy() & Qt::TabFocus) m_gaveWay = focused;
        // Nothing there yet while the result area turns to another face: the face coming on screen
        // takes the focus itself.
        if (QWidget* waiting = nextFocus()) waiting->setFocus(Qt::OtherFocusReason);
        return true;
    }
    m_gaveWay.clear();
    return TranslationFocusOrder::move(*this, next);
}

void ContentView::settleFocus() {
    QWidget* focused = window()->focusWidget();
    if (focused && focused != this && !isAncestorOf(focused)) return;
    if (m_gaveWay && m_gaveWay->isVisible() && m_gaveWay->isEnabled()) {
        // Back where the user acted, also when the result area's new face took the focus meanwhile.
        if (!m_gaveWay->hasFocus()) m_gaveWay->setFocus(Qt::OtherFocusReason);
        m_gaveWay.clear();
        return;
    }
    // A translation that arrives while the Quick Panel's focus rests is read out at once; in either
    // window the focus that waits for a control that gave way goes to what took its place.
    if ((isQuickPanel() || m_gaveWay) && focusRests()) focusForNextKey();
    if (!focusRests()) m_gaveWay.clear();
}

void ContentView::keyPressEvent(QKeyEvent* event) {
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (tab && held == Qt::ControlModifier) {
        m_gaveWay.clear();
        TolvaneFocusRing::noteKeyboardMove(*this);
        TranslationFocusOrder::move(*this, event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QWidget::keyPressEvent(event);
}

void ContentView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), TolvanePalette::color(TolvanePalette::Token::window));
}

void ContentView::resizeEvent(QResizeEvent*) {
    layOut();
}

void ContentView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    if (isQuickPanel()) focusForNextKey();
    appear();
}

void ContentView::focusForNextKey() {
    QWidget* next = nextFocus();
    (next ? next : m_source->editor()->exitView())->setFocus(Qt::OtherFocusReason);
}

QWidget* ContentView::nextFocus() const {
    const auto shown = [](QWidget* widget) { return widget && widget->isVisible() && widget->isEnabled(); };
    if (shown(m_gaveWay)) return m_gaveWay;
    if (m_target->emptyClipboardBlock()->isVisible())
        return TranslationFocusOrder::firstStopIn(m_target->emptyClipboardBlock());
    TranslationResult* result = m_target->result();
    if (QWidget* offered = TranslationFocusOrder::firstStopIn(result->currentWidget())) return offered;
    // Nothing to press yet: the keyboard waits on what the result area says, which a screen reader
    // reads, never on a nameless helper.
    QWidget* said = result->restingPlace();
    return shown(said) ? said : nullptr;
}

bool ContentView::focusRests() const {
    // Qt hands the focus of a result page that gives way to the page that takes its place (the
    // skeleton), where no key can reach: that rests too.
    const QList<QWidget*> stops = TranslationFocusOrder::stops(*this);
    for (QWidget* at = window()->focusWidget(); at && at != this; at = at->parentWidget())
        if (stops.contains(at)) return false;
    return true;
}

void ContentView::appear() {
    m_model->appear([view = QPointer<ContentView>(this)] {
        if (!view) return false;
        QWidget* host = view->window();
        host->showNormal();
        host->raise();
        host->activateWindow();
        return true;
    });
}

void ContentView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_gaveWay.clear();
    if (!event->spontaneous()) m_model->disappear();
}

} // namespace tolvane
