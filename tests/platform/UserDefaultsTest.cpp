#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

using tolvane::UserDefaults;

namespace {

mode_t modeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class UserDefaultsTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath("tolvane/defaults.json"); }

    void writeRaw(const QByteArray& bytes) {
        QDir().mkpath(m_dir.filePath("tolvane"));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readRaw() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(UserDefaultsTest, MissingFileIsEmptyAndNotAnError) {
    UserDefaults defaults(path());
    EXPECT_FALSE(defaults.loadError());
    EXPECT_FALSE(defaults.contains("tolvane.appearance"));
    EXPECT_FALSE(defaults.value<QString>("tolvane.appearance"));
}

TEST_F(UserDefaultsTest, RestartKeepsEveryType) {
    {
        UserDefaults defaults(path());
        ASSERT_TRUE(defaults.set("text", QString("dark")));
        ASSERT_TRUE(defaults.set("number", qint64(3)));
        ASSERT_TRUE(defaults.set("off", false));
        ASSERT_TRUE(defaults.set("one", QStringList{"v2|ko|en"}));
        ASSERT_TRUE(defaults.set("none", QStringList{}));
        ASSERT_TRUE(defaults.set("json", QByteArray(R"([{"id":"x"}])")));
        ASSERT_TRUE(defaults.set("binary", QByteArray("\xff\x00\x01", 3)));
        ASSERT_TRUE(defaults.set("marked", QByteArray("\xef\xbb\xbf[]")));
        // Long enough for the JSON writer's vector path, which must escape them all.
        ASSERT_TRUE(defaults.set("controls", QString("\x1a\x1b\x1c\x1d\x1e\x1f\t\n").repeated(8)));
    }
    UserDefaults reopened(path());
    EXPECT_FALSE(reopened.loadError());
    EXPECT_EQ(reopened.value<QString>("text"), QString("dark"));
    EXPECT_EQ(reopened.value<qint64>("number"), 3);
    EXPECT_EQ(reopened.value<bool>("off"), false);
    EXPECT_EQ(reopened.value<QStringList>("one"), QStringList{"v2|ko|en"});
    EXPECT_EQ(reopened.value<QStringList>("none"), QStringList{});
    EXPECT_EQ(reopened.value<QByteArray>("json"), QByteArray(R"([{"id":"x"}])"));
    EXPECT_EQ(reopened.value<QByteArray>("binary"), QByteArray("\xff\x00\x01", 3));
    // A byte order mark is data like any other byte: a reader may not drop it.
    EXPECT_EQ(reopened.value<QByteArray>("marked"), QByteArray("\xef\xbb\xbf[]"));
    EXPECT_EQ(reopened.value<QString>("controls"), QString("\x1a\x1b\x1c\x1d\x1e\x1f\t\n").repeated(8));
    // A value asked for as another type is absent, never converted.
    EXPECT_FALSE(reopened.value<QString>("one"));
    EXPECT_FALSE(reopened.value<bool>("number"));
    EXPECT_TRUE(reopened.contains("one"));
}

// Strings are escaped a run at a time, in blocks of sixteen bytes: every character that needs an
// escape must get one wherever it falls, and everything else must come through untouched.
TEST_F(UserDefaultsTest, EveryCharacterSurvivesAWriteWhereverItFalls) {
    QString characters;
    for (char16_t unit = 1; unit < 0x80; ++unit)
        characters += QChar(unit);
    characters += u"é€😀«»"_qs;
    for (int offset = 0; offset < 17; ++offset) {
        SCOPED_TRACE(offset);
        const QString text = QString(offset, QLatin1Char('x')) + characters + characters;
        {
            UserDefaults defaults(path());
            ASSERT_TRUE(defaults.set("text", text));
            ASSERT_TRUE(defaults.set("data", text.toUtf8()));
        }
        const QByteArray raw = readRaw();
        EXPECT_TRUE(std::none_of(raw.begin(), raw.end(), [](char byte) {
            return static_cast<unsigned char>(byte) < 0x20 && byte != '\n';
        }));
        EXPECT_TRUE(raw.contains(R"(\u001E\u001F !\"#)")) << raw.toStdString();
        EXPECT_TRUE(raw.contains(R"(Z[\\]^)")) << raw.toStdString();
        UserDefaults reopened(path());
        EXPECT_FALSE(reopened.loadError());
        EXPECT_EQ(reopened.value<QString>("text"), text);
        EXPECT_EQ(reopened.value<QByteArray>("data"), text.toUtf8());
    }
}

TEST_F(UserDefaultsTest, AChangedValueKeepsItsPlace) {
    UserDefaults defaults(path());
    for (const char* key : {"a", "b", "c"})
        ASSERT_TRUE(defaults.set(key, QString(key)));
    ASSERT_TRUE(defaults.set("b", qint64(2)));
    ASSERT_TRUE(defaults.remove("a"));
    ASSERT_TRUE(defaults.remove("missing"));
    const QByteArray raw = readRaw();
    EXPECT_LT(raw.indexOf("\"b\""), raw.indexOf("\"c\""));
    EXPECT_FALSE(raw.contains("\"a\""));
    EXPECT_EQ(UserDefaults(path()).value<qint64>("b"), 2);
}

// Text data is kept by reference to the bytes written, not copied: it must outlive the caller's
// bytes, later writes of other keys and writes that fail, and read the same from the file.
TEST_F(UserDefaultsTest, TextDataOutlivesTheBytesItWasWrittenFrom) {
    UserDefaults defaults(path());
    const QByteArray saved = R"([{"source":"the \"cat\"","result":"el «gato»"}])";
    {
        QByteArray given = saved;
        given.detach();
        ASSERT_TRUE(defaults.set("tolvane.savedTranslations", given));
        given.fill('x');
    }
    ASSERT_TRUE(defaults.set("tolvane.favoritePairs", QStringList{"v2|en|es"}));
    {
        QByteArray lent = "lent bytes";
        ASSERT_TRUE(defaults.set("lent", QByteArray::fromRawData(lent.constData(), lent.size())));
        lent.fill('x');
    }
    ASSERT_TRUE(defaults.set("tolvane.mainWindowPair", QString("v2|en|fr")));
    EXPECT_EQ(defaults.value<QByteArray>("tolvane.savedTranslations"), saved);
    EXPECT_EQ(defaults.value<QByteArray>("lent"), QByteArray("lent bytes"));
    EXPECT_EQ(UserDefaults(path()).value<QByteArray>("tolvane.savedTranslations"), saved);
    EXPECT_EQ(UserDefaults(path()).value<QByteArray>("lent"), QByteArray("lent bytes"));
}

