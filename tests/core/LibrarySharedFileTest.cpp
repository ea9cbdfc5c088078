// Two Tolvanes of one user on one settings file: two displays, or one home folder on two machines.

#include "core/DefaultsTranslationLibraryStorage.h"
#include "core/TranslationLibrary.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <memory>

namespace tolvane {
namespace {

using Kind = TranslationLibrary::Change::Kind;

const std::array<std::array<TranslationDirection, 4>, 2> kPairsOf{{
    {{{{"en"}, {"es"}}, {{"en"}, {"fr"}}, {{"en"}, {"de"}}, {{"en"}, {"it"}}}},
    {{{{"es"}, {"en"}}, {{"fr"}, {"en"}}, {{"de"}, {"en"}}, {{"it"}, {"en"}}}},
}};

struct Stack {
    explicit Stack(const QString& path)
        : defaults(path), library(std::make_unique<DefaultsTranslationLibraryStorage>(defaults)) {}
    UserDefaults defaults;
    TranslationLibrary library;
};

SavedTranslation record(const QString& source) {
    return SavedTranslation::make({{"en"}, {"es"}}, source, source.toUpper());
}

// One instance's day: it saves a translation it keeps and one it removes again, and stars or unstars
// one of its pairs, a hundred times. Answers every change it was told was done, one a line.
QStringList runInstance(const QString& path, int instance) {
    Stack stack(path);
    TranslationLibrary& library = stack.library;
    QStringList done;
    for (int step = 0; step < 100; ++step) {
        const QString kept = QStringLiteral("kept %1.%2").arg(instance).arg(step);
        const QString dropped = QStringLiteral("dropped %1.%2").arg(instance).arg(step);
        if (library.save(record(kept)).kind == Kind::saved) done << QStringLiteral("saved|") + kept;
        if (library.save(record(dropped)).kind == Kind::saved &&
            library.remove(record(dropped)).kind == Kind::removed)
            done << QStringLiteral("removed|") + dropped;
        const TranslationDirection& pair = kPairsOf[instance][step % 4];
        if (library.toggleFavorite(pair))
            done << (library.favorites().contains(pair) ? QStringLiteral("starred|")
                                                        : QStringLiteral("unstarred|")) +
                        pair.id();
    }
    return done;
}

TEST(LibrarySharedFileTest, TwoInstancesInterleavingChangesLoseNoneTheyReportedDone) {
    QTemporaryDir directory;
    const QString path = directory.filePath("tolvane/defaults.json");
    const QString childReport = directory.filePath("second-instance.txt");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QFile report(childReport);
        const bool written = report.open(QIODevice::WriteOnly) &&
                             report.write(runInstance(path, 1).join('\n').toUtf8()) >= 0 && report.flush();
        ::_exit(written ? 0 : 1);
    }
    const QStringList first = runInstance(path, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QFile report(childReport);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QStringList second = QString::fromUtf8(report.readAll()).split('\n', Qt::SkipEmptyParts);

    Stack reopened(path);
    const TranslationLibrary& library = reopened.library;
    ASSERT_FALSE(library.errorMessage());
    for (const QStringList& done : {first, second}) {
        // A busy machine may refuse a few writes (the lock waits a second at most); most get through.
        EXPECT_GT(done.size(), 150);  // of 300
        QHash<QString, bool> starred; // the last state each of this instance's pairs was given
        for (const QString& line : done) {
            const QString kind = line.section('|', 0, 0);
            const QString what = line.section('|', 1);
            if (kind == "saved")
                EXPECT_TRUE(library.isSaved(record(what))) << what.toStdString();
            else if (kind == "removed")
                EXPECT_FALSE(library.isSaved(record(what))) << what.toStdString();
            else
                starred[what] = kind == "starred";
        }
        for (auto pair = starred.cbegin(); pair != starred.cend(); ++pair)
            EXPECT_EQ(library.favorites().contains(*TranslationDirection::fromID(pair.key())), pair.value())
                << pair.key().toStdString();
    }
}

TEST(LibrarySharedFileTest, AnotherInstancesChangesShowWithoutAReload) {
    QTemporaryDir directory;
    const QString path = directory.filePath("tolvane/defaults.json");
    Stack here(path);
    Stack there(path);
    const SavedTranslation greeting = record("Good morning");

    ASSERT_EQ(there.library.save(greeting).kind, Kind::saved);
    ASSERT_TRUE(there.library.toggleFavorite(kPairsOf[1][0]));
    EXPECT_TRUE(QTest::qWaitFor([&] { return here.library.isSaved(greeting); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return here.library.favorites().contains(kPairsOf[1][0]); }));

    ASSERT_EQ(there.library.remove(greeting).kind, Kind::removed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return here.library.saved().isEmpty(); }));
}

} // namespace
} // namespace tolvane
