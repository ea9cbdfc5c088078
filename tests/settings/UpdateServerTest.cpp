/*
 * Runs the update checker and AppUpdates over real TLS connections to a server inside the test
 * process. FeedServer makes its own certificate and signing key, and picks its answer by the path
 * of the request. The fixture's check() points a checker at one path and returns the result;
 * controller() builds an AppUpdates whose feed check goes through check() and whose alerts and
 * offers land in lists. Time has two sources: the checker runs on the live clock, so its timeouts
 * are real, while AppUpdates is scheduled by a ManualClock that the tests advance.
 */
#include "settings/AppUpdates.h"

#include "platform/BundleInformation.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sodium.h>

using namespace tolvane;
using namespace std::chrono_literals;

namespace {

// An https server on 127.0.0.1 with a certificate made for this run, answering by path:
// /good, /tampered, /older, /to-http (a redirect to plain http), /to-good (a redirect to /good),
// /loop (a redirect to itself), /chunked (the good feed in chunks), /chunks-cut-short, /oversize,
// /stall (headers, then silence) and /endless-header (one header line that never ends).
class FeedServer : public QObject {
public:
    // Needs the openssl command. If the files it should write can't be opened, the constructor
    // returns before listening, isReady() stays false and SetUp() stops the test with a message.
    explicit FeedServer(const QString& directory) {
        const QString key = directory + "/key.pem";
        const QString certificate = directory + "/certificate.pem";
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-keyout", key, "-out", certificate, "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1"});
        openssl.waitForFinished(30000);
        QFile keyFile(key), certificateFile(certificate);
        if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly)) return;
        m_certificate = QSslCertificate(certificateFile.readAll());
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(m_certificate);
        configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
        m_server.setSslConfiguration(configuration);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (auto* socket = qobject_cast<QSslSocket*>(m_server.nextPendingConnection())) {
                ++connections;
                connect(socket, &QSslSocket::readyRead, socket, [this, socket] { answer(socket); });
            }
        });
        // With no port given the system picks a free one, so test runs side by side don't collide.
        // url() asks the server for it, which is why addresses can be built only after this call.
        m_server.listen(QHostAddress::LocalHost);

        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(m_secretKey.data()));
    }

    bool isReady() const { return m_server.isListening() && !m_certificate.isNull(); }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    // Replaces the system's certificate authorities with the server's own self-signed certificate.
    // Without this the client would refuse the connection before a feed is ever read.
    QSslConfiguration clientConfiguration() const {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates({m_certificate});
        return configuration;
    }

    // Sized up front, since crypto_sign_keypair() writes this many bytes straight into the buffer.
    QByteArray publicKey{crypto_sign_PUBLICKEYBYTES, '\0'};
    int connections = 0;
    static constexpr qint64 kEndlessHeaderBound = 256 * 1024 * 1024;
    qint64 endlessHeaderBytes = 0; // what the endless header sent before the client hung up

