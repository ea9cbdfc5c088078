#pragma once

#include <QString>

namespace tolvane {

// `text` with each command it quotes (“tolvane …”) kept on one line where the text wraps: a word
// joiner after each hyphen takes away the break the hyphen would offer, and the command's blanks
// are no-break spaces. A command broken at a hyphen reads as two, and is typed wrong. For painting
// only: screen readers get the text as it was.
QString withUnbrokenCommands(const QString& text);

} // namespace tolvane