TEST_F(UserDefaultsTest, ReadsSeeWhatAnotherProgramWrote) {
    UserDefaults defaults(path());
    ASSERT_TRUE(defaults.set("tolvane.favoritePairs", QStringList{"a", "b"}));
    // Same size, so only the file's identity and times can tell the change.
    writeRaw(R"({"tolvane.favoritePairs": ["c", "d"]})");
    EXPECT_EQ(defaults.value<QStringList>("tolvane.favoritePairs"), (QStringList{"c", "d"}));
}

TEST_F(UserDefaultsTest, UnreadableDocumentIsReportedAndNeverOverwritten) {
    const QByteArray cases[] = {
        R"({"tolvane.appearance": "dark")", // truncated
        "not json at all",
        R"(["an", "array"])",
        "\xff\xfe\x00garbage",
        // Unescaped control characters in a string, which a lenient reader lets through.
        R"({"tolvane.appearance": ")" + QByteArray(40, 'x') + QByteArray(40, '\x1e') + R"("})",
        // A lone surrogate, which has no UTF-8 form to write back.
        R"({"tolvane.appearance": "dark\udddd"})",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        writeRaw(bytes);
        UserDefaults defaults(path());
        EXPECT_TRUE(defaults.loadError());
        EXPECT_FALSE(defaults.set("tolvane.appearance", QString("light")));
        EXPECT_FALSE(defaults.remove("tolvane.appearance"));
        EXPECT_EQ(readRaw(), bytes);
    }
}

