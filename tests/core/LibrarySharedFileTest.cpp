// Two Tolvanes of one user on one settings file: two displays, or one home folder on two machines.

#include "core/DefaultsTranslationLibraryStorage.h"
#include "core/TranslationLibrary.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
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

// A translation both instances show, whose save button both press.
const SavedTranslation kShared = record("Good morning");

// The window's save button: it saves what the window shows unsaved and removes what it shows saved.
// Answers how the press ended.
QString press(TranslationLibrary& library, const SavedTranslation& translation) {
    const bool shownSaved = library.isSaved(translation);
    const auto change = shownSaved ? library.remove(translation) : library.save(translation);
    switch (change.kind) {
    case Kind::saved:
        return QStringLiteral("pressed|saved");
    case Kind::removed:
        return QStringLiteral("pressed|removed");
    // The other instance got there first: the status line says so, and the window must now show
    // what the file holds, or the next press would do nothing again.
    case Kind::alreadySaved:
        return library.isSaved(translation) ? QStringLiteral("pressed|found saved")
                                            : QStringLiteral("pressed|neither");
    case Kind::notSaved:
        return !library.isSaved(translation) ? QStringLiteral("pressed|found removed")
                                             : QStringLiteral("pressed|neither");
    case Kind::failure:
        return !change.message.isEmpty() && library.errorMessage() == change.message
                   ? QStringLiteral("pressed|failed")
                   : QStringLiteral("pressed|neither");
    }
    return QStringLiteral("pressed|neither");
}

// One instance's day: it saves a translation it keeps and one it removes again, stars or unstars one
// of its pairs, and presses the save button of the shared translation three times in a row, a
// hundred times. Answers every change it was told was done, one a line, and how each press ended.
QStringList runInstance(const QString& path, int instance) {
    Stack stack(path);
    TranslationLibrary& library = stack.library;
    QStringList done;
    for (int step = 0; step < 100; ++step) {
        // What a window does between presses: it takes in the other instance's changes.
        QCoreApplication::processEvents();
        for (int presses = 0; presses < 3; ++presses)
            done << press(library, kShared);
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

TEST(LibrarySharedFileTest, TwoInstancesLoseNoChangeTheyReportedAndEveryPressEndsInAWriteOrAWord) {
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
    int sharedSaves = 0; // less its removals: each press that wrote turned the shared record over
    for (const QStringList& done : {first, second}) {
        EXPECT_EQ(done.filter("pressed|").size(), 300);
        // Every press wrote, or said why it did not, whatever the other instance did meanwhile.
        EXPECT_EQ(done.filter("pressed|neither").size(), 0);
        // A press is decided on what the window shows, which the other instance's changes reach
        // between presses; so most presses write.
        EXPECT_GT(done.filter(QRegularExpression("pressed\\|(saved|removed)$")).size(), 100);
        // A busy machine may refuse a few writes (the lock waits a second at most); most get through.
        EXPECT_GT(done.size() - done.filter("pressed|failed").size(), 300); // of 600
        QHash<QString, bool> starred; // the last state each of this instance's pairs was given
        for (const QString& line : done) {
            const QString kind = line.section('|', 0, 0);
            const QString what = line.section('|', 1);
            if (kind == "pressed")
                sharedSaves += what == "saved" ? 1 : what == "removed" ? -1 : 0;
            else if (kind == "saved")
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
    EXPECT_EQ(library.isSaved(kShared), sharedSaves == 1) << sharedSaves;
    EXPECT_TRUE(sharedSaves == 0 || sharedSaves == 1) << sharedSaves;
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
