#include "platform/PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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

// Why a write failed, from the system's error number; what matters most to say is a full disk.
QString writeFailure(int code) {
    if (code == ENOSPC) return QStringLiteral("the disk is full");
    if (code == 0) return QStringLiteral("not all of it reached the disk");
    return QString::fromLocal8Bit(strerror(code));
}

const QString kNoFolder = QStringLiteral("its folder could not be made");

} // namespace

const QString PrivateFile::notAFile = QStringLiteral("it is not a regular file");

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

std::optional<PrivateFile::Contents> PrivateFile::read(QString* error, qint64 largest) const {
    const auto fail = [error](const QString& why) -> std::optional<Contents> {
        if (error) *error = why;
        return std::nullopt;
    };
    const auto failWithErrno = [&fail] { return fail(QString::fromLocal8Bit(strerror(errno))); };
    const QString tooLarge = QStringLiteral("it is larger than %1 MB").arg(largest / (1024 * 1024));
    const QByteArray path = QFile::encodeName(m_path);
    // Only a regular file is opened: opening a FIFO put in its place waits for a writer that never
    // comes, and opening a device can do anything. A FIFO or device swapped in after this look still
    // cannot block the open, and is caught by the look at what was opened.
    struct stat status {};
    if (::stat(path.constData(), &status) != 0) {
        if (errno == ENOENT) return Contents{};
        return failWithErrno();
    }
    if (!S_ISREG(status.st_mode)) return fail(notAFile);
    const int descriptor = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT) return Contents{};
        return failWithErrno();
    }
    const auto closeFile = qScopeGuard([descriptor] { ::close(descriptor); });
    if (::fstat(descriptor, &status) != 0) return failWithErrno();
    if (!S_ISREG(status.st_mode)) return fail(notAFile);
    if (status.st_size > largest) return fail(tooLarge);
    Contents contents{QByteArray(), stampOf(status)};
    // One byte more than the size said, to notice a file that grew meanwhile.
    contents.bytes.resize(status.st_size + 1);
    qsizetype filled = 0;
    while (filled < contents.bytes.size()) {
        const ssize_t count =
            ::read(descriptor, contents.bytes.data() + filled, contents.bytes.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return failWithErrno();
        if (count == 0) break;
        filled += count;
        if (filled > largest) return fail(tooLarge);
        if (filled == contents.bytes.size()) contents.bytes.resize(std::min<qint64>(filled * 2, largest + 1));
    }
    contents.bytes.truncate(filled);
    return contents;
}

std::optional<PrivateFile::Stamp> PrivateFile::replace(const QByteArray& bytes, QString* error) const {
    const auto fail = [error](const QString& why) -> std::optional<Stamp> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!makeFolder()) return fail(kNoFolder);
    const mode_t mode = replacementMode(m_path);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) return fail(writeFailure(errno));
    // Qt buffers a small write and, when the disk is full, only finds out inside commit(), where it
    // then renames the empty temporary file over the old one. So every step is checked here, up to
    // the data reaching the disk (Qt syncs too, but ignores a failure).
    errno = 0;
    const bool written = ::fchmod(file.handle(), mode) == 0 && file.write(bytes) == bytes.size() &&
                         file.flush() && file.size() == bytes.size() &&
                         (::fdatasync(file.handle()) == 0 || errno == EINVAL);
    if (!written) {
        const int code = errno;
        file.cancelWriting();
        return fail(writeFailure(code));
    }
    if (!file.commit()) return fail(writeFailure(errno));
    if (const auto stamp = readsBackAs(bytes)) return stamp;
    return fail(QStringLiteral("it did not read back as written"));
}

std::optional<PrivateFile::Stamp> PrivateFile::readsBackAs(const QByteArray& bytes) const {
    const int descriptor =
        ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    const auto closeFile = qScopeGuard([descriptor] { ::close(descriptor); });
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != bytes.size())
        return std::nullopt;
    // Compared a piece at a time: a second copy of a library of megabytes would cost more than
    // reading it.
    std::array<char, 64 * 1024> piece;
    qsizetype compared = 0;
    for (;;) {
        const ssize_t count = ::read(descriptor, piece.data(), piece.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        if (compared + count > bytes.size() ||
            std::memcmp(piece.data(), bytes.constData() + compared, static_cast<size_t>(count)) != 0)
            return std::nullopt;
        compared += count;
    }
    if (compared != bytes.size()) return std::nullopt;
    return stampOf(status);
}

bool PrivateFile::makeFolder() const {
    return makeOwnerOnlyFolders(QFileInfo(m_path).absolutePath());
}

bool PrivateFile::tidy(std::chrono::milliseconds wait) const {
    const auto held = lock(wait);
    if (!held) return false;
    const QFileInfo file(m_path);
    const QByteArray folder = QFile::encodeName(file.absolutePath());
    // A folder made before Tolvane made its folders owner-only, or by hand.
    struct stat status {};
    if (::stat(folder.constData(), &status) == 0 && status.st_uid == ::geteuid() && (status.st_mode & 077))
        ::chmod(folder.constData(), status.st_mode & 0700);
    // A write fills a temporary file beside this one (the name and six characters more) and renames
    // it over the file, all under the lock: with the lock held, any such file is left over.
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(file.fileName()) + "\\.[A-Za-z0-9]{6}"));
    QDir directory = file.absoluteDir();
    for (const QString& name : directory.entryList(QDir::Files | QDir::Hidden)) {
        if (temporary.match(name).hasMatch()) directory.remove(name);
    }
    return true;
}

PrivateFile::Lock::~Lock() {
    if (m_descriptor >= 0) ::close(m_descriptor); // closing lets go of the lock
}

std::optional<PrivateFile::Lock> PrivateFile::lock(std::chrono::milliseconds wait, QString* error) const {
    const auto fail = [error](const QString& why) -> std::optional<Lock> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!makeFolder()) return fail(kNoFolder);
    // The lock file stays: removing it would let a waiting writer lock a file nobody else sees.
    const int descriptor =
        ::open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnlyFile);
    if (descriptor < 0) return fail(writeFailure(errno));
    Lock lock(descriptor);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return fail(writeFailure(errno));
        if (std::chrono::steady_clock::now() >= deadline)
            return fail(
                QStringLiteral("another Tolvane held it longer than %1 s").arg(double(wait.count()) / 1000));
        std::this_thread::sleep_for(kLockPoll);
    }
    return lock;
}

} // namespace tolvane