// What stands at the settings path is no file Tolvane could have written: opening a FIFO would wait
// for a writer forever, and reading a device may never end. Each is refused before it is opened.
TEST_F(UserDefaultsTest, AnythingButARegularFileIsRefusedWithoutBlocking) {
    const auto fifo = [](const QString& at) {
        return ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0;
    };
    const auto folder = [](const QString& at) { return QDir().mkdir(at); };
    const auto socket = [](const QString& at) {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(at);
        std::memcpy(address.sun_path, name.constData(),
                    std::min<size_t>(name.size(), sizeof address.sun_path - 1));
        const bool bound = ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(descriptor);
        return bound;
    };
    const auto endlessDevice = [](const QString& at) { return QFile::link("/dev/zero", at); };
    const struct {
        const char* what;
        std::function<bool(const QString&)> make;
    } cases[] = {
        {"a FIFO", fifo}, {"a folder", folder}, {"a socket", socket}, {"a link to a device", endlessDevice}};
    for (const auto& thing : cases) {
        SCOPED_TRACE(thing.what);
        QTemporaryDir home;
        ASSERT_TRUE(QDir(home.path()).mkdir("tolvane"));
        const QString at = home.filePath("tolvane/defaults.json");
        ASSERT_TRUE(thing.make(at));
        const QFileInfo before(at);

        UserDefaults defaults(at);
        EXPECT_EQ(defaults.loadError(), "The settings file could not be read: it is not a regular file.");
        EXPECT_FALSE(defaults.value<QString>("tolvane.appearance"));
        EXPECT_FALSE(defaults.set("tolvane.appearance", QString("dark")));
        EXPECT_EQ(QFileInfo(at).isSymLink(), before.isSymLink());
        EXPECT_EQ(QFileInfo(at).isDir(), before.isDir());
        EXPECT_FALSE(QFileInfo(at).isFile() && !before.isFile());
    }
}

// A file far larger than any library is refused by its size alone, before a byte of it is read.
TEST_F(UserDefaultsTest, AFileFarLargerThanAnyLibraryIsRefusedUnread) {
    writeRaw("{}");
    ASSERT_TRUE(QFile::resize(path(), 33 * 1024 * 1024)); // sparse: costs no disk
    UserDefaults defaults(path());
    EXPECT_EQ(defaults.loadError(), "The settings file could not be read: it is larger than 32 MB.");
    EXPECT_FALSE(defaults.set("tolvane.appearance", QString("dark")));
    EXPECT_EQ(QFileInfo(path()).size(), 33 * 1024 * 1024);
}

// The reader stops at the first bracket beyond the nesting limit: the broken end of this file is
// never reached, which a reader that built the whole document first would report instead.
TEST_F(UserDefaultsTest, DeepNestingIsRefusedWhereItGoesTooDeep) {
    writeRaw(QByteArray("{\"a\":\n") + QByteArray(100000, '[') + "} broken");
    UserDefaults defaults(path());
    EXPECT_EQ(defaults.loadError(), "The settings file is damaged at line 2: Nested too deeply.");

    writeRaw(QByteArray("{\"a\":") + QByteArray(63, '[') + QByteArray(63, ']') + "}");
    EXPECT_FALSE(UserDefaults(path()).loadError()) << "64 levels are within the limit";
}

