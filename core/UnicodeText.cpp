#include "core/UnicodeText.h"

#include <QTextBoundaryFinder>

namespace tolvane {

// Composed rather than decomposed: text as people type it is already composed, which Qt sees in one
// quick pass and hands back unchanged, where decomposing rebuilds every accented text. Comparing
// each saved translation with a new one decomposed ten thousand paragraphs per save.
bool isCanonicallyEqual(const QString& a, const QString& b) {
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

QString leadingCharacters(const QString& text, int count) {
    if (count <= 0) return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int taken = 0; taken < count; ++taken) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0) return text;
        end = next;
    }
    return text.left(end);
}

} // namespace tolvane
