#pragma once

#include <QStringList>

namespace tolvane {

// The languages (BCP 47 tags) of the X server's keyboard layouts, in layout order without
// repeats; empty without an X display.
QStringList keyboardLanguages();

} // namespace tolvane
