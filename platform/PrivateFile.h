#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <ctime>
#include <optional>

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

    // A missing file reads as no bytes with a stamp that says so. On failure, `error` says why.
    std::optional<Contents> read(QString* error) const;

    // Replaces the file with `bytes` (mode 0600, or the old file's stricter one), creating missing
    // folders with mode 0700. Answers the stamp of the new file once it reads back identical.
    std::optional<Stamp> replace(const QByteArray& bytes) const;

    // Creates the missing folders above the file, owner-only.
    bool makeFolder() const;

private:
    QString m_path;
};

} // namespace tolvane
