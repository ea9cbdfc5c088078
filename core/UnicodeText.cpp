#include "core/UnicodeText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace tolvane {

// Composed rather than decomposed: text as people type it is already composed, which Qt sees in one
// quick pass and hands back unchanged, where decomposing rebuilds every accented text. Comparing
// each saved translation with a new one decomposed ten thousand paragraphs per save.
bool isCanonicallyEqual(const QString& a, const QString& b) {
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool isCanonicallyEqual(const QString& a, QStringView b) {
    if (a == b) return true;
    // Below U+0300 nothing composes or decomposes: two such texts are canonically equal only when
    // they are equal.
    const auto composedAlready = [](QStringView text) {
        return std::all_of(text.begin(), text.end(), [](QChar unit) { return unit.unicode() < 0x300; });
    };
    if (composedAlready(a) && composedAlready(b)) return false;
    return isCanonicallyEqual(a, b.toString());
}

bool isBlank(QStringView text) {
    // trimmed() strips Unicode white space, line and paragraph separators and NEL alike.
    return text.trimmed().isEmpty();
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
