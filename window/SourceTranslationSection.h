#pragma once

#include "core/TranslationDirection.h"
#include "core/TranslationInputOrigin.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class LanguagePicker;
class TolvaneLabel;
class TranslationLanguageCatalog;
class TranslationSourceEditor;

// The upper half of the translation panel: the source-language picker above the editor, with a
// placeholder in the source language while the text is empty.
class SourceTranslationSection : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QString sourceText;
        TranslationDirection direction;
        bool isBusy = false; // composing: the picker waits
        bool canSwap = true;
        bool sourceFocused = false;
        bool isReplacing = false;
    };

    static constexpr auto replacingHint = "Return adds a line break. Press Tab, then Return, to replace.";

    explicit SourceTranslationSection(TranslationLanguageCatalog& catalog, QWidget* parent = nullptr);

    void setFields(const Fields& fields);

    LanguagePicker* picker() const { return m_picker; }
    TranslationSourceEditor* editor() const { return m_editor; }
    TolvaneLabel* placeholder() const { return m_placeholder; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LanguagePicker* m_picker;
    TranslationSourceEditor* m_editor;
    TolvaneLabel* m_placeholder;
};

} // namespace tolvane
