#include "core/SavedTranslation.h"

#include "core/UnicodeText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace tolvane {

namespace {

constexpr int kPreviewLength = 180;

// QJsonObject sorts its keys, so the object is written by hand around Qt's string escaping.
QByteArray jsonString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    QByteArray string = array.mid(1, array.size() - 2);
    // Qt's JSON reader drops a byte order mark that opens a string, but keeps the escaped form.
    if (text.startsWith(QChar::ByteOrderMark)) string.replace(1, 3, "\\ufeff");
    return string;
}

std::optional<QUuid> parseUuid(const QString& text) {
    // Only the plain 8-4-4-4-12 form: QUuid would also take braces and ids of other lengths.
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (!pattern.match(text).hasMatch()) return std::nullopt;
    return QUuid::fromString(text);
}

QString upperCode(const TranslationLanguage& language) {
    return language.languageCode().value_or(language.rawValue).toUpper();
}

} // namespace

SavedTranslation SavedTranslation::make(TranslationDirection direction, QString source, QString result) {
    return SavedTranslation{QUuid::createUuid(), std::move(direction), std::move(source), std::move(result)};
}

bool SavedTranslation::hasSameContent(const SavedTranslation& other) const {
    return direction == other.direction && isCanonicallyEqual(source, other.source) &&
           isCanonicallyEqual(result, other.result);
}

QString SavedTranslation::rowTitle() const {
    // The cut comes before the collapse of white space, as the sidebar expects at most 180.
    QString preview = leadingCharacters(result, kPreviewLength).simplified();
    if (preview.isEmpty()) preview = leadingCharacters(source, kPreviewLength);
    return upperCode(direction.source) + QStringLiteral(" → ") + upperCode(direction.target) +
           QStringLiteral(" · ") + preview;
}

QByteArray SavedTranslation::toJson() const {
    return "{\"id\":" + jsonString(id.toString(QUuid::WithoutBraces).toUpper()) +
           ",\"direction\":" + jsonString(direction.id()) + ",\"source\":" + jsonString(source) +
           ",\"result\":" + jsonString(result) + '}';
}

Decoded<SavedTranslation> SavedTranslation::fromJson(const QJsonValue& value) {
    if (!value.isObject()) return DecodingError{QStringLiteral("Expected a saved translation object")};
    const QJsonObject object = value.toObject();
    for (const char* key : {"id", "direction", "source", "result"}) {
        const QJsonValue field = object.value(QLatin1String(key));
        if (field.isUndefined()) return DecodingError{QStringLiteral("Missing key \"%1\"").arg(key)};
        if (!field.isString()) return DecodingError{QStringLiteral("Key \"%1\" is not a string").arg(key)};
    }
    const auto id = parseUuid(object.value(u"id").toString());
    if (!id) return DecodingError{QStringLiteral("Invalid identifier")};
    const auto direction = TranslationDirection::decode(object.value(u"direction"));
    if (!direction) return direction.error();
    return SavedTranslation{*id, *direction, object.value(u"source").toString(),
                            object.value(u"result").toString()};
}

QByteArray SavedTranslation::encodeList(const QList<SavedTranslation>& records) {
    QByteArray data = "[";
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0) data += ',';
        data += records[i].toJson();
    }
    return data + ']';
}

Decoded<QList<SavedTranslation>> SavedTranslation::decodeList(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) return DecodingError{error.errorString()};
    if (!document.isArray()) return DecodingError{QStringLiteral("Expected an array of saved translations")};
    QList<SavedTranslation> records;
    for (const QJsonValue& element : document.array()) {
        auto record = fromJson(element);
        if (!record) return record.error();
        records.append(*record);
    }
    return records;
}

} // namespace tolvane
