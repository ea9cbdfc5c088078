// Stored pair ids and saved translations come from a file the user or another program can edit.
// Whatever the bytes, reading them must not crash, a direction read must hold only well-formed
// language tags, and what is read must be written back in a form that reads the same.

#include "core/SavedTranslation.h"
#include "core/TranslationDirection.h"
#include "platform/Locale.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

using namespace tolvane;

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

void checkDirection(const TranslationDirection& direction) {
    require(locale::isWellFormedIdentifier(direction.source.rawValue));
    require(locale::isWellFormedIdentifier(direction.target.rawValue));
    if (direction.source != direction.target)
        require(TranslationDirection::fromID(direction.id()) == direction);
    require(!direction.title().isEmpty());
}

void checkPairID(const QString& id) {
    if (const auto direction = TranslationDirection::fromID(id)) checkDirection(*direction);
    if (const auto decoded = TranslationDirection::decode(id)) {
        checkDirection(*decoded);
        require(static_cast<bool>(TranslationDirection::decode(decoded->encode())));
    }
}

void checkSavedTranslations(const QByteArray& data) {
    const auto records = SavedTranslation::decodeList(data);
    if (records) {
        for (const SavedTranslation& record : *records) {
            checkDirection(record.direction);
            require(!record.rowTitle().isEmpty());
        }
        const auto again = SavedTranslation::decodeList(SavedTranslation::encodeList(*records));
        require(again && *again == *records);
    }
    const auto record = SavedTranslation::fromJson(QJsonDocument::fromJson(data).object());
    if (record)
        require(static_cast<bool>(
            SavedTranslation::fromJson(QJsonDocument::fromJson(record->toJson()).object())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkPairID(QString::fromUtf8(bytes));
    checkSavedTranslations(bytes);
    return 0;
}
