#include "platform/UpdateChecker.h"

#include <QCoroSignal>
#include <QPointer>
#include <QSslSocket>

#include <memory>

namespace tolvane {
namespace {

const QString kUnreachable =
    QStringLiteral("The update server could not be reached. Check your connection and try again.");
const QString kTimedOut = QStringLiteral("The update server did not answer in time. Try again later.");
const QString kInsecureAddress =
    QStringLiteral("The update address is not secure, so Tolvane did not connect to it.");
const QString kInsecureRedirect =
    QStringLiteral("The update server sent Tolvane to an address that is not secure.");
const QString kTooLarge = QStringLiteral("The update information was larger than expected and was not read.");

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One GET of one address over TLS. HTTP/1.0, so that the answer is its header and then the body up
// to the end of the connection, with no chunks to decode. Every byte received is counted.
class FeedTransfer : public QObject {
    Q_OBJECT
public:
    enum class Outcome { pending, received, unreachable, tooLarge };

    FeedTransfer(const QUrl& address, const QSslConfiguration& tls, qint64 maximumBodyBytes)
        : m_address(address), m_maximumBodyBytes(maximumBodyBytes) {
        m_socket.setSslConfiguration(tls);
        connect(&m_socket, &QSslSocket::encrypted, this, &FeedTransfer::sendRequest);
        connect(&m_socket, &QSslSocket::readyRead, this, &FeedTransfer::receive);
        connect(&m_socket, &QSslSocket::disconnected, this, [this] { finish(endOfAnswer()); });
        connect(&m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            // The server closing the connection is how an HTTP/1.0 answer ends.
            finish(error == QAbstractSocket::RemoteHostClosedError ? endOfAnswer() : Outcome::unreachable);
        });
        m_socket.connectToHostEncrypted(address.host(), static_cast<quint16>(address.port(443)));
    }

    Outcome outcome() const { return m_outcome; }
    int status() const { return m_status; }
    const QByteArray& location() const { return m_location; }
    const QByteArray& body() const { return m_received; }
    // Ends the transfer as it stands, for a deadline.
    void cancel() { finish(Outcome::unreachable); }

signals:
    void finished();

private:
    void sendRequest() {
        QByteArray target = m_address.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty()) target = "/";
        if (m_address.hasQuery()) target += '?' + m_address.query(QUrl::FullyEncoded).toLatin1();
        const QByteArray host = m_address.host(QUrl::FullyEncoded).toLatin1() +
                                (m_address.port() > 0 ? ':' + QByteArray::number(m_address.port()) : "");
        m_socket.write("GET " + target + " HTTP/1.0\r\nHost: " + host +
                       "\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n");
    }

    void receive() {
        if (m_outcome != Outcome::pending) return;
        const qint64 room = (m_headerDone ? m_maximumBodyBytes : kHeaderLimit) - m_received.size() + 1;
        m_received += m_socket.read(room);
        if (!m_headerDone) {
            const qsizetype end = m_received.indexOf("\r\n\r\n");
            if (end < 0) {
                if (m_received.size() > kHeaderLimit) finish(Outcome::tooLarge);
                return;
            }
            if (!readHeader(m_received.left(end))) return finish(Outcome::unreachable);
            m_received.remove(0, end + 4);
            m_headerDone = true;
        }
        if (m_received.size() > m_maximumBodyBytes || m_announcedLength > m_maximumBodyBytes)
            return finish(Outcome::tooLarge);
        if (isRedirect(m_status) || (m_announcedLength >= 0 && m_received.size() >= m_announcedLength))
            return finish(endOfAnswer());
        if (m_socket.bytesAvailable() > 0) receive();
    }

