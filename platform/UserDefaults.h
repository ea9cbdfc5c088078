#pragma once

#include "platform/PrivateFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <rapidjson/fwd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace tolvane {

// Typed user settings kept in one JSON document, written atomically on every change.
//
// Not QSettings: its cache hides failed writes and its INI form loses types (a one-element list
// comes back as a string). Here a write either reaches the disk or reports failure.
//
// The file is shared: another Tolvane, or the user with an editor, may change it while this one
// runs. Every read picks up such a change (a look at the file's stamp tells whether there is one),
// and every write takes an advisory lock, reads the file afresh and changes only its own key.
//
// A document that cannot be read (malformed, truncated, not an object) is reported through
// `loadError()` and is never overwritten: every write fails until the user mends or removes it,
// and the next read after that sees the mended file.
class UserDefaults {
public:
    using Value = std::variant<QString, qint64, bool, QStringList, QByteArray>;

    // A writer holds the lock for one write of the file; waiting longer than this means it hangs,
    // and the write is reported as failed rather than freeze the window.
    static constexpr std::chrono::milliseconds kLockWait{1000};

    explicit UserDefaults(QString filePath);
    ~UserDefaults();

    // $XDG_CONFIG_HOME/tolvane/defaults.json
    static QString standardFilePath();
    // The application's one store over `standardFilePath()`, opened on first use.
    static UserDefaults& standard();

    const QString& filePath() const { return m_file.path(); }
    // Creates the folder of the file, owner-only, where it is missing.
    bool makeFolder() const { return m_file.makeFolder(); }
    // Run once at start: removes what writes killed halfway left beside the file, and takes an
    // older, more open folder back to its owner alone.
    bool tidy() { return m_file.tidy(kLockWait); }
    const std::optional<QString>& loadError() const {
        refresh();
        return m_loadError;
    }

    bool contains(const QString& key) const;

    // The stored value when it has type T; nothing when it is missing or of another type.
    template <typename T> std::optional<T> value(const QString& key) const {
        const std::optional<Value> stored = storedValue(key);
        if (stored && std::holds_alternative<T>(*stored)) return std::get<T>(*stored);
        return std::nullopt;
    }

    // What the file holds for `key` now, to confirm a write: `value` already reads the file afresh
    // whenever it changed, and a write only succeeds once the file holds it on disk.
    template <typename T> std::optional<T> readBack(const QString& key) const { return value<T>(key); }

    // Why the last write failed, in words the user can act on ("The settings file could not be
    // written: the disk is full."); nothing once a write succeeded.
    const std::optional<QString>& writeError() const { return m_writeError; }

    // False when the document could not be written, or when the file on disk is unreadable; the
    // file then stays exactly as it was.
    bool set(const QString& key, const Value& value);
    bool remove(const QString& key);

    // Runs `body` holding the file's lock, so that what it reads and then writes back is what the
    // file holds at that moment: no other writer's change can land in between and be lost. Reads in
    // `body` see the file as it is; its writes are made under the same lock. False, without running
    // `body`, when another writer holds the lock too long.
    bool withLock(const std::function<void()>& body);

private:
    std::optional<Value> storedValue(const QString& key) const;

    // Reads the file again when its stamp differs from the one the document was taken from.
    void refresh() const;
    void adopt(const PrivateFile::Contents& contents) const;
    // Writes the document with `key` set to `value`, or removed when `value` is null.
    bool change(const QString& key, const Value* value);
    bool writeFailed(const QString& why);

    PrivateFile m_file;
    // What the file held when it was last read or written, and the stamp it had then: a cache of
    // the file, never ahead of it. Always an object.
    mutable std::unique_ptr<rapidjson::Document> m_document;
    // The text data last written, which the document refers to rather than holds a copy of.
    mutable QByteArray m_heldText;
    mutable std::optional<PrivateFile::Stamp> m_stamp;
    mutable std::optional<QString> m_loadError;
    std::optional<QString> m_writeError;
    // Held while `withLock` runs its body; writes inside take no lock of their own.
    std::optional<PrivateFile::Lock> m_heldLock;
};

} // namespace tolvane
