#pragma once

#include <QString>

namespace tolvane {

// `text` with each command it quotes (“tolvane …”, or the program's full path and its options)
// kept whole where the text wraps: a word joiner after each hyphen takes away the break the hyphen
// would offer, and the command's blanks are no-break spaces. A command broken at a hyphen reads as
// two, and is typed wrong. A program given by its path, which can be long, may still wrap after
// one of its slashes or before its options. For painting only: screen readers get the text as it
// was.
QString withUnbrokenCommands(const QString& text);

} // namespace tolvane
