#pragma once

#include "core/ReplaceSession.h"
#include "platform/Clock.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class SelectedTextRouter;

// The two service entries, "Translate with Tolvane" and "Translate and Replace with Tolvane", as
// another application's selection reaches them: each turns the text into a request from the
// `service` origin for the router. A replacement is answered once the user confirmed or abandoned
// the translation in the Quick Panel, or after 50 s without either.
class SelectedTextServices {
public:
    static constexpr Duration replaceLimit = std::chrono::seconds(50);
    // Larger texts are refused before they reach the panel: they are not a selection to translate
    // by hand, and the engine would hold the panel busy for minutes.
    static constexpr qsizetype maximumTextBytes = 1024 * 1024;

    static const QString noTextSelected;
    static const QString nothingReplaced;
    static const QString textTooLong;
    static const QString textHoldsNul;
    static const QString stillTranslating;

    // What an entry answers: the translation, or the text of an error.
    struct Answer {
        bool succeeded = false;
        QString text;
        bool operator==(const Answer&) const = default;
    };

    // `panelIsBusy` tells whether the Quick Panel's view would turn a request away right now.
    SelectedTextServices(SelectedTextRouter& router, std::function<bool()> panelIsBusy, Clock& clock = Clock::live());

    // The received text when it holds more than white space; nothing otherwise.
    static std::optional<QString> selectedText(const QString& received);

    // Shows the text in the Quick Panel; an error text when there is nothing to show.
    std::optional<QString> translateSelection(const QString& received, const std::optional<QString>& appName);
    // Shows the text in the Quick Panel for replacing and calls `answer` once, when the session
    // ends or the time is up. The session is returned so that the caller can end it early (its
    // requester went away); nothing when the text was refused and `answer` already ran.
    std::shared_ptr<ReplaceSession> translateAndReplaceSelection(const QString& received,
                                                                 const std::optional<QString>& appName,
                                                                 std::function<void(Answer)> answer);

private:
    std::optional<QString> refusal(const QString& received) const;

    SelectedTextRouter& m_router;
    std::function<bool()> m_panelIsBusy;
    Clock& m_clock;
};

} // namespace tolvane
