#include "core/UnicodeText.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstring>

namespace tolvane {

namespace {

// Checked a block at a time, each block whole, which the compiler does many units at once: unit by
// unit, with a way out after each, a megabyte takes a quarter of a millisecond.
constexpr qsizetype checkedBlock = 64;

bool composedAlready(QStringView text) {
    const char16_t* units = text.utf16();
    qsizetype start = 0;
    for (; start + checkedBlock <= text.size(); start += checkedBlock) {
        char16_t highest = 0;
        for (qsizetype unit = 0; unit < checkedBlock; ++unit)
            highest = std::max(highest, units[start + unit]);
        if (highest >= 0x300) return false;
    }
    return std::all_of(units + start, units + text.size(), [](char16_t unit) { return unit < 0x300; });
}

// Whether `text` normalizes as its part before `position` and its part from there, each on its own:
// no ASCII character decomposes, and none joins or lets pass what comes before it, in composing as
// in ordering marks.
bool splitsBefore(QStringView text, qsizetype position) {
    return position == 0 || position == text.size() || text[position].unicode() < 0x80;
}

// Compared a block at a time first: character by character, a megabyte takes milliseconds.
constexpr qsizetype comparedBlock = 1024;

qsizetype commonPrefixLength(QStringView a, QStringView b) {
    const qsizetype limit = std::min(a.size(), b.size());
    qsizetype length = 0;
    while (length + comparedBlock <= limit &&
           std::memcmp(a.data() + length, b.data() + length, comparedBlock * sizeof(QChar)) == 0)
        length += comparedBlock;
    while (length < limit && a[length] == b[length])
        ++length;
    return length;
}

qsizetype commonSuffixLength(QStringView a, QStringView b) {
    const qsizetype limit = std::min(a.size(), b.size());
    qsizetype length = 0;
    while (length + comparedBlock <= limit &&
           std::memcmp(a.data() + a.size() - length - comparedBlock,
                       b.data() + b.size() - length - comparedBlock, comparedBlock * sizeof(QChar)) == 0)
        length += comparedBlock;
    while (length < limit && a[a.size() - length - 1] == b[b.size() - length - 1])
        ++length;
    return length;
}

} // namespace

// Composed rather than decomposed: text as people type it is already composed, which Qt sees in one
// quick pass and hands back unchanged, where decomposing rebuilds every accented text. Comparing
// each saved translation with a new one decomposed ten thousand paragraphs per save.
bool isCanonicallyEqual(const QString& a, const QString& b) {
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool isCanonicallyEqual(const QString& a, QStringView b) {
    if (a == b) return true;
    // Below U+0300 nothing composes or decomposes: where the parts in which two texts differ, and
    // the character after them, all lie below it, the texts are canonically equal only when they
    // are equal. A key typed into a megabyte is judged by the key, not by the megabyte.
    qsizetype start = commonPrefixLength(a, b);
    qsizetype suffix = commonSuffixLength(QStringView(a).sliced(start), b.sliced(start));
    // Each character decomposes into one to four, in place: texts that are canonically equal have
    // differing parts within eight times each other's length in UTF-16 units (a pair of surrogates
    // cut at either end of a part allowed for). A key typed over a megabyte is judged without
    // reading the megabyte.
    const qsizetype differingA = a.size() - start - suffix;
    const qsizetype differingB = b.size() - start - suffix;
    if (differingA > 8 * differingB + 16 || differingB > 8 * differingA + 16) return false;
    const QStringView next = QStringView(a).last(suffix).first(std::min<qsizetype>(suffix, 1));
    if (composedAlready(QStringView(a).sliced(start, differingA)) &&
        composedAlready(b.sliced(start, differingB)) && composedAlready(next))
        return false;
    // Other scripts are judged by the differing parts too, widened to where both texts split into
    // parts that normalize on their own: a key typed into a megabyte of Cyrillic would otherwise
    // normalize both megabytes.
    while (start > 0 && !(splitsBefore(a, start) && splitsBefore(b, start)))
        --start;
    while (suffix > 0 && !splitsBefore(a, a.size() - suffix))
        --suffix;
    return isCanonicallyEqual(a.sliced(start, a.size() - start - suffix),
                              b.sliced(start, b.size() - start - suffix).toString());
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
