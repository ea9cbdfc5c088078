/*
 * Tests the desktop entry that starts the program at login: how its Exec line is quoted, and how
 * enable, disable and status work on the file. The entries lie in temporary folders and are
 * checked by reading the file back or by writing one as another program might. Failures come back
 * as a text, and std::nullopt means success.
 */
#include "platform/AutostartEntry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

TEST(AutostartEntryTest, TheExecLineQuotesAsTheDesktopEntryRulesSay) {
    struct Case {
        QString argument;
        QString line;
    };
    const Case cases[] = {
        {"/usr/bin/tolvane", "/usr/bin/tolvane"},
        {"/opt/My Apps/tolvane", R"("/opt/My Apps/tolvane")"},
        {R"(/opt/a"b/tolvane)", R"("/opt/a\\"b/tolvane")"},
        {R"(/opt/$HOME`x`/tolvane)", R"("/opt/\\$HOME\\`x\\`/tolvane")"},
        {R"(/opt/back\slash/tolvane)", R"("/opt/back\\\\slash/tolvane")"},
        {"/opt/100%/tolvane", "/opt/100%%/tolvane"},
        {"/opt/line\nbreak/tolvane", R"("/opt/line\nbreak/tolvane")"},
        {"/opt/semi;colon/tolvane", R"("/opt/semi;colon/tolvane")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutostartEntry::execArgument(c.argument), c.line) << c.argument.toStdString();
}

TEST(AutostartEntryTest, EnablingWritesTheEntryAndDisablingRemovesIt) {
    QTemporaryDir directory;
    // The folder "autostart" doesn't exist yet, so enable has to create it as well as the file.
    AutostartEntry entry(directory.filePath("autostart/tolvane.desktop"), "/opt/My Apps/tolvane");
    EXPECT_EQ(entry.status(), LoginItemStatus::notRegistered);
    EXPECT_EQ(entry.disable(), std::nullopt); // nothing to remove is no failure

    EXPECT_EQ(entry.enable(), std::nullopt);
    EXPECT_EQ(entry.status(), LoginItemStatus::enabled);
    QFile file(entry.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nExec=\"/opt/My Apps/tolvane\"\n"));
    file.close();

    EXPECT_EQ(entry.disable(), std::nullopt);
    EXPECT_FALSE(QFile::exists(entry.filePath()));
    EXPECT_EQ(entry.status(), LoginItemStatus::notRegistered);
}

TEST(AutostartEntryTest, AnEntrySwitchedOffElsewhereReadsAsNotRegistered) {
    QTemporaryDir directory;
    AutostartEntry entry(directory.filePath("tolvane.desktop"), "/usr/bin/tolvane");
    QFile file(entry.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nExec=/usr/bin/tolvane\nHidden=true\n");
    file.close();
    // The file exists and names the right program, so status must read its content: Hidden=true
    // counts as no entry.
    EXPECT_EQ(entry.status(), LoginItemStatus::notRegistered);
}

TEST(AutostartEntryTest, AFolderThatCannotBeMadeIsAFailureNotASuccess) {
    QTemporaryDir directory;
    QFile blocker(directory.filePath("autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
    blocker.close();
    AutostartEntry entry(directory.filePath("autostart/tolvane.desktop"), "/usr/bin/tolvane");
    const auto failure = entry.enable();
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->isEmpty());
    EXPECT_EQ(entry.status(), LoginItemStatus::notRegistered);
}

} // namespace
