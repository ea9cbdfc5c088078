#pragma once

#include "core/PanelNotice.h"
#include "core/ReplacePresentation.h"
#include "core/TranslationSuccessFeedback.h"
#include "window/TranslationResult.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsOpacityEffect;
class QShortcut;
class QVariantAnimation;

namespace tolvane {

class ActionIconButton;
class CopyConfirmationToast;
class LanguagePicker;
class TolvaneActionButton;
class TolvaneLabel;
class TranslationLanguageCatalog;

// The lower half of the translation panel: the target-language picker, the result area (or the
// Quick Panel's empty-clipboard message), the bar with the status, save, copy and the replace
// action, and the success message that rises from the bottom for a moment.
class TargetTranslationSection : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        TranslationResult::Fields result; // the result area's fields (phase, texts, pair, …)
        TranslationDirection direction;
        bool isComposing = false;
        bool canSwap = true;
        QString status;
        TranslationSuccessFeedback successFeedback;
        std::optional<QString> emptyClipboardMessage;
        bool isSaved = false;
        std::optional<ReplacePresentation> replace;
        std::optional<PanelNotice> notice;
        bool reduceMotion = false;
    };

    struct Actions {
        std::function<void()> translate;
        std::function<void()> toggleSaved;
        std::function<void()> copyResult;
        std::function<void()> replaceSelection;
        std::function<void()> copyAndClose;
        std::function<void(bool)> selectionChanged;
        std::function<void(const TranslationDirection&)> chooseDirection;
        std::function<void()> showGettingStarted;
    };

    // The measures of the section: the bar's height, the space under the picker and the room kept
    // free for the bar under the content.
    static int barHeight(bool hasReplace);
    static int spacing(const TranslationPhase& phase, bool hasNotice);
    static int bottomPadding(const TranslationPhase& phase, bool hasStatus, bool hasEmptyClipboardMessage,
                             bool hasNotice, bool hasReplace);

    TargetTranslationSection(Actions actions, TranslationLanguageCatalog& catalog, QWidget* parent = nullptr);

    void setFields(const Fields& fields);

    LanguagePicker* picker() const { return m_picker; }
    TranslationResult* result() const { return m_result; }
    TolvaneLabel* statusLabel() const { return m_status; }
    TolvaneLabel* noticeLabel() const { return m_noticeText; }
    ActionIconButton* saveButton() const { return m_save; }
    ActionIconButton* copyButton() const { return m_copy; }
    TolvaneActionButton* primaryButton() const { return m_primary; }
    CopyConfirmationToast* toast() const { return m_toast; }
    bool isToastShown() const { return m_toastShown; }
    QWidget* emptyClipboardBlock() const { return m_emptyClipboard; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void showToast(bool shown, bool animated);

    Actions m_actions;
    Fields m_fields;
    LanguagePicker* m_picker;
    TranslationResult* m_result;
    QWidget* m_emptyClipboard;
    TolvaneLabel* m_emptyClipboardMessage;
    QWidget* m_bar;
    QWidget* m_notice;
    TolvaneLabel* m_noticeText;
    QWidget* m_noticeSymbol;
    TolvaneLabel* m_status;
    ActionIconButton* m_save;
    ActionIconButton* m_copy;
    TolvaneActionButton* m_primary;
    QList<QShortcut*> m_returnShortcuts; // Return and Enter press the primary button
    CopyConfirmationToast* m_toast = nullptr;
    QGraphicsOpacityEffect* m_toastOpacity = nullptr;
    QVariantAnimation* m_toastMotion;
    bool m_toastShown = false;
    qreal m_toastProgress = 0; // 0 hidden, 1 shown
};

} // namespace tolvane
