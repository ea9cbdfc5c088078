/*
 * Turns a shortcut's display text into separate key caps or into spoken words. splitModifiers()
 * peels known modifiers off the front and leaves the key; keyCaps() appends that key as it stands,
 * while spokenLabel() replaces each part by its spoken form through spokenModifier() and
 * keyName(). The modifier table and the key name table are constant, so calls do not affect one
 * another.
 */
#include "window/ShortcutSpeech.h"

#include <QHash>

namespace tolvane::ShortcutSpeech {

namespace {

// `recognised` is matched at the front of the text, `canonical` goes on the key cap, and `spoken`
// is what is read out. spokenModifier() looks rows up by `canonical`.
struct Modifier {
    const char* recognised;
    const char* canonical;
    const char* spoken;
};

// Command and Control are both Ctrl on Linux, so one row serves for both.
constexpr Modifier modifierTable[] = {
    {"Ctrl", "Ctrl", "Control"},
    {"Alt", "Alt", "Alt"},
    {"Shift", "Shift", "Shift"},
    {"Fn", "Fn", "Function"},
};

// Built on the first call and kept, so iterators from separate calls can be compared. Lookup is
// case-sensitive.
const QHash<QString, QString>& keyNames() {
    static const QHash<QString, QString> names{
        {QStringLiteral("Return"), QStringLiteral("Return")},
        {QStringLiteral("Backspace"), QStringLiteral("Backspace")},
        {QStringLiteral("Del"), QStringLiteral("Delete")},
        {QStringLiteral("End"), QStringLiteral("End")},
        {QStringLiteral("Esc"), QStringLiteral("Escape")},
        {QStringLiteral("Ins"), QStringLiteral("Insert")},
        {QStringLiteral("Home"), QStringLiteral("Home")},
        {QStringLiteral("Tab"), QStringLiteral("Tab")},
        {QStringLiteral("PgUp"), QStringLiteral("Page Up")},
        {QStringLiteral("PgDown"), QStringLiteral("Page Down")},
        {QStringLiteral("Up"), QStringLiteral("Up Arrow")},
        {QStringLiteral("Right"), QStringLiteral("Right Arrow")},
        {QStringLiteral("Down"), QStringLiteral("Down Arrow")},
        {QStringLiteral("Left"), QStringLiteral("Left Arrow")},
        // Screen readers skip lone punctuation at their usual settings.
        {QStringLiteral("["), QStringLiteral("Left Bracket")},
        {QStringLiteral("]"), QStringLiteral("Right Bracket")},
    };
    return names;
}

const QString keypadPrefix = QStringLiteral("Num+");

// These two invisible characters choose between the text and emoji form of a symbol. Left in, they
// would make a one-character key two long, and keyName() would miss it.
QString dropVariationSelectors(const QString& text) {
    QString result = text;
    result.remove(QChar(0xFE0E));
    result.remove(QChar(0xFE0F));
    return result;
}

// The modifier row that `rest` starts with, followed by "+" (spaces allowed around it), and the
// length to remove with it; nothing when `rest` does not start with a modifier.
std::optional<std::pair<const Modifier*, qsizetype>> leadingModifier(const QString& rest) {
    for (const Modifier& modifier : modifierTable) {
        const QLatin1String name(modifier.recognised);
        if (!rest.startsWith(name)) continue;
        qsizetype end = name.size();
        while (end < rest.size() && rest.at(end).isSpace()) ++end;
        // A modifier that ends the text needs no "+", so "Ctrl+Shift" gives two modifiers and an
        // empty rest.
        if (end == rest.size() && end == name.size()) return std::pair{&modifier, end}; // modifiers only
        // Without a "+" the match does not count: "Alternate" starts with "Alt" but is left whole.
        // For "Ctrl + C" the length is 7, which leaves "C".
        if (end < rest.size() && rest.at(end) == QLatin1Char('+')) {
            ++end;
            while (end < rest.size() && rest.at(end).isSpace()) ++end;
            return std::pair{&modifier, end};
        }
    }
    return std::nullopt;
}

// An empty result means that the name is no modifier; spokenLabel() for key caps relies on this.
QString spokenModifier(const QString& canonical) {
    for (const Modifier& modifier : modifierTable)
        if (canonical == QLatin1String(modifier.canonical)) return QString::fromLatin1(modifier.spoken);
    return {};
}

} // namespace

std::pair<QStringList, QString> splitModifiers(const QString& text) {
    QStringList modifiers;
    QString rest = dropVariationSelectors(text).trimmed();
    while (!rest.isEmpty()) {
        const auto modifier = leadingModifier(rest);
        // Stopping at the first part that is no modifier keeps a "+" key intact: "Ctrl++" gives
        // "Ctrl" and "+". "Num+5" also stays whole, for keyName() to read.
        if (!modifier) break;
        modifiers << QString::fromLatin1(modifier->first->canonical);
        rest.remove(0, modifier->second);
    }
    return {modifiers, rest};
}

QStringList keyCaps(const QString& text) {
    auto [caps, rest] = splitModifiers(text);
    if (!rest.isEmpty()) caps << rest;
    return caps;
}

QString spokenLabel(const QString& text) {
    const auto [modifiers, rest] = splitModifiers(text);
    QStringList words;
    for (const QString& modifier : modifiers) words << spokenModifier(modifier);
    if (!rest.isEmpty()) words << keyName(rest);
    return words.join(QLatin1Char(' '));
}

QString spokenLabel(const QStringList& keyCaps) {
    QStringList words;
    for (const QString& cap : keyCaps) {
        const QString modifier = spokenModifier(cap);
        // Modifiers are tried first because keyName() does not know them and would return "Ctrl"
        // unchanged.
        words << (modifier.isEmpty() ? keyName(cap) : modifier);
    }
    return words.join(QLatin1Char(' '));
}

// The table goes first, then the keypad prefix, whose remainder is looked up in turn: "Num+PgUp"
// becomes "Keypad Page Up". A bare "Num+" has no remainder and comes back as it is.
QString keyName(const QString& key) {
    if (const auto name = keyNames().constFind(key); name != keyNames().cend()) return *name;
    if (key.startsWith(keypadPrefix) && key.size() > keypadPrefix.size())
        return QStringLiteral("Keypad ") + keyName(key.mid(keypadPrefix.size()));
    // Two units starting with a high surrogate are one character outside the basic plane, so they
    // count as a single character too.
    if (key.size() == 1 || (key.size() == 2 && key.at(0).isHighSurrogate())) return key.toUpper();
    return key;
}

} // namespace tolvane::ShortcutSpeech
