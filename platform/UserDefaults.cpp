#include "platform/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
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
// A writer holds the lock for one write of the file; waiting longer than this means it hangs, and
// the write is reported as failed rather than freeze the window.
constexpr int kLockWait = 1000; // ms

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

UserDefaults::UserDefaults(QString filePath) : m_file(std::move(filePath)) {}

QString UserDefaults::standardFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tolvane/defaults.json";
}

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults(standardFilePath());
    return defaults;
}

void UserDefaults::refresh() const {
    if (m_stamp && m_file.stamp() == *m_stamp) return;
    QString error;
    if (const auto contents = m_file.read(&error)) {
        adopt(*contents);
        return;
    }
    m_document = QJsonObject();
    m_stamp.reset();
    m_loadError = QStringLiteral("The settings file could not be read: %1").arg(error);
}

void UserDefaults::adopt(const PrivateFile::Contents& contents) const {
    m_stamp = contents.stamp;
    m_document = QJsonObject();
    m_loadError.reset();
    if (!contents.stamp.exists) return;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(contents.bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        m_loadError = QStringLiteral("The settings file is damaged: %1").arg(parseError.errorString());
    } else if (!document.isObject()) {
        m_loadError = QStringLiteral("The settings file is damaged: it does not hold settings.");
    } else {
        m_document = document.object();
    }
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
    const QJsonValue encoded = encode(value);
    return change([&](QJsonObject& document) {
        document.insert(key, encoded);
        return true;
    });
}

bool UserDefaults::remove(const QString& key) {
    return change([&](QJsonObject& document) {
        if (!document.contains(key)) return false; // nothing to write
        document.remove(key);
        return true;
    });
}

bool UserDefaults::change(const std::function<bool(QJsonObject&)>& edit) {
    if (!m_file.makeFolder()) return false;
    // Another Tolvane may be writing at this moment: without the lock, the later of two writes
    // would drop the other's change, and both would report success.
    QLockFile lock(m_file.path() + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWait)) return false;
    refresh();
    if (m_loadError) return false;
    QJsonObject document = m_document;
    if (!edit(document)) return true;
    const auto stamp = m_file.replace(QJsonDocument(document).toJson(QJsonDocument::Indented));
    if (!stamp) {
        m_stamp.reset(); // whatever the attempt left is read afresh
        return false;
    }
    m_document = std::move(document);
    m_stamp = *stamp;
    return true;
}

} // namespace tolvane
