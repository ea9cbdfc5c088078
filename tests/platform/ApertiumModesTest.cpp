/*
 * Checks how a directory of mode files becomes a list of installed pairs, and how the shell line
 * in such a file becomes a list of program stages. The listing tests work in a temporary FakeModes
 * directory. The test of the system mode needs eng-spa installed, and the parser test needs its
 * programs on the machine, though not the data files it names.
 */
#include "platform/ApertiumModes.h"
#include "support/TestSupport.h"

#include "ApertiumFakes.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tolvane;
using namespace tolvane::apertium;

namespace {

// The rejected names have a third part, no pair, a space, a backup suffix or another extension.
// The result is sorted, whatever order the files were made in, and a missing directory gives an
// empty list.
TEST(ApertiumModesTest, OnlyWellNamedModeFilesCount) {
    test::FakeModes fakes({"eng-spa", "spa-eng_US", "eng-cat_valencia"});
    for (const char* name : {"eng-spa-debug.mode", "x.mode", "eng spa.mode", "eng-spa.mode~", "notes.txt"}) {
        QFile file(fakes.path() + "/" + QString(name));
        file.open(QIODevice::WriteOnly);
    }
    EXPECT_EQ(fakes.modes().installed(), (QStringList{"eng-cat_valencia", "eng-spa", "spa-eng_US"}));
    EXPECT_TRUE(ApertiumModes("/nonexistent/modes").installed().isEmpty());
}

TEST(ApertiumModesTest, TheKeptListFollowsModesAddedAndRemoved) {
    test::FakeModes fakes({"eng-spa"});
    const ApertiumModes modes = fakes.modes();
    // Additions are looked for through the copy and removals through the original, so both must
    // follow changes made after the copy was taken.
    const ApertiumModes copy = modes; // as a pipeline holds it
    EXPECT_EQ(modes.installed(), QStringList{"eng-spa"});
    // An empty file is enough, because the list goes by file names.
    QFile added(fakes.path() + "/spa-eng.mode");
    ASSERT_TRUE(added.open(QIODevice::WriteOnly));
    added.close();
    // The system tells of the change through the event loop.
    EXPECT_TRUE(test::waitUntil([&] { return copy.installed() == QStringList{"eng-spa", "spa-eng"}; }));
    ASSERT_TRUE(QFile::remove(fakes.path() + "/eng-spa.mode"));
    EXPECT_TRUE(test::waitUntil([&] { return modes.installed() == QStringList{"spa-eng"}; }));
    // A refresh of a list that is already right must leave it as it is.
    modes.refresh();
    EXPECT_EQ(modes.installed(), QStringList{"spa-eng"});
}

TEST(ApertiumModesTest, TheSystemModeBecomesANullFlushPipelineWithoutUnknownWordMarks) {
    const auto stages = test::run(ApertiumModes().pipeline("eng-spa"));
    ASSERT_TRUE(stages);
    ASSERT_GT(stages->size(), 5);
    for (const PipelineStage& stage : *stages) {
        EXPECT_TRUE(stage.program.startsWith('/'));
        // The word-blank helpers always flush on NUL and take no option for it.
        if (!stage.program.contains("wblank")) {
            EXPECT_TRUE(stage.arguments.contains("-z")) << stage.program.toStdString();
        }
    }
    // One stage is enough here, since -n is an option of lt-proc and the other programs need not
    // have it.
    EXPECT_TRUE(std::any_of(stages->begin(), stages->end(), [](const PipelineStage& stage) {
        return stage.program.endsWith("/lt-proc") && stage.arguments.contains("-n");
    }));
    EXPECT_FALSE(test::run(ApertiumModes().pipeline("eng-jpn")));
    // A name with a path in it is refused even where that path could lead back to a real mode.
    EXPECT_FALSE(test::run(ApertiumModes().pipeline("../modes/eng-spa")));
}

TEST(ApertiumModesTest, OnlyAPlainPipelineOfProgramsIsAccepted) {
    // In a mode file $1 stands for the option about unknown words and becomes -n, while $2
    // vanishes without leaving an empty argument. Quotes keep a path with a space as one argument.
    const auto plain =
        parsePipeline("lt-proc -z '/data/a b.bin' | apertium-tagger -z -g $2 '/data/x.prob' | lt-proc -z $1 "
                      "'/data/gen.bin'");
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->size(), 3);
    EXPECT_EQ((*plain)[0].arguments, (QStringList{"-z", "/data/a b.bin"}));
    EXPECT_EQ((*plain)[1].arguments, (QStringList{"-z", "-g", "/data/x.prob"}));
    EXPECT_EQ((*plain)[2].arguments, (QStringList{"-z", "-n", "/data/gen.bin"}));

    // Each line breaks the plain form in some way: a second command, a substitution, a
    // redirection, an open quote, an empty stage, another variable, or a program that is unknown
    // or given by a relative path.
    for (const char* line :
         {"lt-proc a; rm -rf /", "lt-proc a && rm x", "lt-proc $(rm x)", "lt-proc `rm x`",
          "lt-proc a > /tmp/x", "lt-proc a < /etc/passwd", "lt-proc 'unclosed", "lt-proc a |", "| lt-proc",
          "lt-proc $HOME", "no-such-program-here a", "relative/lt-proc a", ""}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(parsePipeline(line));
    }
}

} // namespace
