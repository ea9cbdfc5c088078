#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cmath>

namespace tolvane {

namespace {

// Binary values are stored readably where they can be: saved translations are UTF-8 JSON, and a
// user who opens the file should see them as text.
constexpr auto kTextData = "utf8";
constexpr auto kBinaryData = "base64";
constexpr double kLargestExactInteger = 9007199254740992.0; // 2^53

std::optional<QString> utf8Text(const QByteArray& bytes) {
    // A leading byte order mark would be lost twice over: the decoder drops it unless told to keep
    // it, and Qt's JSON reader drops it from the start of a string. Such bytes go in base64.
    auto decoder = QStringDecoder(QStringDecoder::Utf8,
                                  QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError() || text.startsWith(QChar::ByteOrderMark)) return std::nullopt;
    return text;
}

} // namespace

UserDefaults::UserDefaults(QString filePath) : m_filePath(std::move(filePath)) {
    if (!QFileInfo::exists(m_filePath)) return;
    QString error;
    if (auto document = readDocument(&error)) {
        m_document = *document;
    } else {
        m_loadError = error;
    }
}

QString UserDefaults::standardFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tolvane/defaults.json";
}

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults(standardFilePath());
    return defaults;
}

std::optional<QJsonObject> UserDefaults::readDocument(QString* error) const {
    QFile file(m_filePath);
    if (!file.exists()) return QJsonObject();
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("The settings file could not be read: %1").arg(file.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error) *error = QStringLiteral("The settings file is damaged: %1").arg(parseError.errorString());
        return std::nullopt;
    }
    if (!document.isObject()) {
        if (error) *error = QStringLiteral("The settings file is damaged: it does not hold settings.");
        return std::nullopt;
    }
    return document.object();
}

std::optional<UserDefaults::Value> UserDefaults::decode(const QJsonValue& json) {
    switch (json.type()) {
    case QJsonValue::String:
        return Value(json.toString());
    case QJsonValue::Bool:
        return Value(json.toBool());
    case QJsonValue::Double: {
        const double number = json.toDouble();
        if (std::trunc(number) != number || std::fabs(number) > kLargestExactInteger) return std::nullopt;
        return Value(static_cast<qint64>(number));
    }
    case QJsonValue::Array: {
        QStringList list;
        for (const QJsonValue& element : json.toArray()) {
            if (!element.isString()) return std::nullopt;
            list.append(element.toString());
        }
        return Value(list);
    }
    case QJsonValue::Object: {
        const QJsonObject object = json.toObject();
        if (object.size() != 1) return std::nullopt;
        if (object.value(kTextData).isString()) return Value(object.value(kTextData).toString().toUtf8());
        if (object.value(kBinaryData).isString()) {
            auto decoded = QByteArray::fromBase64Encoding(object.value(kBinaryData).toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded) return std::nullopt;
            return Value(*decoded);
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QJsonValue UserDefaults::encode(const Value& value) {
    return std::visit(
        [](const auto& held) -> QJsonValue {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, QStringList>) {
                return QJsonArray::fromStringList(held);
            } else if constexpr (std::is_same_v<T, QByteArray>) {
                if (auto text = utf8Text(held)) return QJsonObject{{kTextData, *text}};
                return QJsonObject{{kBinaryData, QString::fromLatin1(held.toBase64())}};
            } else {
                return QJsonValue(held);
            }
        },
        value);
}

bool UserDefaults::set(const QString& key, const Value& value) {
    QJsonObject document = m_document;
    document.insert(key, encode(value));
    return write(document);
}

bool UserDefaults::remove(const QString& key) {
    if (!m_document.contains(key)) return !m_loadError;
    QJsonObject document = m_document;
    document.remove(key);
    return write(document);
}

bool UserDefaults::write(const QJsonObject& document) {
    if (m_loadError) return false;
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath())) return false;
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) return false;
    m_document = document;
    return true;
}

} // namespace tolvane
