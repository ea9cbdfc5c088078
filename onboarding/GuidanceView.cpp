/*
 * Keeps the welcome pages in step with a settings model and the selection fallback, and carries
 * the pages' commands back out. The change signals of both sources end in valuesChanged(), which
 * builds a fresh WelcomeValues and hands it over whole. A recorded shortcut travels the other way,
 * into the model. The Services struct supplies the surroundings: login, shortcuts and clock are
 * dereferenced unchecked and must be set, while the fallback, the announcement callback and the
 * guide opener may be empty.
 */
#include "onboarding/GuidanceView.h"

#include "onboarding/GuidanceWindow.h"
#include "onboarding/welcome/WelcomeView.h"
#include "platform/AutostartEntry.h"
#include "platform/gui/LiveAnnouncer.h"
#include "platform/gui/PointerEventProbe.h"
#include "settings/AppSettings.h"
#include "settings/shortcutguide/ShortcutGuide.h"
#include "settings/shortcutguide/ShortcutGuidePanel.h"
#include "shell/SelectionFallback.h"
#include "shell/ShowTranslatorShortcut.h"
#include "window/LanguageSettings.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tolvane {

namespace {

WelcomeMode welcomeMode(GuidancePage page) {
    switch (page) {
    case GuidancePage::getStarted: return WelcomeMode::guide;
    case GuidancePage::languages: return WelcomeMode::languageHelp;
    case GuidancePage::whatsNew: return WelcomeMode::whatsNew;
    }
    // Reached only by a value that matches no case; with no default label, the compiler can warn
    // about an enumerator left out.
    return WelcomeMode::guide;
}

} // namespace

GuidanceView::Services GuidanceView::Services::live() {
    Services services;
    services.login = &AutostartEntry::live();
    services.shortcuts = &GlobalShortcuts::shared();
    services.shortcutName = showTranslatorShortcut();
    services.fallback = &SelectionFallback::shared();
    services.layoutCharacter = currentLayoutCharacter;
    services.announcer = liveAnnouncer();
    services.isPointerEvent = livePointerEventProbe();
    // The window is looked up when the command runs, not when the services are put together.
    services.openLanguageSettings = [] { tolvane::openLanguageSettings(GuidanceWindowPresenter::shared().window()); };
    services.showShortcutGuide = [](QWidget* referenceWindow) { ShortcutGuide::shared().show(referenceWindow); };
    services.clock = &Clock::live();
    return services;
}

// m_services must stay declared ahead of m_model and m_recorder, whose initializers read it; the
// `services` parameter has been moved from by then.
GuidanceView::GuidanceView(GuidancePage page, GuidanceWindowPresenter& presenter, BetaGuidance& guidance,
                           bool settlesMark, Services services, QWidget* parent)
    : QWidget(parent), m_presenter(presenter), m_guidance(guidance), m_services(std::move(services)),
      m_model(std::make_unique<AppSettingsModel>(*m_services.login, *m_services.shortcuts, m_services.shortcutName)),
      m_recorder(new ShortcutRecorder(m_services.layoutCharacter)) {
    m_recorder->setAccessibleLabel(QStringLiteral("Quick Panel shortcut"));
    m_recorder->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Filled before the connection below, so that showing the stored shortcut cannot come back as
    // a newly recorded one.
    m_recorder->setCombination(m_model->shortcut());
    connect(m_recorder, &ShortcutRecorder::recorded, this,
            [this](const std::optional<KeyCombination>& combination) { m_model->setShortcut(combination); });

    m_welcome = new WelcomeView(welcomeMode(page), values(), commands(), settlesMark, m_recorder, *m_services.clock, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_welcome);

    // Connected only after m_welcome is assigned, because valuesChanged() dereferences it. The
    // signals can share one list because their signatures are the same.
    for (auto signal : {&AppSettingsModel::shortcutChanged, &AppSettingsModel::shortcutErrorChanged,
                        &AppSettingsModel::shortcutFailuresChanged})
        connect(m_model.get(), signal, this, &GuidanceView::valuesChanged);
    if (m_services.fallback) connect(m_services.fallback, &SelectionFallback::changed, this, &GuidanceView::valuesChanged);
}

// Defined here, where AppSettingsModel is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
GuidanceView::~GuidanceView() = default;

WelcomeValues GuidanceView::values() const {
    WelcomeValues values;
    if (const auto& shortcut = m_model->shortcut()) values.shortcutDescription = shortcut->displayText();
    values.shortcutError = m_model->shortcutError();
    values.shortcutFailures = m_model->shortcutFailures();
    // Without a fallback service this reads as off.
    values.selectionFallbackOn =
        m_services.fallback && m_services.fallback->state().kind == SelectionFallback::State::Kind::on;
    return values;
}

// The lambdas capture this view, so they must not be called after it is gone.
WelcomeCommands GuidanceView::commands() {
    WelcomeCommands commands;
    commands.openSystemSettings = m_services.openLanguageSettings;
    commands.finish = [this](bool openMainWindow) { finish(openMainWindow); };
    commands.didSwitchToGuide = [this] { m_presenter.markGetStartedSeen(); };
    commands.announce = [this](const QString& text) {
        if (m_services.announcer.announce) m_services.announcer.announce(text, announcementPriority);
    };
    commands.showShortcutGuide = [this] {
        if (m_services.showShortcutGuide) m_services.showShortcutGuide(m_presenter.window());
    };
    commands.isPointerEvent = m_services.isPointerEvent;
    return commands;
}

void GuidanceView::valuesChanged() {
    m_recorder->setCombination(m_model->shortcut());
    m_welcome->setValues(values());
}

// With no openMainWindow callback set, finish(true) only dismisses the guidance.
void GuidanceView::finish(bool openMainWindow) {
    m_presenter.dismiss();
    if (openMainWindow && m_guidance.openMainWindow) m_guidance.openMainWindow();
}

// Pushes the values even if the refresh signals no change; they include the fallback's state,
// which is not part of the model.
void GuidanceView::refreshModel() {
    m_model->refresh();
    valuesChanged();
}

void GuidanceView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The top-level window is known for certain only once the view is shown, and may differ at a
    // later showing; the filter moves along, so an earlier window no longer triggers refreshes.
    if (m_watchedWindow != window()) {
        if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    if (!m_appeared) {
        m_appeared = true;
        refreshModel();
    }
}

bool GuidanceView::eventFilter(QObject* watched, QEvent* event) {
    // A shortcut or login entry changed in the settings while the guide was in the background
    // shows as soon as the guide is in front again.
    if (watched == m_watchedWindow && event->type() == QEvent::WindowActivate) refreshModel();
    // The activation is only observed: the base class returns false, so the window still receives
    // the event.
    return QWidget::eventFilter(watched, event);
}

} // namespace tolvane
