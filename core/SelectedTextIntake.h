#pragma once

#include "core/ReplaceSession.h"
#include "core/SelectedTextRequest.h"

#include <memory>

namespace tolvane {

// What reaches the Quick Panel's view with "tolvane.translateSelectedText": the request and, for
// a replace request, the session through which the view answers it.
struct SelectedTextIntake {
    SelectedTextRequest request;
    std::shared_ptr<ReplaceSession> session; // none for a read request
};

} // namespace tolvane
