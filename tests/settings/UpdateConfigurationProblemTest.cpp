/*
 * Checks which problems updateConfigurationProblems() lists for a map of update settings and the
 * feed address the build expects. configured() is the baseline that yields no problem, and with()
 * changes or drops one entry of it, so a row's result can be traced to that entry. The later tests
 * start from the entries of the running build instead and put a feed and a key of their own into
 * them.
 */
#include "settings/UpdateConfigurationProblem.h"

#include "platform/BundleInformation.h"

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

using Problem = UpdateConfigurationProblem;
using Keys = BundleInformation;

const QString kFeed = QStringLiteral("https://updates.example.org/tolvane/feed");
// 32 bytes come to 44 Base64 characters, the last one being the padding '='. The row that keeps
// left(43) replaces just that padding.
const QString kKey = QString::fromLatin1(QByteArray(32, '\x07').toBase64());

QVariantMap configured() {
    return {{Keys::updateFeedURLKey, kFeed},   {Keys::updatePublicKeyKey, kKey},
            {Keys::installerServiceKey, true}, {Keys::downloaderServiceKey, true},
            {Keys::systemProfilingKey, false}, {Keys::allowsAutomaticUpdatesKey, false}};
}

// An invalid QVariant, which is what {} makes here, stands for an absent entry and removes the
// key. QString() makes a valid variant, so the key stays, with empty text.
QVariantMap with(const QString& key, const QVariant& value) {
    QVariantMap entries = configured();
    if (value.isValid())
        entries.insert(key, value);
    else
        entries.remove(key);
    return entries;
}

TEST(UpdateConfigurationProblemTest, EachEntryIsCheckedAsTheBuildMustHaveIt) {
    struct Case {
        const char* name;
        QVariantMap entries;
        QList<Problem> problems;
    };
    // Lists are compared in order, so a row with several problems also fixes the order they are
    // reported in. A bad feed address yields a single problem here: the http row names another
    // host as well, yet expects insecureFeedURL alone. Keys of 31, 32 and 33 bytes all encode to
    // 44 characters, so the length of the text doesn't tell them apart; the decoded size does.
    const Case cases[] = {
        {"configured", configured(), {}},
        {"no entries at all",
         {},
         {Problem::missingFeedURL, Problem::missingPublicKey, Problem::installerServiceOff,
          Problem::downloaderServiceOff}},
        {"feed absent", with(Keys::updateFeedURLKey, {}), {Problem::missingFeedURL}},
        {"feed empty", with(Keys::updateFeedURLKey, QString()), {Problem::missingFeedURL}},
        {"feed not text", with(Keys::updateFeedURLKey, 42), {Problem::missingFeedURL}},
        {"feed not a URL",
         with(Keys::updateFeedURLKey, QStringLiteral("https://exa mple.org/")),
         {Problem::missingFeedURL}},
        {"plain http, elsewhere too",
         with(Keys::updateFeedURLKey, QStringLiteral("http://other.example.org/feed")),
         {Problem::insecureFeedURL}},
        {"no scheme",
         with(Keys::updateFeedURLKey, QStringLiteral("updates.example.org/tolvane/feed")),
         {Problem::insecureFeedURL}},
        {"scheme in capitals",
         with(Keys::updateFeedURLKey, QStringLiteral("HTTPS://updates.example.org/tolvane/feed")),
         {Problem::unexpectedFeedURL}},
        {"trailing slash", with(Keys::updateFeedURLKey, kFeed + u'/'), {Problem::unexpectedFeedURL}},
        {"key absent", with(Keys::updatePublicKeyKey, {}), {Problem::missingPublicKey}},
        {"key empty", with(Keys::updatePublicKeyKey, QString()), {Problem::missingPublicKey}},
        {"key of 31 bytes",
         with(Keys::updatePublicKeyKey, QString::fromLatin1(QByteArray(31, 'k').toBase64())),
         {Problem::invalidPublicKey}},
        {"key of 33 bytes",
         with(Keys::updatePublicKeyKey, QString::fromLatin1(QByteArray(33, 'k').toBase64())),
         {Problem::invalidPublicKey}},
        {"key with a line break",
         with(Keys::updatePublicKeyKey, kKey.left(20) + u'\n' + kKey.mid(20)),
         {Problem::invalidPublicKey}},
        {"key outside Base64",
         with(Keys::updatePublicKeyKey, kKey.left(43) + u'é'),
         {Problem::invalidPublicKey}},
        {"installer off", with(Keys::installerServiceKey, false), {Problem::installerServiceOff}},
        {"installer flag as text",
         with(Keys::installerServiceKey, QStringLiteral("YES")),
         {Problem::installerServiceOff}},
        {"downloader absent", with(Keys::downloaderServiceKey, {}), {Problem::downloaderServiceOff}},
        {"profiling on", with(Keys::systemProfilingKey, true), {Problem::systemProfilingOn}},
        {"profiling as text", with(Keys::systemProfilingKey, QStringLiteral("true")), {}},
        {"both automatic flags",
         [] {
             // Two flags that both allow automatic installation yield the problem once, not twice.
             // The last row shows that automaticallyUpdateKey is enough by itself.
             QVariantMap entries = with(Keys::allowsAutomaticUpdatesKey, true);
             entries.insert(Keys::automaticallyUpdateKey, true);
             return entries;
         }(),
         {Problem::automaticInstallAllowed}},
        {"automatic update only",
         with(Keys::automaticallyUpdateKey, true),
         {Problem::automaticInstallAllowed}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(updateConfigurationProblems(c.entries, kFeed), c.problems) << c.name;
}

TEST(UpdateConfigurationProblemTest, TheBuildsOwnFlagsPassOnceAFeedAndKeyAreGiven) {
    QVariantMap entries = BundleInformation::entries();
    // It takes both entries to count as having a feed. A build with only one of them goes the
    // other way, where both are overwritten.
    const bool buildHasFeed =
        entries.contains(Keys::updateFeedURLKey) && entries.contains(Keys::updatePublicKeyKey);
    if (buildHasFeed) {
        EXPECT_EQ(updateConfigurationProblems(entries, BundleInformation::expectedUpdateFeedURL()),
                  QList<Problem>());
        return;
    }
    // A build without a feed is unconfigured, and only for that reason.
    EXPECT_FALSE(updateConfigurationProblems(entries, BundleInformation::expectedUpdateFeedURL()).isEmpty());
    entries.insert(Keys::updateFeedURLKey, kFeed);
    entries.insert(Keys::updatePublicKeyKey, kKey);
    // Compared with the address just inserted, not the build's own, so that only the build's
    // remaining flags are left to judge.
    EXPECT_EQ(updateConfigurationProblems(entries, kFeed), QList<Problem>());
}

} // namespace

TEST(UpdateConfigurationProblemTest, AFeedEntryOtherThanTheBuildsExpectedAddressIsUnexpected) {
    QVariantMap entries = BundleInformation::entries();
    EXPECT_FALSE(BundleInformation::expectedUpdateFeedURL().isEmpty());
    // With https it gets past the scheme check and fails only by differing from the expected
    // address. The key is set as well, so that a build without one doesn't add missingPublicKey to
    // the list.
    entries.insert(Keys::updateFeedURLKey, QStringLiteral("https://elsewhere.example.org/tolvane/feed"));
    entries.insert(Keys::updatePublicKeyKey, kKey);
    EXPECT_EQ(updateConfigurationProblems(entries, BundleInformation::expectedUpdateFeedURL()),
              QList<Problem>{Problem::unexpectedFeedURL});
}
