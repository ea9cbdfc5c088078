/*
 * Stores one language pair per editor in the user defaults, as the pair's id under a key from
 * rawValue. Reading tolerates missing or unusable values by falling back to builtInPair, while
 * writing passes the store's answer on to the caller.
 */
#include "core/TranslationPairMemory.h"

#include "platform/UserDefaults.h"

namespace tolvane {

// These strings are the storage keys themselves, so changing one would orphan the pair already
// stored under it. A new editor needs a case here and an entry in the list that editorFromRawValue
// walks.
QString TranslationPairMemory::rawValue(Editor editor) {
    switch (editor) {
    case Editor::main:
        return QStringLiteral("tolvane.mainWindowPair");
    case Editor::quickPanel:
        return QStringLiteral("tolvane.quickPanelPair");
    }
    Q_UNREACHABLE();
}

std::optional<TranslationPairMemory::Editor> TranslationPairMemory::editorFromRawValue(const QString& text) {
    for (Editor editor : {Editor::main, Editor::quickPanel}) {
        if (text == rawValue(editor)) return editor;
    }
    return std::nullopt;
}

const TranslationDirection& TranslationPairMemory::builtInPair() {
    static const TranslationDirection direction{TranslationLanguage{QStringLiteral("en")},
                                                TranslationLanguage{QStringLiteral("es")}};
    return direction;
}

// The fallback is only returned, not written, so the stored value stays until remember replaces
// it.
TranslationDirection TranslationPairMemory::pair(Editor editor) const {
    const auto stored = m_defaults.value<QString>(rawValue(editor));
    if (!stored) return builtInPair();
    const auto direction = TranslationDirection::fromID(*stored);
    if (!direction) return builtInPair();
    // "v2|en|EN" parses (to canonical identifiers), but a window translating a language into itself
    // is no use.
    if (direction->source == direction->target) return builtInPair();
    return *direction;
}

bool TranslationPairMemory::remember(Editor editor, const TranslationDirection& direction) {
    return m_defaults.set(rawValue(editor), direction.id());
}

const std::optional<QString>& TranslationPairMemory::writeFailure() const {
    return m_defaults.writeError();
}

QString TranslationPairMemory::location() const {
    return m_defaults.filePath();
}

} // namespace tolvane