private:
    // A feed is the Base64 signature on a line of its own, then the JSON it signs. The signature
    // covers the exact bytes of the document, without the line break between the two.
    QByteArray feed(const QByteArray& version) const {
        const QByteArray document =
            R"({"version": ")" + version + R"(", "notes": "Faster.", "page": "https://example.org/release"})";
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(document.constData()), document.size(),
                             reinterpret_cast<const unsigned char*>(m_secretKey.constData()));
        return signature.toBase64() + '\n' + document;
    }

    void answer(QSslSocket* socket) {
        const QByteArray request = socket->readAll();
        // The second word of the request line: "GET /good HTTP/1.1" gives "/good". A request
        // without one gives an empty path, which ends in the 404 branch.
        const QByteArray path = request.split(' ').value(1);
        // The head is the status and may carry further header lines after a "\r\n", as the
        // redirects do with Location. disconnectFromHost() closes only once the pending bytes are
        // written, so the body isn't cut off.
        const auto send = [socket](const QByteArray& head, const QByteArray& body) {
            socket->write("HTTP/1.1 " + head + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        };
        if (path == "/good") {
            send("200 OK", feed("99.0"));
        } else if (path == "/older") {
            send("200 OK", feed("0.0.1"));
        } else if (path == "/tampered") {
            QByteArray body = feed("99.0");
            // Changed after signing, and to a text of the same length, so the JSON still parses
            // and only the signature check can notice. The signature line stays untouched, as
            // Base64 has no full stop.
            body.replace("Faster.", "Faster!");
            send("200 OK", body);
        } else if (path == "/to-http") {
            send("302 Found\r\nLocation: " + url("/good").toString().replace("https:", "http:").toLatin1(),
                 {});
        } else if (path == "/to-good") {
            send("302 Found\r\nLocation: " + url("/good").toEncoded(), {});
        } else if (path == "/loop") {
            // A relative address, which resolves to this same path, so the client gets the same
            // answer until it gives up.
            send("301 Moved Permanently\r\nLocation: /loop", {});
        } else if (path == "/chunked" || path == "/chunks-cut-short") {
            // As some servers answer even an HTTP/1.0 request: in chunks, with an extension and a
            // trailer field.
            const QByteArray body = feed("99.0");
            // Chunk sizes are written in hexadecimal. The 99.0 feed has 167 bytes (88 of
            // signature, a line break and 78 of document), so the halves are 83 and 84 bytes,
            // announced as 53 and 54.
            const qsizetype half = body.size() / 2;
            QByteArray chunks = QByteArray::number(half, 16) + ";part=1\r\n" + body.left(half) + "\r\n" +
                                QByteArray::number(body.size() - half, 16) + "\r\n" + body.mid(half) + "\r\n";
            // Without the closing chunk of size 0 the body has arrived in full but was never
            // declared complete. A client that took the closed connection as the end would accept
            // /chunks-cut-short.
            if (path == "/chunked") chunks += "0\r\nX-Checked: yes\r\n\r\n";
            socket->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
                          chunks);
            socket->disconnectFromHost();
        } else if (path == "/oversize") {
            // The padding alone reaches the limit, so together with the feed in front of it the
            // body is always over.
            send("200 OK", feed("99.0") + QByteArray(UpdateChecker::kMaximumFeedBytes, ' '));
        } else if (path == "/stall") {
            // Promises 500 bytes, sends none and keeps the connection open, so only the client's
            // timeout ends the wait.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n");
        } else if (path == "/endless-header") {
            socket->write("HTTP/1.1 200 OK\r\nX-Padding: ");
            // More whenever the client has taken what was sent; up to a bound, so that a client that
            // never stops reading fails the test rather than fill the machine.
            connect(socket, &QSslSocket::encryptedBytesWritten, socket, [this, socket](qint64 written) {
                endlessHeaderBytes += written;
                // Waiting for an empty send buffer ties the pace to the client's reading, so the
                // count stays close to what the client really took.
                if (endlessHeaderBytes < kEndlessHeaderBound && socket->encryptedBytesToWrite() == 0)
                    socket->write(QByteArray(64 * 1024, 'a'));
            });
        } else {
            send("404 Not Found", {});
        }
    }

    QSslServer m_server;
    QSslCertificate m_certificate;
    QByteArray m_secretKey{crypto_sign_SECRETKEYBYTES, '\0'};
};

class UpdateServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // sodium_init() returns 1 when an earlier test has already initialised the library, so
        // only a negative result is a failure.
        ASSERT_GE(sodium_init(), 0);
        ASSERT_TRUE(server.isReady()) << "could not make the test certificate or listen on 127.0.0.1";
    }

    UpdateCheckResult check(const QString& path) {
        UpdateChecker::Configuration configuration;
        configuration.feed = server.url(path);
        configuration.publicKey = server.publicKey;
        // Lies between the served versions: 99.0 is newer and gets offered, 0.0.1 is older and
        // counts as up to date.
        configuration.currentVersion = QStringLiteral("1.0");
        configuration.tls = server.clientConfiguration();
        // Long enough for a loaded machine, except where running out of time is the point.
        configuration.timeout = path == u"/stall" ? 1s : 20s;
        UpdateChecker checker(configuration, Clock::live());
        return test::run(checker.check());
    }

    // An update controller whose updater talks to the server for real.
    std::unique_ptr<AppUpdates> controller(const QString& path, bool configured) {
        // Left empty for an unconfigured build, so the feed address and the key are both missing.
        QVariantMap entries;
        if (configured) {
            entries = {
                {BundleInformation::updateFeedURLKey, server.url(path).toString()},
                {BundleInformation::updatePublicKeyKey, QString::fromLatin1(server.publicKey.toBase64())},
                {BundleInformation::installerServiceKey, true},
                {BundleInformation::downloaderServiceKey, true}};
        }
        AppUpdates::Environment environment;
        // check() sees the whole request through before it returns, so the coroutine has nothing
        // of its own to await.
        environment.checkFeed = [this, path]() -> QCoro::Task<UpdateCheckResult> { co_return check(path); };
        environment.isFrontmost = [] { return true; };
        environment.showAlert = [this](const QString& message, const QString&) { alerts.append(message); };
        environment.showUpdate = [this](const UpdateRelease& release, std::function<void()>) {
            offered.append(release);
        };
        // The expected address is the same as the feed entry, so the configuration check has no
        // reason to refuse the local server.
        return std::make_unique<AppUpdates>(entries, server.url(path).toString(), environment, defaults,
                                            clock);
    }

    // The order of these members matters: the server and the defaults put their files in this
    // directory, so it must be made before them and removed after them.
    QTemporaryDir directory;
    FeedServer server{directory.path()};
    UserDefaults defaults{directory.filePath("defaults.json")};
    ManualClock clock;
    QStringList alerts;
    QList<UpdateRelease> offered;
};

