#include "platform/UserDefaults.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tolvane::UserDefaults;

namespace {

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
    // A value asked for as another type is absent, never converted.
    EXPECT_FALSE(reopened.value<QString>("one"));
    EXPECT_FALSE(reopened.value<bool>("number"));
    EXPECT_TRUE(reopened.contains("one"));
}

TEST_F(UserDefaultsTest, ReadBackReadsTheFileNotMemory) {
    UserDefaults defaults(path());
    ASSERT_TRUE(defaults.set("tolvane.favoritePairs", QStringList{"a", "b"}));
    writeRaw(R"({"tolvane.favoritePairs": ["changed"]})");
    EXPECT_EQ(defaults.value<QStringList>("tolvane.favoritePairs"), (QStringList{"a", "b"}));
    EXPECT_EQ(defaults.readBack<QStringList>("tolvane.favoritePairs"), QStringList{"changed"});
}

TEST_F(UserDefaultsTest, UnreadableDocumentIsReportedAndNeverOverwritten) {
    const QByteArray cases[] = {
        R"({"tolvane.appearance": "dark")", // truncated
        "not json at all",
        R"(["an", "array"])",
        "\xff\xfe\x00garbage",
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

} // namespace
