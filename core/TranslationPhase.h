#pragma once

#include "core/SavedTranslation.h"

#include <QString>

#include <variant>

namespace tolvane {

// The state of a translation view's latest request, as the view shows it.
class TranslationPhase {
public:
    enum class Kind {
        working,               // text(): the step under way
        success,               // translation(): the record shown
        failure,               // text(): the message shown in the result area
        idle,                  // nothing to show
        needsPreparation,      // supported, but the language data is not installed yet
        unsupported,           // the engine cannot translate the pair
        checkingPreparation,   // preparing the languages, or checking them again
        preparationIncomplete, // prepared or checked again, and still not ready
        preparationFailed,     // preparing the languages failed; text(): what to install by hand, if
                               // Tolvane could not even ask the package manager
    };

    // A view starts idle.
    TranslationPhase() = default;

    static TranslationPhase working(QString step) { return {Kind::working, std::move(step)}; }
    static TranslationPhase success(SavedTranslation translation) {
        return {Kind::success, std::move(translation)};
    }
    static TranslationPhase failure(QString message) { return {Kind::failure, std::move(message)}; }
    static TranslationPhase idle() { return {}; }
    static TranslationPhase needsPreparation() { return {Kind::needsPreparation, {}}; }
    static TranslationPhase unsupported() { return {Kind::unsupported, {}}; }
    static TranslationPhase checkingPreparation() { return {Kind::checkingPreparation, {}}; }
    static TranslationPhase preparationIncomplete() { return {Kind::preparationIncomplete, {}}; }
    static TranslationPhase preparationFailed(QString installByHand = {}) {
        return {Kind::preparationFailed, std::move(installByHand)};
    }

    Kind kind() const { return m_kind; }
    // The step of `working`, the message of `failure` or what `preparationFailed` leaves to do by
    // hand; empty for the other phases.
    QString text() const;
    // The record of `success`; null for the other phases.
    const SavedTranslation* translation() const { return std::get_if<SavedTranslation>(&m_payload); }

    // The phases that show the preparation guidance.
    bool isPreparing() const;
    // Whether the guidance offers to prepare the languages; never in the Quick Panel.
    bool offersPreparation(bool inQuickPanel) const;

    friend bool operator==(const TranslationPhase& a, const TranslationPhase& b);

private:
    using Payload = std::variant<std::monostate, QString, SavedTranslation>;

    TranslationPhase(Kind kind, Payload payload) : m_kind(kind), m_payload(std::move(payload)) {}

    Kind m_kind = Kind::idle;
    Payload m_payload;
};

} // namespace tolvane