// The message names what is wrong and where, so the user can mend the file by hand.
TEST_F(UserDefaultsTest, ADamagedFileIsDescribedWithItsLine) {
    const QByteArray start = "{\n  \"tolvane.appearance\": \"dark\",\n  ";
    const struct {
        const char* what;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"a text cut off", start + "\"tolvane.mainWindowPair\": \"v2|en|es",
         "The settings file is damaged at line 3: Missing a closing quotation mark in string."},
        {"a value in Latin-1", start + "\"tolvane.mainWindowPair\": \"v2|en|\xE9s\"\n}",
         "The settings file is damaged at line 3: Text that is not UTF-8."},
        {"a key in Latin-1", start + "\"tolvane.caf\xE9\": 1\n}",
         "The settings file is damaged at line 3: Text that is not UTF-8."},
        {"an escaped half of a character", start + "\"tolvane.mainWindowPair\": \"\\udc00\"\n}",
         "The settings file is damaged at line 3: Text that is not UTF-8."},
        {"a zero byte", start + QByteArray("\"tolvane.mainWindowPair\": \"v2|en|\0es\"\n}", 39),
         "The settings file is damaged at line 3: Unescaped control character."},
        {"no settings at all", "[\"v2|en|es\"]", "The settings file is damaged: it does not hold settings."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeRaw(c.bytes);
        UserDefaults defaults(path());
        EXPECT_EQ(defaults.loadError(), c.error);
        EXPECT_FALSE(defaults.set("tolvane.appearance", QString("light")));
        EXPECT_EQ(defaults.writeError(), c.error) << "a write is refused for the same reason";
        EXPECT_EQ(readRaw(), c.bytes);
    }
}

// A write killed halfway leaves its temporary file; a folder made by an older version may be open
// to everyone. Tidying at start mends both, and leaves everything else in the folder alone.
TEST_F(UserDefaultsTest, TidyingRemovesLeftoverTemporariesAndClosesTheFolder) {
    writeRaw(R"({"tolvane.appearance": "dark"})");
    const QString folder = m_dir.filePath("tolvane");
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther));
    const QStringList leftovers{"defaults.json.a1B2c3", "defaults.json.ZZZZZZ"};
    const QStringList kept{"defaults.json.lock", "defaults.json.bak", "notes.txt", "defaults.json"};
    for (const QString& name : leftovers + QStringList{"defaults.json.bak", "notes.txt"}) {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    UserDefaults defaults(path());
    ASSERT_TRUE(defaults.set("tolvane.mainWindowPair", QString("v2|en|es"))); // makes the lock file

    EXPECT_TRUE(defaults.tidy());
    EXPECT_EQ(modeOf(folder), 0700u);
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFile::exists(folder + "/" + name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(folder + "/" + name)) << name.toStdString();
    EXPECT_EQ(defaults.value<QString>("tolvane.appearance"), QString("dark"));
}

TEST_F(UserDefaultsTest, WronglyTypedValuesReadAsAbsent) {
    writeRaw(
        R"({"list": ["a", 1], "number": 1.5, "huge": 1e300, "data": {"utf8": 3}, "bad64": {"base64": "!!"}})");
    UserDefaults defaults(path());
    EXPECT_FALSE(defaults.loadError());
    EXPECT_FALSE(defaults.value<QStringList>("list"));
    EXPECT_FALSE(defaults.value<qint64>("number"));
    EXPECT_FALSE(defaults.value<qint64>("huge"));
    EXPECT_FALSE(defaults.value<QByteArray>("data"));
    EXPECT_FALSE(defaults.value<QByteArray>("bad64"));
    // Other keys stay writable and the odd ones survive the rewrite.
    ASSERT_TRUE(defaults.set("tolvane.appearance", QString("dark")));
    EXPECT_TRUE(UserDefaults(path()).contains("list"));
}

