// The global shortcut's side of the Quick Panel controller: the toggle and the paste-back.
#include "shell/QuickPanelController.h"

#include "core/NotificationCenter.h"
#include "core/PanelNotice.h"
#include "platform/MainThreadTask.h"
#include "platform/gui/DesktopWindows.h"
#include "shell/CallerApplication.h"
#include "shell/SelectedTextRouter.h"
#include "shell/SelectionCapture.h"
#include "shell/SelectionFallback.h"

#include <QApplication>
#include <QMenu>

namespace tolvane {

namespace {

constexpr int highPriority = 90;

const QString noSelectionToReplace = QStringLiteral("No text was selected.");

// Posting keys cannot be granted on Linux the way the notice's original wording assumed: the
// display server offers XTEST or it does not. So the notice names that and links to nothing.
PanelNotice missingAccessNotice() {
    return PanelNotice{QStringLiteral("exclamationmark.circle"),
                       QStringLiteral("Tolvane can't copy the selection for you right now, so it used your "
                                      "clipboard instead. Your display server needs the XTEST extension for that."),
                       false};
}

// The window of ours that has the keyboard, if any. The shortcut arrives over a connection of its
// own, possibly before Qt has seen the focus move, so the window manager's word comes first.
const QWidget* activeOwnWindow() {
    const quint32 active = DesktopWindows::activeWindow();
    if (!active) return QApplication::activeWindow();
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows)
        if (window->isVisible() && window->internalWinId() == active) return window;
    return nullptr;
}

} // namespace

QCoro::Task<> QuickPanelController::toggle() {
    if (m_openMenu.menu) m_openMenu.menu->close();
    m_openMenu.menu = nullptr;

    const QWidget* activeWindow = activeOwnWindow();
    const bool panelInFront = m_panel && m_panel->isVisible() && activeWindow == m_panel;
    const bool otherWindowActive = activeWindow && activeWindow != m_panel;

    if (isCapturing) co_return;
    if (panelInFront) {
        // The combination may be part of what an input method is composing.
        if (m_isComposing) co_return;
        if (m_contentAppeared)
            cancelReplaceAndClose();
        else
            close();
        co_return;
    }

    SelectionFallback& fallback = m_environment.selectionFallback();
    const auto state = fallback.state().kind;
    const bool fallbackAllows =
        state == SelectionFallback::State::Kind::on || state == SelectionFallback::State::Kind::waiting;
    if (m_isTranslating || m_isComposing || otherWindowActive || !fallbackAllows) {
        show(QString::fromLatin1(notificationName::showTranslatorShortcut));
        co_return;
    }

    isCapturing = true;
    const std::optional<DesktopWindow> application = m_environment.frontmostWindow();
    const SelectionCapture::Result result = co_await m_environment.selectionCapture().capture();
    switch (result.kind) {
    case SelectionCapture::Result::Kind::text:
        fallback.noteCaptureAccess(true);
        presentCaptured(result.text, application);
        break;
    case SelectionCapture::Result::Kind::nothing:
    case SelectionCapture::Result::Kind::secureInput:
        fallback.noteCaptureAccess(true);
        show(QString::fromLatin1(notificationName::showTranslatorShortcut));
        break;
    case SelectionCapture::Result::Kind::noAccess: {
        const bool notice = fallback.noteCaptureAccess(false);
        show(QString::fromLatin1(notificationName::showTranslatorShortcut),
             notice ? QVariant::fromValue(missingAccessNotice()) : QVariant());
        break;
    }
    }
    isCapturing = false;
}

QCoro::Task<std::optional<QString>> QuickPanelController::translateAndReplaceActiveSelection() {
    // The capture under way shows what it finds; showing the panel now would take the keyboard
    // from the window it copies from.
    if (isCapturing) co_return std::nullopt;
    // Tolvane's own windows are no other application's selection to replace.
    if (activeOwnWindow()) co_return std::optional<QString>(noSelectionToReplace);
    isCapturing = true;
    const std::optional<DesktopWindow> application = m_environment.frontmostWindow();
    const SelectionCapture::Result result = co_await m_environment.selectionCapture().capture();
    isCapturing = false;
    switch (result.kind) {
    case SelectionCapture::Result::Kind::text:
        presentCaptured(result.text, application);
        co_return std::nullopt;
    case SelectionCapture::Result::Kind::noAccess:
        co_return std::optional<QString>(QStringLiteral(
            "Tolvane can't copy the selection here: your display server needs the XTEST extension for that."));
    case SelectionCapture::Result::Kind::nothing:
    case SelectionCapture::Result::Kind::secureInput:
        break;
    }
    co_return std::optional<QString>(noSelectionToReplace);
}

void QuickPanelController::presentCaptured(const QString& text, const std::optional<DesktopWindow>& application) {
    const std::optional<QString> appName = application ? applicationName(*application) : std::nullopt;
    // A terminal's selection (its PRIMARY) is only translated: Ctrl+V there types a control
    // character into the running program instead of pasting.
    const bool replaceable = !(application && isTerminal(*application));
    const SelectedTextRequest request{text,
                                      replaceable ? SelectedTextRequest::Mode::replace : SelectedTextRequest::Mode::read,
                                      appName, SelectedTextRequest::Origin::shortcut};
    if (const auto session = m_router.route(request))
        session->onReplace = [this, application](const QString& replacement) { pasteBack(replacement, application); };
}

void QuickPanelController::pasteBack(const QString& text, const std::optional<DesktopWindow>& application) {
    ++m_pasteBacksUnderWay;
    startTask([this, text, application](CancellationToken) -> QCoro::Task<> {
        const auto outcome = co_await m_environment.selectionCapture().paste(text, application);
        --m_pasteBacksUnderWay;
        if (outcome == SelectionCapture::PasteOutcome::pasted) co_return;
        // Nothing landed in the application: the translation must not be lost, nor called replaced.
        if (!m_environment.clipboard.writeText || !m_environment.clipboard.writeText(text)) co_return;
        const QString copied = QStringLiteral("Translation copied");
        showStatusItemConfirmation(copied);
        if (m_environment.announcer.announce) m_environment.announcer.announce(copied, highPriority);
    });
}

} // namespace tolvane
