#include "platform/PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace tolvane {

namespace {

constexpr mode_t kOwnerOnlyFile = S_IRUSR | S_IWUSR;
// Another writer holds the lock for one write of a small file: a few milliseconds.
constexpr std::chrono::milliseconds kLockPoll{2};

PrivateFile::Stamp stampOf(const struct stat& status) {
    return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

bool operator==(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool makeOwnerOnlyFolders(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isDir()) return true;
    if (info.exists()) return false;
    const QString parent = info.absolutePath();
    if (parent == info.absoluteFilePath() || !makeOwnerOnlyFolders(parent)) return false;
    // Another process may create it at the same moment; what counts is that it is there.
    return QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
           QFileInfo(folder).isDir();
}

// The settings hold the user's texts: nobody else may read them. A file its owner made stricter
// still (read-only, say) keeps that.
mode_t replacementMode(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return kOwnerOnlyFile;
    return status.st_mode & kOwnerOnlyFile;
}

} // namespace

bool PrivateFile::Stamp::operator==(const Stamp& other) const {
    if (exists != other.exists) return false;
    if (!exists) return true;
    return device == other.device && inode == other.inode && size == other.size &&
           modified == other.modified && changed == other.changed;
}

PrivateFile::Stamp PrivateFile::stamp() const {
    struct stat status {};
    if (::stat(QFile::encodeName(m_path).constData(), &status) != 0) return {};
    return stampOf(status);
}

std::optional<PrivateFile::Contents> PrivateFile::read(QString* error) const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.error() == QFileDevice::OpenError && !file.exists()) return Contents{};
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(file.handle(), &status) != 0) {
        if (error) *error = QString::fromLocal8Bit(strerror(errno));
        return std::nullopt;
    }
    Contents contents{file.readAll(), stampOf(status)};
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    return contents;
}

std::optional<PrivateFile::Stamp> PrivateFile::replace(const QByteArray& bytes) const {
    if (!makeFolder()) return std::nullopt;
    const mode_t mode = replacementMode(m_path);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) return std::nullopt;
    // Qt buffers a small write and, when the disk is full, only finds out inside commit(), where it
    // then renames the empty temporary file over the old one. So every step is checked here, up to
    // the data reaching the disk (Qt syncs too, but ignores a failure).
    const bool written = ::fchmod(file.handle(), mode) == 0 && file.write(bytes) == bytes.size() &&
                         file.flush() && file.size() == bytes.size() &&
                         (::fdatasync(file.handle()) == 0 || errno == EINVAL);
    if (!written) {
        file.cancelWriting();
        return std::nullopt;
    }
    if (!file.commit()) return std::nullopt;
    const auto stored = read(nullptr);
    if (!stored || stored->bytes != bytes) return std::nullopt;
    return stored->stamp;
}

bool PrivateFile::makeFolder() const {
    return makeOwnerOnlyFolders(QFileInfo(m_path).absolutePath());
}

PrivateFile::Lock::~Lock() {
    if (m_descriptor >= 0) ::close(m_descriptor); // closing lets go of the lock
}

std::optional<PrivateFile::Lock> PrivateFile::lock(std::chrono::milliseconds wait) const {
    if (!makeFolder()) return std::nullopt;
    // The lock file stays: removing it would let a waiting writer lock a file nobody else sees.
    const int descriptor =
        ::open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnlyFile);
    if (descriptor < 0) return std::nullopt;
    Lock lock(descriptor);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(kLockPoll);
    }
    return lock;
}

} // namespace tolvane
