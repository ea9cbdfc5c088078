#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

namespace tolvane {

// One release as the update feed offers it.
struct UpdateRelease {
    QString version;
    // Plain text, whatever markup it may carry; it is never rendered.
    QString notes;
    // Always an https address: installing a release means opening this page, nothing more.
    QUrl page;

    bool operator==(const UpdateRelease&) const = default;
};

// The signed update feed. On the wire it is the Base64 of an ed25519 signature, a line feed, then
// the JSON document the signature covers, byte for byte:
//
//     <signature>\n{"version": "1.2.0", "notes": "…", "page": "https://…"}
//
// Nothing of the document is looked at until the signature over those exact bytes has checked out
// against the build's public key.
namespace UpdateFeed {

// The feed's first problem, as a short sentence for a user-started check.
using Failure = QString;

std::variant<UpdateRelease, Failure> read(const QByteArray& received, const QByteArray& publicKey);

// ed25519, detached: false for a signature or key of the wrong length too.
bool verifySignature(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey);

// Compares dotted decimal versions ("1.10" > "1.9", "1.2" == "1.2.0"); nothing when either is not
// one to four non-negative numbers joined by full stops.
std::optional<int> compareVersions(const QString& left, const QString& right);

} // namespace UpdateFeed
} // namespace tolvane
