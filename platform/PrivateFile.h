#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

namespace tolvane {

// A per-user file that only its owner may read, replaced whole on every write.
//
// A write either leaves the new bytes on disk, confirmed by reading them back, or fails and leaves
// the old file byte for byte as it was: a full disk must never leave an empty file behind.
class PrivateFile {
public:
    // What tells one version of the file from another without reading it. Every replacement is a
    // new inode, and a change in place moves the size or the change time.
    struct Stamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};

        bool operator==(const Stamp& other) const;
    };

    struct Contents {
        QByteArray bytes;
        Stamp stamp; // of the very file the bytes were read from
    };

    explicit PrivateFile(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    Stamp stamp() const;

    // A missing file reads as no bytes with a stamp that says so. Anything but a regular file, and
    // a file larger than `largest` bytes, fails without being read whole. On failure, `error` says
    // why.
    std::optional<Contents> read(QString* error,
                                 qint64 largest = std::numeric_limits<qint64>::max() - 1) const;

    // Why a read failed, besides what the system says and the size.
    static const QString notAFile;

    // Replaces the file with `bytes` (mode 0600, or the old file's stricter one), creating missing
    // folders with mode 0700. Answers the stamp of the new file once it reads back identical. On
    // failure, `error` says why ("the disk is full").
    std::optional<Stamp> replace(const QByteArray& bytes, QString* error = nullptr) const;

    // Creates the missing folders above the file, owner-only.
    bool makeFolder() const;
    // Takes the file's own folder back to its owner alone, and removes the temporary files that
    // writes killed halfway left beside the file. Waits up to `wait` for the lock, so that no write
    // under way loses its temporary; false when it could not be had.
    bool tidy(std::chrono::milliseconds wait) const;

    // An advisory lock on a file beside this one, held while the object lives; every writer of the
    // file takes it. flock rather than QLockFile: the kernel lets go when a process dies, so no lock
    // is ever stale, and taking it writes nothing (QLockFile syncs its lock file to the disk, which
    // can take longer than a frame).
    class Lock {
    public:
        Lock(Lock&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
        Lock& operator=(Lock&&) = delete;
        ~Lock();

    private:
        friend class PrivateFile;
        explicit Lock(int descriptor) : m_descriptor(descriptor) {}
        int m_descriptor;
    };

    // Waits up to `wait` for the lock; nothing when another writer holds it that long. On failure,
    // `error` says why.
    std::optional<Lock> lock(std::chrono::milliseconds wait, QString* error = nullptr) const;
    QString lockPath() const { return m_path + QStringLiteral(".lock"); }

private:
    // The stamp of the file under the name when it holds exactly `bytes`.
    std::optional<Stamp> readsBackAs(const QByteArray& bytes) const;

    QString m_path;
};

} // namespace tolvane
