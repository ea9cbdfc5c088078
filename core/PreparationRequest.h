#pragma once

namespace tolvane {

// How a request started from the preparation guidance treats a pair whose language data is not
// installed yet: `prepare` installs it, `checkAgain` looks whether it has arrived meanwhile.
enum class PreparationRequest { prepare, checkAgain };

} // namespace tolvane
