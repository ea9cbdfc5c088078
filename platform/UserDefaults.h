#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace tolvane {

// Typed user settings kept in one JSON document, written atomically on every change.
//
// Not QSettings: its cache hides failed writes and its INI form loses types (a one-element list
// comes back as a string). Here a write either reaches the disk or reports failure, and a read-back
// reads the file itself.
//
// A document that cannot be read (malformed, truncated, not an object) is reported through
// `loadError()` and is never overwritten: every write fails until the user mends or removes it.
class UserDefaults {
public:
    using Value = std::variant<QString, qint64, bool, QStringList, QByteArray>;

    explicit UserDefaults(QString filePath);

    // $XDG_CONFIG_HOME/tolvane/defaults.json
    static QString standardFilePath();
    // The application's one store over `standardFilePath()`, opened on first use.
    static UserDefaults& standard();

    const QString& filePath() const { return m_filePath; }
    const std::optional<QString>& loadError() const { return m_loadError; }

    bool contains(const QString& key) const { return m_document.contains(key); }

    // The stored value when it has type T; nothing when it is missing or of another type.
    template <typename T> std::optional<T> value(const QString& key) const {
        return typed<T>(decode(m_document.value(key)));
    }

    // Reads `key` from the file on disk, bypassing memory, to confirm what a write stored.
    template <typename T> std::optional<T> readBack(const QString& key) const {
        const auto document = readDocument();
        if (!document) return std::nullopt;
        return typed<T>(decode(document->value(key)));
    }

    // False when the document could not be written (or was unreadable to begin with); memory then
    // keeps the value it had.
    bool set(const QString& key, const Value& value);
    bool remove(const QString& key);

private:
    template <typename T> static std::optional<T> typed(const std::optional<Value>& value) {
        if (value && std::holds_alternative<T>(*value)) return std::get<T>(*value);
        return std::nullopt;
    }
    static std::optional<Value> decode(const QJsonValue& json);
    static QJsonValue encode(const Value& value);

    std::optional<QJsonObject> readDocument(QString* error = nullptr) const;
    bool write(const QJsonObject& document);

    QString m_filePath;
    QJsonObject m_document;
    std::optional<QString> m_loadError;
};

} // namespace tolvane