TEST_F(UserDefaultsTest, UnwritableStoreReportsFailureAndKeepsMemory) {
    if (geteuid() == 0) {
        // Root ignores permission bits; a path under a regular file can never be created.
        writeRaw("{}");
        UserDefaults defaults(path() + "/beneath-a-file.json");
        EXPECT_FALSE(defaults.set("tolvane.appearance", QString("dark")));
        EXPECT_FALSE(defaults.value<QString>("tolvane.appearance"));
        return;
    }
    writeRaw("{}");
    QFile::setPermissions(m_dir.filePath("tolvane"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    UserDefaults defaults(path());
    EXPECT_FALSE(defaults.set("tolvane.appearance", QString("dark")));
    EXPECT_FALSE(defaults.value<QString>("tolvane.appearance"));
    QFile::setPermissions(m_dir.filePath("tolvane"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(UserDefaultsTest, ADamagedFileIsReportedUntilMendedAndThenWritable) {
    UserDefaults defaults(path());
    ASSERT_TRUE(defaults.set("tolvane.mainWindowPair", QString("v2|en|es")));
    const QByteArray damaged = R"({"tolvane.mainWindowPair": "v2|en|)";
    writeRaw(damaged); // a hand edit gone wrong while Tolvane runs
    EXPECT_TRUE(defaults.loadError());
    EXPECT_FALSE(defaults.set("tolvane.quickPanelPair", QString("v2|ko|en")));
    EXPECT_EQ(readRaw(), damaged);

    writeRaw(R"({"tolvane.mainWindowPair": "v2|en|fr"})");
    EXPECT_FALSE(defaults.loadError());
    EXPECT_EQ(defaults.value<QString>("tolvane.mainWindowPair"), QString("v2|en|fr"));
    ASSERT_TRUE(defaults.set("tolvane.quickPanelPair", QString("v2|ko|en")));
    EXPECT_EQ(UserDefaults(path()).value<QString>("tolvane.mainWindowPair"), QString("v2|en|fr"));
}

TEST_F(UserDefaultsTest, AWriteChangesOnlyItsOwnKeyOfWhatIsOnDisk) {
    UserDefaults first(path());
    UserDefaults second(path());
    ASSERT_TRUE(first.set("tolvane.mainWindowPair", QString("v2|en|es")));
    ASSERT_TRUE(second.set("tolvane.quickPanelPair", QString("v2|ko|en")));
    ASSERT_TRUE(first.remove("tolvane.guidance.seenRevision"));
    ASSERT_TRUE(first.set("tolvane.favoritePairs", QStringList{"v2|en|es"}));

    UserDefaults reopened(path());
    EXPECT_EQ(reopened.value<QString>("tolvane.mainWindowPair"), QString("v2|en|es"));
    EXPECT_EQ(reopened.value<QString>("tolvane.quickPanelPair"), QString("v2|ko|en"));
    EXPECT_EQ(reopened.value<QStringList>("tolvane.favoritePairs"), QStringList{"v2|en|es"});
}

// Two stores writing at once, as two Tolvanes would: no write reported as done may be lost.
TEST_F(UserDefaultsTest, ParallelWritersLoseNothingTheyReportedSaved) {
    constexpr int kWritesEach = 40;
    std::vector<std::vector<QString>> confirmed(2);
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 2; ++writer) {
        writers.emplace_back([&, writer] {
            UserDefaults defaults(path());
            for (int index = 0; index < kWritesEach; ++index) {
                const QString key = QString("writer%1.key%2").arg(writer).arg(index);
                if (defaults.set(key, qint64(index))) confirmed[writer].push_back(key);
            }
        });
    }
    for (std::thread& writer : writers)
        writer.join();

    UserDefaults reopened(path());
    ASSERT_FALSE(reopened.loadError());
    for (const auto& keys : confirmed) {
        EXPECT_GT(keys.size(), 0u);
        for (const QString& key : keys)
            EXPECT_TRUE(reopened.contains(key)) << key.toStdString();
    }
}

TEST_F(UserDefaultsTest, AWriterThatCannotGetTheLockReportsFailure) {
    UserDefaults defaults(path());
    ASSERT_TRUE(defaults.set("tolvane.mainWindowPair", QString("v2|en|es")));
    const QByteArray before = readRaw();
    // Another writer that hangs while it holds the lock.
    const int held = ::open(QFile::encodeName(path() + ".lock").constData(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_FALSE(defaults.set("tolvane.mainWindowPair", QString("v2|en|fr")));
    EXPECT_EQ(defaults.writeError(),
              "The settings file could not be written: another Tolvane held it longer than 1 s.");
    EXPECT_EQ(readRaw(), before);
    ::close(held);
    EXPECT_TRUE(defaults.set("tolvane.mainWindowPair", QString("v2|en|fr")));
    EXPECT_FALSE(defaults.writeError()) << "a write that succeeds ends the failure";
}

TEST_F(UserDefaultsTest, OnlyTheOwnerMayReadTheSettings) {
    const mode_t previousMask = ::umask(022);
    const QString nested = m_dir.filePath("config/tolvane/defaults.json");
    ASSERT_TRUE(UserDefaults(nested).set("tolvane.mainWindowPair", QString("v2|en|es")));
    EXPECT_EQ(modeOf(m_dir.filePath("config")), 0700u);
    EXPECT_EQ(modeOf(m_dir.filePath("config/tolvane")), 0700u);
    EXPECT_EQ(modeOf(nested), 0600u);

    struct Case {
        mode_t existing;
        mode_t afterWrite;
    };
    std::vector<Case> cases{{0644, 0600}, {0666, 0600}, {0600, 0600}};
    // Root alone may replace a file its owner made read-only; the owner's choice then stands.
    if (geteuid() == 0) cases.push_back({0400, 0400});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing);
        writeRaw("{}");
        ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), c.existing), 0);
        ASSERT_TRUE(UserDefaults(path()).set("tolvane.mainWindowPair", QString("v2|en|es")));
        EXPECT_EQ(modeOf(path()), c.afterWrite);
    }
    ::umask(previousMask);
}

