#pragma once

#include "core/NotReadyCheck.h"
#include "core/TranslationPhase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

class TolvaneActionButton;
class TolvaneLinkButton;

// Stands in for the translation while the pair must first be prepared: what is going on, one
// action (prepare, check again, try again), when the pair was last found not ready, and either a
// reassurance or the way to the language help.
class PreparationGuidance : public QScrollArea {
    Q_OBJECT
public:
    struct Fields {
        TranslationPhase phase;
        QString source; // display names of the pair's languages
        QString target;
        bool isQuickPanel = false;
        std::optional<NotReadyCheck> notReady;
    };

    struct ActionButton {
        QString title;
        bool isEnabled = true;
        bool hasShortcut = false; // Ctrl+Return prepares
        bool operator==(const ActionButton&) const = default;
    };

    struct Footnote {
        enum class Kind { none, text, languagesLink, packageManagerLink };
        Kind kind = Kind::none;
        QString text;
        bool operator==(const Footnote&) const = default;
    };

    static QString message(const TranslationPhase& phase, const QString& source, const QString& target);
    static ActionButton actionButton(const TranslationPhase& phase, bool isQuickPanel);
    static Footnote footnote(const TranslationPhase& phase, bool isQuickPanel);

    explicit PreparationGuidance(std::function<void()> prepare, QWidget* parent = nullptr);

    void setFields(const Fields& fields);

    TolvaneActionButton* button() const { return m_button; }
    QLabel* messageLabel() const { return m_message; }
    QLabel* notReadyLabel() const { return m_notReady; }
    QLabel* footnoteLabel() const { return m_footnote; }
    TolvaneLinkButton* footnoteLink() const { return m_link; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The footnote goes under the button row, or into it where the area is too short for both.
    void placeFootnote();

    QVBoxLayout* m_column;
    QHBoxLayout* m_row;
    TolvaneActionButton* m_button;
    QLabel* m_message;
    QLabel* m_notReady;
    QWidget* m_note; // the footnote's text or link, under the button row or in it
    QLabel* m_footnote;
    TolvaneLinkButton* m_link;
    Footnote::Kind m_linkKind = Footnote::Kind::none;
};

} // namespace tolvane