TEST_F(UpdateServerTest, OnlyAGoodNewerFeedIsOffered) {
    struct Case {
        const char* path;
        UpdateCheckResult::Kind kind;
        const char* because;
    };
    const Case cases[] = {
        {"/good", UpdateCheckResult::Kind::available, ""},
        {"/to-good", UpdateCheckResult::Kind::available, ""},
        {"/chunked", UpdateCheckResult::Kind::available, ""},
        {"/older", UpdateCheckResult::Kind::upToDate, ""},
        {"/tampered", UpdateCheckResult::Kind::failed, "could not be verified"},
        {"/to-http", UpdateCheckResult::Kind::failed, "not secure"},
        {"/oversize", UpdateCheckResult::Kind::failed, "larger than expected"},
        {"/stall", UpdateCheckResult::Kind::failed, "did not answer in time"},
        {"/loop", UpdateCheckResult::Kind::failed, "redirected Tolvane too many times"},
        {"/chunks-cut-short", UpdateCheckResult::Kind::failed, "answer could not be read"},
        {"/missing", UpdateCheckResult::Kind::failed, "answered with an error (HTTP 404)"},
    };
    for (const Case& c : cases) {
        const UpdateCheckResult result = check(QString::fromLatin1(c.path));
        EXPECT_EQ(result.kind, c.kind) << c.path << ": " << result.failure.toStdString();
        EXPECT_TRUE(result.failure.contains(QString::fromLatin1(c.because)))
            << c.path << ": " << result.failure.toStdString();
    }
    EXPECT_EQ(check("/good").release.version, QStringLiteral("99.0"));
}

// A server sending one header line without end is cut off after a few kilobytes, well before the
// timeout, rather than filling Tolvane's memory for as long as the check may take.
TEST_F(UpdateServerTest, AnEndlessHeaderIsRefusedAfterAFewKilobytes) {
    const UpdateCheckResult result = check("/endless-header");
    EXPECT_EQ(result.kind, UpdateCheckResult::Kind::failed);
    EXPECT_TRUE(result.failure.contains("larger than expected")) << result.failure.toStdString();
    // What the server got rid of: the header the client read, plus what the connection's buffers
    // held when it hung up.
    EXPECT_LT(server.endlessHeaderBytes, 16 * 1024 * 1024);
}

// Only the configuration check refused a plain http address; the checker itself never connects.
TEST_F(UpdateServerTest, APlainHttpFeedAddressIsNeverConnected) {
    UpdateChecker::Configuration configuration;
    // Only the scheme changes; host and port still name the running server.
    configuration.feed = server.url("/good").toString().replace("https:", "http:");
    configuration.publicKey = server.publicKey;
    configuration.currentVersion = QStringLiteral("1.0");
    UpdateChecker checker(configuration, Clock::live());
    const UpdateCheckResult result = test::run(checker.check());
    EXPECT_EQ(result.kind, UpdateCheckResult::Kind::failed);
    EXPECT_TRUE(result.failure.contains("not secure")) << result.failure.toStdString();
    test::drainEvents();
    EXPECT_EQ(server.connections, 0);
}

TEST_F(UpdateServerTest, ARefusedFeedIsExplainedToTheUserButNotInTheBackground) {
    for (const char* path : {"/tampered", "/to-http", "/oversize", "/stall"}) {
        SCOPED_TRACE(path);
        alerts.clear();
        // The defaults outlive each controller, so the time of an earlier check has to go, or it
        // could decide whether the next one is due.
        defaults.remove(AppUpdates::lastCheckKey);
        auto updates = controller(QString::fromLatin1(path), true);
        updates->checkForUpdates();
        // canCheckForUpdates() serves as the sign that the running check is over; the alert is
        // looked at only then.
        ASSERT_TRUE(test::waitUntil([&] { return updates->canCheckForUpdates(); }));
        EXPECT_EQ(alerts, QStringList{QStringLiteral("Couldn’t check for updates.")});

        alerts.clear();
        defaults.remove(AppUpdates::lastCheckKey);
        auto background = controller(QString::fromLatin1(path), true);
        // Nobody asks for this check: moving the manual clock by the first delay is what sets it
        // off.
        clock.advance(AppUpdates::kFirstCheckDelay);
        ASSERT_TRUE(test::waitUntil([&] { return background->canCheckForUpdates(); }));
        EXPECT_TRUE(alerts.isEmpty());
        EXPECT_TRUE(offered.isEmpty());
    }
}

TEST_F(UpdateServerTest, AnUnconfiguredBuildNeverConnects) {
    auto updates = controller("/good", false);
    updates->checkForUpdates();
    // Two days give any scheduled check the chance to run, on top of the one the user asked for.
    clock.advance(48h);
    // The server lives in this thread and notices connections only while events are handled.
    // Without this the count below would be 0 whatever had happened.
    test::drainEvents();
    EXPECT_EQ(alerts, QStringList{QStringLiteral("Updates aren’t set up in this build.")});
    EXPECT_EQ(server.connections, 0);
}

} // namespace
