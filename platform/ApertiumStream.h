#pragma once

#include <QByteArray>
#include <QString>

// Apertium's stream format for plain text, as its own text deformatter and reformatter write and
// read it, so that a warm pipeline gives what the `apertium` command gives.
namespace tolvane::apertium {

// The text as one stream request: every character the stream format reserves escaped, blanks
// with line breaks kept whole as superblanks, and a sentence end after each paragraph and at the
// end so that no sentence reaches across a paragraph. Never holds a NUL, the request terminator.
QByteArray toStream(const QString& text);

// The text of a translated stream: escapes and superblanks undone, the added sentence ends taken
// out again.
QString fromStream(const QByteArray& stream);

} // namespace tolvane::apertium