    bool readHeader(const QByteArray& header) {
        const QList<QByteArray> lines = header.split('\n');
        const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
        if (status.size() < 2 || !status[0].startsWith("HTTP/1.")) return false;
        bool isNumber = false;
        m_status = status[1].toInt(&isNumber);
        if (!isNumber) return false;
        for (const QByteArray& line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0) continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "location") m_location = value;
            if (name == "content-length") m_announcedLength = value.toLongLong(&isNumber);
            if (name == "content-length" && !isNumber) return false;
            // Not asked for in an HTTP/1.0 request, and not decoded here.
            if (name == "transfer-encoding" || name == "content-encoding") return false;
        }
        return true;
    }

    Outcome endOfAnswer() const { return m_headerDone ? Outcome::received : Outcome::unreachable; }

    void finish(Outcome outcome) {
        if (m_outcome != Outcome::pending) return;
        m_outcome = outcome;
        m_socket.abort();
        // Once the socket's own signal is over: the waiting check may delete this transfer.
        QMetaObject::invokeMethod(this, &FeedTransfer::finished, Qt::QueuedConnection);
    }

    static constexpr qint64 kHeaderLimit = UpdateChecker::kMaximumHeaderBytes;

    QUrl m_address;
    qint64 m_maximumBodyBytes;
    QSslSocket m_socket;
    QByteArray m_received;
    bool m_headerDone = false;
    int m_status = 0;
    QByteArray m_location;
    qint64 m_announcedLength = -1;
    Outcome m_outcome = Outcome::pending;
};

} // namespace

UpdateChecker::UpdateChecker(Configuration configuration, Clock& clock)
    : m_configuration(std::move(configuration)), m_clock(clock) {}

QCoro::Task<UpdateCheckResult> UpdateChecker::check() {
    // The configuration check refuses such an address too; this is where the connection is made.
    QUrl address = m_configuration.feed;
    if (address.scheme() != u"https") co_return UpdateCheckResult::failedWith(kInsecureAddress);

    // Shared with the deadline, which may fire while a transfer is under way.
    auto timedOut = std::make_shared<bool>(false);
    auto current = std::make_shared<QPointer<FeedTransfer>>();
    const Clock::Disarm disarm =
        m_clock.schedule(m_clock.now() + m_configuration.timeout, [timedOut, current] {
            *timedOut = true;
            if (*current) (*current)->cancel();
        });

    QByteArray received;
    for (int redirects = 0;; ++redirects) {
        auto transfer =
            std::make_unique<FeedTransfer>(address, m_configuration.tls, m_configuration.maximumBytes);
        *current = transfer.get();
        if (*timedOut) transfer->cancel();
        co_await qCoro(transfer.get(), &FeedTransfer::finished);
        if (*timedOut) break;
        if (transfer->outcome() == FeedTransfer::Outcome::tooLarge) {
            disarm();
            co_return UpdateCheckResult::failedWith(kTooLarge);
        }
        if (transfer->outcome() != FeedTransfer::Outcome::received) break;
        if (isRedirect(transfer->status()) && redirects < kMaximumRedirects) {
            address = address.resolved(QUrl::fromEncoded(transfer->location(), QUrl::StrictMode));
            if (address.scheme() != u"https") {
                disarm();
                co_return UpdateCheckResult::failedWith(kInsecureRedirect);
            }
            continue;
        }
        if (transfer->status() == 200) received = transfer->body();
        break;
    }
    disarm();
    if (*timedOut) co_return UpdateCheckResult::failedWith(kTimedOut);
    if (received.isEmpty()) co_return UpdateCheckResult::failedWith(kUnreachable);

    auto feed = UpdateFeed::read(received, m_configuration.publicKey);
    if (const auto* failure = std::get_if<UpdateFeed::Failure>(&feed))
        co_return UpdateCheckResult::failedWith(*failure);
    const auto& release = std::get<UpdateRelease>(feed);
    const auto order = UpdateFeed::compareVersions(release.version, m_configuration.currentVersion);
    if (order && *order > 0) co_return UpdateCheckResult{UpdateCheckResult::Kind::available, release, {}};
    co_return UpdateCheckResult{UpdateCheckResult::Kind::upToDate, {}, {}};
}

} // namespace tolvane

#include "UpdateChecker.moc"
