// The update feed comes from the network. Its signature is checked first, so this target signs each
// input itself with a key of its own and feeds both the signed document and the raw bytes: whatever
// they hold, reading must not crash, and what is read as a release must be one Tolvane may offer.

#include "platform/UpdateFeed.h"

#include <sodium.h>

#include <cstddef>
#include <cstdint>

using namespace tolvane;

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

struct Key {
    QByteArray publicKey{crypto_sign_PUBLICKEYBYTES, '\0'};
    QByteArray secretKey{crypto_sign_SECRETKEYBYTES, '\0'};
    Key() {
        require(sodium_init() >= 0);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
};

void checkRelease(const std::variant<UpdateRelease, UpdateFeed::Failure>& result) {
    if (const auto* release = std::get_if<UpdateRelease>(&result)) {
        require(release->page.scheme() == QStringLiteral("https"));
        require(!release->page.host().isEmpty());
        require(UpdateFeed::compareVersions(release->version, release->version) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Key key;
    const QByteArray document(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(document.constData()), document.size(),
                         reinterpret_cast<const unsigned char*>(key.secretKey.constData()));
    checkRelease(UpdateFeed::read(signature.toBase64() + '\n' + document, key.publicKey));
    // Unsigned bytes must never be taken for a release.
    require(std::holds_alternative<UpdateFeed::Failure>(UpdateFeed::read(document, key.publicKey)));
    return 0;
}
