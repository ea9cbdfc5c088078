#include "shell/SelectedTextServices.h"

#include "shell/SelectedTextRouter.h"

namespace tolvane {

const QString SelectedTextServices::noTextSelected = QStringLiteral("No text was selected.");
const QString SelectedTextServices::nothingReplaced = QStringLiteral("Nothing was replaced.");
const QString SelectedTextServices::textTooLong = QStringLiteral("The selected text is too long to translate here.");
const QString SelectedTextServices::textHoldsNul = QStringLiteral("The text contains a NUL character.");
const QString SelectedTextServices::stillTranslating = QStringLiteral("Still translating, so nothing was shown.");

SelectedTextServices::SelectedTextServices(SelectedTextRouter& router, std::function<bool()> panelIsBusy, Clock& clock)
    : m_router(router), m_panelIsBusy(std::move(panelIsBusy)), m_clock(clock) {}

std::optional<QString> SelectedTextServices::selectedText(const QString& received) {
    if (received.trimmed().isEmpty()) return std::nullopt;
    return received;
}

std::optional<QString> SelectedTextServices::refusal(const QString& received) const {
    if (!selectedText(received)) return noTextSelected;
    // Only a selection read from the display can hold one (a bus string ends at it); the engine
    // would read it as a space, so a replacement would drop it without a word.
    if (received.contains(QChar(0))) return textHoldsNul;
    if (received.toUtf8().size() > maximumTextBytes) return textTooLong;
    return std::nullopt;
}

std::optional<QString> SelectedTextServices::translateSelection(const QString& received,
                                                                const std::optional<QString>& appName) {
    if (auto error = refusal(received)) return error;
    // A busy panel drops a text that is only to be shown; say so rather than show nothing.
    if (m_panelIsBusy && m_panelIsBusy()) return stillTranslating;
    m_router.route({received, SelectedTextRequest::Mode::read, appName, SelectedTextRequest::Origin::service});
    return std::nullopt;
}

std::shared_ptr<ReplaceSession> SelectedTextServices::translateAndReplaceSelection(
    const QString& received, const std::optional<QString>& appName, std::function<void(Answer)> answer) {
    if (auto error = refusal(received)) {
        answer({false, *error});
        return nullptr;
    }
    auto session = m_router.route(
        {received, SelectedTextRequest::Mode::replace, appName, SelectedTextRequest::Origin::service});

    struct Wait {
        std::function<void(Answer)> answer;
        Clock::Disarm disarmTimeLimit;
        bool answered = false;
    };
    auto wait = std::make_shared<Wait>();
    wait->answer = std::move(answer);
    const auto finish = [wait](const ReplaceSession& ended) {
        if (wait->answered || ended.isPending()) return;
        wait->answered = true;
        if (wait->disarmTimeLimit) wait->disarmTimeLimit();
        const auto* replaced = std::get_if<ReplaceSession::Replaced>(&*ended.outcome());
        wait->answer(replaced ? Answer{true, replaced->text} : Answer{false, nothingReplaced});
    };
    // Refused by the router (another Services replacement holds the panel): answered at once.
    if (!session->isPending()) {
        finish(*session);
        return session;
    }
    QObject::connect(session.get(), &ReplaceSession::outcomeChanged, session.get(),
                     [finish, ended = session.get()] { finish(*ended); });
    wait->disarmTimeLimit =
        m_clock.schedule(m_clock.now() + replaceLimit, [weak = std::weak_ptr<ReplaceSession>(session)] {
            if (const auto session = weak.lock()) session->cancel(ReplaceSession::Reason::timedOut);
        });
    return session;
}

} // namespace tolvane
