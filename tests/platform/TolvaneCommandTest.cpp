/*
 * Checks how the program is named in a command line: program() chooses between the bare name and a
 * full path, and quoted() keeps an argument whole when it is parsed. The first test builds real
 * files and a symbolic link in a temporary folder, so the choice rests on where a path leads. The
 * second compares the quoted text, then lets /bin/sh parse it.
 */
#include "platform/TolvaneCommand.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

TEST(TolvaneCommandTest, TheBareNameOnlyWhenThePathLeadsToThisProgram) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto makeFile = [&](const QString& name) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    };
    const QString built = makeFile(QStringLiteral("built-tolvane"));
    const QString other = makeFile(QStringLiteral("installed-tolvane"));
    const QString linked = folder.filePath(QStringLiteral("tolvane"));
    ASSERT_TRUE(QFile::link(built, linked));
    // Only the X characters of the template are replaced, so the blank stays in the path and the
    // last case must come back in double quotes.
    QTemporaryDir spaced(folder.filePath(QStringLiteral("My Apps-XXXXXX")));
    QFile spacedFile(spaced.filePath(QStringLiteral("tolvane")));
    ASSERT_TRUE(spacedFile.open(QIODevice::WriteOnly));

    struct Case {
        const char* name;
        QString executable;
        // Empty when no program was found; the full path is then expected, just as when a
        // different file was found.
        QString foundOnPath;
        QString program;
    };
    const Case cases[] = {
        {"this program on the path", built, built, QStringLiteral("tolvane")},
        {"a link to it on the path", built, linked, QStringLiteral("tolvane")},
        {"another tolvane on the path", built, other, built},
        {"none on the path", built, QString(), built},
        {"a path with a blank", spacedFile.fileName(), QString(), u'"' + spacedFile.fileName() + u'"'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TolvaneCommand::program(c.executable, c.foundOnPath), c.program);
    }
}

TEST(TolvaneCommandTest, AnArgumentIsQuotedForAShellAndADesktopEntryAlike) {
    const struct {
        QString argument;
        QString quoted;
    } cases[] = {
        {"/usr/bin/tolvane", "/usr/bin/tolvane"},
        {"/opt/My Apps/tolvane", R"("/opt/My Apps/tolvane")"},
        {R"(/opt/a"b/tolvane)", R"("/opt/a\"b/tolvane")"},
        {R"(/opt/$HOME`x`/tolvane)", R"("/opt/\$HOME\`x\`/tolvane")"},
        {R"(/opt/back\slash/tolvane)", R"("/opt/back\\slash/tolvane")"},
        {"/opt/it's/tolvane", R"("/opt/it's/tolvane")"},
        {"/opt/[x]/tolvane", R"("/opt/[x]/tolvane")"},
        {"/opt/{a,b}/tolvane", R"("/opt/{a,b}/tolvane")"},
        {"", R"("")"},
    };
    for (const auto& [argument, quoted] : cases) {
        SCOPED_TRACE(argument.toStdString());
        EXPECT_EQ(TolvaneCommand::quoted(argument), quoted);
        // A shell reads it back as the one argument it was.
        QProcess shell;
        // The quoted text becomes part of the script, so the shell itself parses it. Without
        // quotes, "/opt/My Apps/tolvane" would reach printf as two arguments and print as
        // "/opt/MyApps/tolvane". An empty argument prints nothing either way, so only the
        // comparison above proves its pair of quotes.
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf %s ") + quoted});
        ASSERT_TRUE(shell.waitForFinished());
        EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()), argument);
    }
}

} // namespace
