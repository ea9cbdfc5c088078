/*
 * Verifies and reads an update feed: a first line holding a Base64 signature, then the JSON
 * document it signs. The signature is checked over the raw bytes before any parsing, and the
 * fields are checked after it. The same version parser serves that check and the comparison, so a
 * release that is accepted can also be ordered.
 */
#include "platform/UpdateFeed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRegularExpression>

#include <sodium.h>

namespace tolvane::UpdateFeed {
namespace {

const QString kBadFeed = QStringLiteral("The update information could not be verified.");
// Signed with the right key, so it is no forgery: the maker published a feed this version cannot read.
const QString kUnreadableFeed = QStringLiteral("The update information could not be read.");

std::optional<QList<quint64>> versionParts(const QString& version) {
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){0,3}$"));
    if (!pattern.match(version).hasMatch()) return std::nullopt;
    QList<quint64> parts;
    for (const QString& part : version.split(u'.'))
        parts.append(part.toULongLong());
    while (parts.size() < 4)
        parts.append(0);
    return parts;
}

} // namespace

bool verifySignature(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey) {
    // A repeated call is harmless: it returns 1 once the library is set up, and only a negative
    // value is a failure.
    if (sodium_init() < 0) return false;
    // The library takes bare pointers for these two and reads a fixed number of bytes from each,
    // so a shorter array would be read past its end.
    if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES) return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

std::variant<UpdateRelease, Failure> read(const QByteArray& received, const QByteArray& publicKey) {
    const qsizetype lineEnd = received.indexOf('\n');
    if (lineEnd < 0) return kBadFeed;
    // A stray character, such as a carriage return before the newline, makes the decoding fail
    // rather than being skipped.
    const auto signature =
        QByteArray::fromBase64Encoding(received.left(lineEnd), QByteArray::AbortOnBase64DecodingErrors);
    // Everything after the first newline is signed, including a newline at the end, so it must be
    // passed on untrimmed.
    const QByteArray document = received.mid(lineEnd + 1);
    if (!signature || !verifySignature(document, signature.decoded, publicKey)) return kBadFeed;

    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(document, &parseError);
    if (parseError.error != QJsonParseError::NoError || !json.isObject()) return kUnreadableFeed;
    const QJsonObject object = json.object();
    UpdateRelease release;
    // A missing field or one that is not a string reads as empty. The checks below refuse that for
    // the version and the page; the notes may be empty.
    release.version = object.value(QStringLiteral("version")).toString();
    release.notes = object.value(QStringLiteral("notes")).toString();
    release.page = QUrl(object.value(QStringLiteral("page")).toString(), QUrl::StrictMode);
    // Signed does not mean sound: a release page anywhere but https, or a version we cannot order,
    // is refused all the same.
    if (!versionParts(release.version) || !release.page.isValid() || release.page.scheme() != u"https" ||
        release.page.host().isEmpty())
        return kBadFeed;
    return release;
}

std::optional<int> compareVersions(const QString& left, const QString& right) {
    const auto a = versionParts(left);
    const auto b = versionParts(right);
    if (!a || !b) return std::nullopt;
    if (*a == *b) return 0;
    // The lists compare number by number from the left, not as text: 1.10 is newer than 1.9,
    // because 10 is greater than 9.
    return *a < *b ? -1 : 1;
}

} // namespace tolvane::UpdateFeed
