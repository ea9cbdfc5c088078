#pragma once

#include "core/TranslationDirection.h"

#include <QString>

#include <optional>

namespace tolvane {

class UserDefaults;

// The language pair each translation window last used, so that it starts with it next time.
class TranslationPairMemory {
public:
    enum class Editor { main, quickPanel };

    // "tolvane.mainWindowPair", "tolvane.quickPanelPair"
    static QString rawValue(Editor editor);
    static std::optional<Editor> editorFromRawValue(const QString& text);

    // English → Spanish: the pair the distribution's Apertium offers out of the box, so a first start
    // opens on a pair that translates.
    static const TranslationDirection& builtInPair();

    explicit TranslationPairMemory(UserDefaults& defaults) : m_defaults(defaults) {}

    // The remembered pair, or the built-in pair when none is stored or the stored one is unusable.
    TranslationDirection pair(Editor editor) const;
    // False when the store refused the write.
    bool remember(Editor editor, const TranslationDirection& direction);
    // Why the last refused write was refused, where the store can tell.
    const std::optional<QString>& writeFailure() const;
    // Where the pairs are stored, for a message about a pair that could not be.
    QString location() const;

private:
    UserDefaults& m_defaults;
};

} // namespace tolvane
