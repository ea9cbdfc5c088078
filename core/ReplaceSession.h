#pragma once

#include "core/OriginalText.h"
#include "core/SelectedTextRequest.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace tolvane {

// One pending replacement of another application's selection. It is answered exactly once:
// `replaced` with the accepted translation or `cancelled` with a reason, and never changes again.
class ReplaceSession : public QObject {
    Q_OBJECT
public:
    // `callerGone`: the process that asked for the replacement ended before it was confirmed.
    enum class Reason { closed, copied, handedOff, busy, superseded, timedOut, callerGone };

    struct Replaced {
        QString text;
        bool operator==(const Replaced&) const = default;
    };
    struct Cancelled {
        Reason reason;
        bool operator==(const Cancelled&) const = default;
    };
    using Outcome = std::variant<Replaced, Cancelled>;

    explicit ReplaceSession(SelectedTextRequest request, OriginalText& original = OriginalText::shared());

    const SelectedTextRequest& request() const { return m_request; }
    const std::optional<Outcome>& outcome() const { return m_outcome; }
    bool isPending() const { return !m_outcome.has_value(); }
    bool isCancelled(Reason reason) const { return m_outcome == Outcome(Cancelled{reason}); }

    // Puts the translation in place of the selection: the original text is kept for "Copy
    // Original Text" and `onReplace` runs. False, changing nothing, once the session is answered.
    bool replace(const QString& translation);
    // Ends a pending session without a replacement; false, changing nothing, once it is answered.
    bool cancel(Reason reason);

    // Pastes the translation back on the shortcut road; empty for Services requests.
    std::function<void(const QString& translation)> onReplace;

signals:
    void outcomeChanged();

private:
    SelectedTextRequest m_request;
    OriginalText& m_original;
    std::optional<Outcome> m_outcome;
};

} // namespace tolvane
