#pragma once

#include <QString>

namespace tolvane {

// Texts the user sees compare as Unicode text: a precomposed and a decomposed "é" are one text.
bool isCanonicallyEqual(const QString& a, const QString& b);

// The first `count` user-perceived characters (grapheme clusters) of `text`.
QString leadingCharacters(const QString& text, int count);

} // namespace tolvane
