#pragma once

class QWidget;

namespace tolvane {

// Opens the desktop's software centre where the user adds Apertium language data; where none can
// be started, says how to do it by hand in an alert over `parent`.
void openLanguageSettings(QWidget* parent);

} // namespace tolvane
