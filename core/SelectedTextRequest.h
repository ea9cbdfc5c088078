#pragma once

#include <QString>

#include <optional>

namespace tolvane {

// Text another application handed over: through the Services entry or captured by the global
// shortcut, to be shown (`read`) or to replace the selection it came from (`replace`).
struct SelectedTextRequest {
    enum class Mode { read, replace };
    enum class Origin { service, shortcut };

    QString text; // exactly as received, untrimmed
    Mode mode = Mode::read;
    std::optional<QString> appName;
    Origin origin = Origin::service;

    bool operator==(const SelectedTextRequest&) const = default;
};

} // namespace tolvane
