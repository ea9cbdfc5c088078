/*
 * Checks a build's update entries and lists what is wrong with them. The feed address and the
 * public key each add at most one problem, the first that applies, while the flags are judged
 * independently. The checks run in the order of the enum, which gives the result its promised
 * order.
 */
#include "settings/UpdateConfigurationProblem.h"

#include "platform/BundleInformation.h"

#include <QUrl>

namespace tolvane {
namespace {

// Only a real Boolean counts: text such as "YES" where a flag belongs reads as absent.
bool isTrue(const QVariantMap& entries, const QString& key) {
    // A missing key gives an invalid variant, whose type is not Bool either, so it reads as false.
    const QVariant value = entries.value(key);
    return value.typeId() == QMetaType::Bool && value.toBool();
}

std::optional<QString> text(const QVariantMap& entries, const QString& key) {
    const QVariant value = entries.value(key);
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

} // namespace

QList<UpdateConfigurationProblem> updateConfigurationProblems(const QVariantMap& entries,
                                                              const QString& expectedFeedURL) {
    using Problem = UpdateConfigurationProblem;
    QList<Problem> problems;

    // The comparison is exact, so even an extra trailing slash makes an otherwise good https
    // address unexpected.
    const auto feed = text(entries, BundleInformation::updateFeedURLKey);
    const QUrl url = feed ? QUrl(*feed, QUrl::StrictMode) : QUrl();
    if (!feed || feed->isEmpty() || !url.isValid())
        problems.append(Problem::missingFeedURL);
    else if (url.scheme() != u"https")
        problems.append(Problem::insecureFeedURL);
    else if (*feed != expectedFeedURL)
        problems.append(Problem::unexpectedFeedURL);

    const auto key = text(entries, BundleInformation::updatePublicKeyKey);
    if (!key || key->isEmpty()) {
        problems.append(Problem::missingPublicKey);
    } else {
        // The key must decode to exactly 32 bytes, which is 44 Base64 characters with padding.
        const auto decoded =
            QByteArray::fromBase64Encoding(key->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // toLatin1 would turn a character beyond Latin-1 into "?", which the strict decoder refuses.
        if (!decoded || decoded.decoded.size() != 32) problems.append(Problem::invalidPublicKey);
    }

    // An absent flag counts as off: that is a problem for the two services, but fine for profiling
    // and automatic installation below.
    if (!isTrue(entries, BundleInformation::installerServiceKey))
        problems.append(Problem::installerServiceOff);
    if (!isTrue(entries, BundleInformation::downloaderServiceKey))
        problems.append(Problem::downloaderServiceOff);
    if (isTrue(entries, BundleInformation::systemProfilingKey)) problems.append(Problem::systemProfilingOn);
    // Either flag is enough, and both together still add the problem once.
    if (isTrue(entries, BundleInformation::allowsAutomaticUpdatesKey) ||
        isTrue(entries, BundleInformation::automaticallyUpdateKey))
        problems.append(Problem::automaticInstallAllowed);
    return problems;
}

} // namespace tolvane
