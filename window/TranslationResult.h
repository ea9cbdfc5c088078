#pragma once

#include "core/NotReadyCheck.h"
#include "core/SavedTranslation.h"
#include "core/TranslationInputOrigin.h"
#include "core/TranslationPhase.h"

#include <QLabel>
#include <QStackedWidget>

class QMenu;

#include <functional>
#include <optional>

namespace tolvane {

class PreparationGuidance;
class TolvaneActionButton;

class ResultTextView;
class TranslationLanguageCatalog;
class TranslationSkeleton;

// The content of the target section under its language picker: one of eight faces, chosen from
// the view's phase and input.
class TranslationResult : public QStackedWidget {
    Q_OBJECT
public:
    enum class Face {
        failure,     // the message and "Try Again"
        heading,     // "Translation" in the target language, while there is nothing to translate
        guidance,    // the pair must be prepared first
        unsupported, // the pair cannot be translated, with other targets to choose from
        result,      // the translation
        provisional, // the previous translation, dimmed, while the typed text is translated again
        skeleton,    // the loading bars after a paste or a language change
        pending,     // an empty provisional text
    };

    struct Fields {
        TranslationPhase phase;
        std::optional<SavedTranslation> result;
        std::optional<SavedTranslation> retainedResult;
        TranslationInputOrigin inputOrigin = TranslationInputOrigin::typing;
        bool isTranslating = false;
        bool isEmpty = true;
        TranslationLanguage targetLanguage;
        TranslationLanguage sourceLanguage;
        QString sourceText;
        bool isQuickPanel = false;
        std::optional<NotReadyCheck> notReadyCheck;
    };

    struct Actions {
        std::function<void()> translate;
        std::function<void(const TranslationLanguage&)> chooseTarget;
        std::function<void(bool)> selectionChanged;
    };

    static Face face(const Fields& fields);
    static constexpr auto unsupportedMessage = "This language pair isn't supported on this system.";

    TranslationResult(Actions actions, TranslationLanguageCatalog& catalog, QWidget* parent = nullptr);

    void setFields(const Fields& fields);
    Face currentFace() const { return m_face; }
    // What the face shown says of the request (the guidance's message, the skeleton, the
    // translation …): where the keyboard waits while the face offers no control, named for a
    // screen reader.
    QWidget* restingPlace() const;

    QLabel* failureMessage() const { return m_failureMessage; }
    QLabel* heading() const { return m_heading; }
    PreparationGuidance* guidance() const { return m_guidance; }
    QLabel* unsupportedPair() const { return m_unsupportedPair; }
    TolvaneActionButton* otherTargets() const { return m_otherTargets; }
    ResultTextView* finalText() const { return m_final; }
    ResultTextView* provisionalText() const { return m_provisional; }
    TranslationSkeleton* skeleton() const { return m_skeleton; }

private:
    QWidget* makeFailureRow();
    QWidget* makeUnsupportedNotice();
    // The supported languages other than the pair's, read when the menu opens.
    void fillOtherTargets(QMenu& menu);
    // The final and the pending view take turns with one text: the view that holds it already
    // shows it, whichever role it had, since filling the other anew would copy and lay out the
    // whole text again, which for a long text holds the window up. Swaps the roles when `other`
    // holds `text` and `shown` does not.
    static void takeTurn(ResultTextView*& shown, ResultTextView*& other, const QString& text);
    // Empties the result views off screen unless their text may come back as it is.
    void releaseHiddenResults();

    Actions m_actions;
    TranslationLanguageCatalog& m_catalog;
    Fields m_fields;
    Face m_face = Face::heading;

    QWidget* m_failureRow;
    QLabel* m_failureMessage;
    QLabel* m_heading;
    PreparationGuidance* m_guidance;
    QWidget* m_unsupportedNotice;
    QLabel* m_unsupportedMessage;
    QLabel* m_unsupportedPair;
    TolvaneActionButton* m_otherTargets;
    ResultTextView* m_final;
    ResultTextView* m_provisional;
    TranslationSkeleton* m_skeleton;
};

} // namespace tolvane
