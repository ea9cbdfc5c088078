#pragma once

#include "platform/Clock.h"
#include "platform/UpdateFeed.h"

#include <QCoroTask>
#include <QSslConfiguration>
#include <QUrl>

#include <chrono>

namespace tolvane {

struct UpdateCheckResult {
    enum class Kind { available, upToDate, failed };
    Kind kind = Kind::failed;
    UpdateRelease release; // set when available
    QString failure;       // set when failed: a sentence for the user

    static UpdateCheckResult failedWith(QString failure) { return {Kind::failed, {}, std::move(failure)}; }
};

// Tolvane's own updater: fetches the signed feed over https and tells whether it offers a release
// strictly newer than this one. It only ever reads; nothing it downloads is run or stored.
//
// The exchange is its own rather than Qt's network access: Qt reads a reply's header without any
// limit, so a server sending one endless header line could make Tolvane hold a gigabyte. Here every
// byte the server sends is counted, header and body alike.
class UpdateChecker {
public:
    // A feed is a few hundred bytes; anything near this size is not one.
    static constexpr qint64 kMaximumFeedBytes = 64 * 1024;
    // A web server's answer header is well under a kilobyte.
    static constexpr qint64 kMaximumHeaderBytes = 16 * 1024;
    static constexpr int kMaximumRedirects = 3;
    // Bounds the whole exchange, so a server that stalls or trickles cannot keep a check open.
    static constexpr std::chrono::seconds kTimeout{30};

    struct Configuration {
        QUrl feed;
        QByteArray publicKey; // the raw 32 bytes
        QString currentVersion;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        Duration timeout = kTimeout;
        qint64 maximumBytes = kMaximumFeedBytes;
    };

    UpdateChecker(Configuration configuration, Clock& clock);

    // Never throws and never hangs past the timeout. Connects only to an https address, and
    // follows redirects only to https.
    QCoro::Task<UpdateCheckResult> check();

private:
    Configuration m_configuration;
    Clock& m_clock;
};

} // namespace tolvane