// The disk refuses the bytes only when the buffered write is flushed, as on a full disk. The file
// must stay as it was, byte for byte, and the write must say it failed.
TEST_F(UserDefaultsTest, AWriteThatFailsLateLeavesTheOldFile) {
    UserDefaults defaults(path());
    // Longer than the lock file's few lines, which must still fit under the limit below.
    ASSERT_TRUE(defaults.set("tolvane.savedTranslations", QByteArray(300, 'x')));
    const QByteArray before = readRaw();

    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit{};
    ::getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit small = previousLimit;
    small.rlim_cur = static_cast<rlim_t>(before.size());
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = defaults.set("tolvane.mainWindowPair", QString("v2|en|es"));
    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(readRaw(), before);
    EXPECT_FALSE(UserDefaults(path()).contains("tolvane.mainWindowPair"));
    EXPECT_EQ(QDir(m_dir.filePath("tolvane")).entryList(QDir::Files),
              (QStringList{"defaults.json", "defaults.json.lock"}));
}

// A small disk filled to the last page: the write fails only when Qt flushes its buffer.
TEST_F(UserDefaultsTest, AFullDiskNeverEmptiesTheFile) {
    const QString disk = m_dir.filePath("disk");
    QDir().mkpath(disk);
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting a small disk needs root";
    const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
    const QString file = disk + "/tolvane/defaults.json";
    const QByteArray saved = R"([{"source":"cat","result":"gato"}])";
    UserDefaults defaults(file);
    ASSERT_TRUE(defaults.set("tolvane.savedTranslations", saved));
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();

    const int filler = ::open(QFile::encodeName(disk + "/filler").constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(filler, 0);
    const QByteArray page(4096, 'x');
    while (::write(filler, page.constData(), page.size()) == page.size()) {
    }
    ::close(filler);

    EXPECT_FALSE(defaults.set("tolvane.mainWindowPair", QString("v2|en|es")));
    EXPECT_EQ(defaults.writeError(), "The settings file could not be written: the disk is full.");
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    UserDefaults reopened(file);
    EXPECT_FALSE(reopened.loadError());
    EXPECT_EQ(reopened.value<QByteArray>("tolvane.savedTranslations"), saved);
}

} // namespace
