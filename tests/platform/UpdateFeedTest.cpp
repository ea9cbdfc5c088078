/*
 * Checks that an update feed is accepted only when its signature fits the given key and its
 * content is usable. Each test that reads feeds makes fresh libsodium keys, signs a JSON document
 * and passes the bytes to UpdateFeed::read, which returns either an UpdateRelease or a Failure
 * text. Damaged feeds test the signature, while correctly signed but unsuitable documents test the
 * checks on content. The last test covers the ordering of version numbers and needs no keys.
 */
#include "platform/UpdateFeed.h"

#include <gtest/gtest.h>

#include <sodium.h>

using namespace tolvane;

namespace {

struct KeyPair {
    QByteArray publicKey{crypto_sign_PUBLICKEYBYTES, '\0'};
    QByteArray secretKey{crypto_sign_SECRETKEYBYTES, '\0'};
    // Both buffers already have their full size here, because member initializers run before this
    // body; libsodium writes through the raw pointers and cannot grow them. sodium_init returns 1
    // when it has run before, so later key pairs pass the check too.
    KeyPair() {
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
    QByteArray sign(const QByteArray& message) const {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(message.constData()), message.size(),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return signature;
    }
    // The signature covers the document alone, not the line before it. Base64 from Qt holds no
    // line break, so the first newline always ends the signature.
    QByteArray feed(const QByteArray& document) const { return sign(document).toBase64() + '\n' + document; }
};

const QByteArray kDocument =
    R"({"version": "2.1.0", "notes": "<b>Faster</b> start.", "page": "https://example.org/tolvane/2.1.0"})";

TEST(UpdateFeedTest, OnlyTheExactSignedBytesUnderTheBuildsKeyAreRead) {
    const KeyPair key;
    const KeyPair other;
    const QByteArray good = key.feed(kDocument);
    const qsizetype documentStart = good.indexOf('\n') + 1;

    QByteArray flippedDocument = good;
    // Turns the "s" of "version" into "r" (0x73 to 0x72), leaving the signature line intact.
    flippedDocument[documentStart + 5] = flippedDocument[documentStart + 5] ^ 0x01;
    QByteArray signature = key.sign(kDocument);
    // The bit is flipped before encoding, so the line is still valid Base64 of the right length
    // and only verification can refuse it.
    signature[10] = signature[10] ^ 0x01;
    const QByteArray flippedSignature = signature.toBase64() + '\n' + kDocument;
    // Well-formed Base64 again, but it decodes to 63 bytes where a signature has 64.
    const QByteArray truncatedSignature = key.sign(kDocument).left(63).toBase64() + '\n' + kDocument;
    // JSON allows a blank after the document, so a parser alone would accept this; the signature
    // must cover the bytes to the very end.
    const QByteArray trailingByte = good + ' ';

    struct Case {
        const char* name;
        QByteArray received;
        QByteArray publicKey;
        bool accepted;
    };
    const Case cases[] = {
        {"good", good, key.publicKey, true},
        {"a flipped feed byte", flippedDocument, key.publicKey, false},
        {"a flipped signature byte", flippedSignature, key.publicKey, false},
        {"another key", good, other.publicKey, false},
        {"a truncated signature", truncatedSignature, key.publicKey, false},
        {"a byte appended", trailingByte, key.publicKey, false},
        {"no signature line", kDocument, key.publicKey, false},
        {"a short key", good, key.publicKey.left(31), false},
        {"nothing", QByteArray(), key.publicKey, false},
    };
    for (const Case& c : cases) {
        const auto result = UpdateFeed::read(c.received, c.publicKey);
        EXPECT_EQ(std::holds_alternative<UpdateRelease>(result), c.accepted) << c.name;
    }

    // std::get throws if the feed was refused, which ends this test as a failure.
    const auto release = std::get<UpdateRelease>(UpdateFeed::read(good, key.publicKey));
    EXPECT_EQ(release.version, QStringLiteral("2.1.0"));
    EXPECT_EQ(release.page, QUrl(QStringLiteral("https://example.org/tolvane/2.1.0")));
    // Kept as it came: the dialog shows it as plain text, markup and all.
    EXPECT_EQ(release.notes, QStringLiteral("<b>Faster</b> start."));
}

TEST(UpdateFeedTest, ASignedFeedWithAnUnsafeLinkOrNoUsableVersionIsStillRefused) {
    const KeyPair key;
    // Each document is signed with the matching key below, so a refusal can only come from its
    // content: the page must be an https address with a host, and the version a string of plain
    // numbers.
    const QByteArray documents[] = {
        R"({"version": "2.1.0", "page": "http://example.org/tolvane"})",
        R"({"version": "2.1.0", "page": "file:///usr/bin/tolvane"})",
        R"x({"version": "2.1.0", "page": "javascript:alert(1)"})x",
        R"({"version": "2.1.0", "page": "https:///no-host"})",
        R"({"version": "2.1.0"})",
        R"({"version": "2.1.0-beta", "page": "https://example.org/"})",
        R"({"version": 2, "page": "https://example.org/"})",
        R"(["2.1.0", "https://example.org/"])",
        "not json",
    };
    for (const QByteArray& document : documents)
        EXPECT_TRUE(
            std::holds_alternative<UpdateFeed::Failure>(UpdateFeed::read(key.feed(document), key.publicKey)))
            << document.constData();
}

// A forged or damaged feed and a genuine one this version cannot read are different news: only the
// first is a reason to distrust the server.
TEST(UpdateFeedTest, EachRefusalSaysWhyInItsOwnWords) {
    const KeyPair key;
    const KeyPair other;
    // Also expected for a genuine signature when the page is not https, so this text is not
    // limited to signature failures.
    const QString unverified = QStringLiteral("The update information could not be verified.");
    const QString unreadable = QStringLiteral("The update information could not be read.");
    const struct {
        const char* name;
        QByteArray received;
        QString failure;
    } cases[] = {
        {"signed by another key", other.feed(kDocument), unverified},
        {"signed, malformed JSON", key.feed(R"({"version": "2.1.0", "page": )"), unreadable},
        {"signed, not an object", key.feed(R"(["2.1.0", "https://example.org/"])"), unreadable},
        {"signed, plain text", key.feed("not json"), unreadable},
        {"signed, page over http", key.feed(R"({"version": "2.1.0", "page": "http://example.org/"})"),
         unverified},
    };
    for (const auto& c : cases) {
        const auto result = UpdateFeed::read(c.received, key.publicKey);
        // Must stop the test on a wrong alternative, since the std::get below would throw.
        ASSERT_TRUE(std::holds_alternative<UpdateFeed::Failure>(result)) << c.name;
        EXPECT_EQ(std::get<UpdateFeed::Failure>(result), c.failure) << c.name;
    }
}

TEST(UpdateFeedTest, VersionsCompareNumberByNumber) {
    struct Case {
        const char* left;
        const char* right;
        // The sign of left compared with right, or empty when a side is not a version. Parts
        // compare as numbers, so 1.10 is above 1.9 although text order says otherwise, and a
        // missing part counts as zero, so 1.2 equals 1.2.0. Four parts are accepted, five are not.
        std::optional<int> order;
    };
    const Case cases[] = {
        {"1.10", "1.9", 1},
        {"1.2", "1.2.0", 0},
        {"1.2.0", "1.2.1", -1},
        {"2", "1.99.99", 1},
        {"0.1.0", "0.1.0", 0},
        {"1.2.3.4", "1.2.3", 1},
        {"1.2.3.4.5", "1", std::nullopt},
        {"", "1", std::nullopt},
        {"1.", "1", std::nullopt},
        {"v1.2", "1.2", std::nullopt},
        {"1.-2", "1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateFeed::compareVersions(QString::fromLatin1(c.left), QString::fromLatin1(c.right)),
                  c.order)
            << c.left << " vs " << c.right;
}

} // namespace
