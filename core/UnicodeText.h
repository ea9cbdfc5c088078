#pragma once

#include <QString>

namespace tolvane {

// Texts the user sees compare as Unicode text: a precomposed and a decomposed "é" are one text.
bool isCanonicallyEqual(const QString& a, const QString& b);
// The same for a part of a text, which it copies only when composing could tell the two apart.
bool isCanonicallyEqual(const QString& a, QStringView b);

// Whether `text` holds nothing but white space. Unlike trimming it, this copies no part of a long
// text: a megabyte trimmed is a fresh megabyte to allocate and fill, several times per change.
bool isBlank(QStringView text);

// The first `count` user-perceived characters (grapheme clusters) of `text`.
QString leadingCharacters(const QString& text, int count);

} // namespace tolvane
