/*
 * Fetches the update feed over TLS and turns it into one result for the user. The check runs one
 * transfer per address, waits for its finished signal, and either follows a redirect with a new
 * transfer or leaves the loop with a body or a failure sentence. A body then goes through
 * signature check, parsing and version comparison. One deadline spans all the transfers and
 * reaches the current one through a shared pointer.
 */
#include "platform/UpdateChecker.h"

#include "platform/ChunkedTransfer.h"

#include <QCoroSignal>
#include <QPointer>
#include <QSslSocket>

#include <memory>
#include <optional>
#include <variant>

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
const QString kUnreadable = QStringLiteral("The update server’s answer could not be read. Try again later.");
const QString kRedirectLoop =
    QStringLiteral("The update server redirected Tolvane too many times. Try again later.");
const QString kErrorStatus =
    QStringLiteral("The update server answered with an error (HTTP %1). Try again later.");

// Other 3xx codes, such as 304, are not followed and end as an error status.
bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One GET of one address over TLS. HTTP/1.0, so that the answer is its header and then the body up
// to the end of the connection; a body sent in chunks all the same is decoded. Every byte received
// is counted.
class FeedTransfer : public QObject {
    Q_OBJECT
public:
    // `unreadable`: the server answered, but not in a form this reads.
    enum class Outcome { pending, received, unreachable, unreadable, tooLarge };

    // Starts connecting at once, to port 443 unless the address names another. The outcome is
    // announced through the event loop, so the creator still has time to wait for it.
    FeedTransfer(const QUrl& address, const QSslConfiguration& tls, qint64 maximumBodyBytes)
        : m_address(address), m_maximumBodyBytes(maximumBodyBytes) {
        m_socket.setSslConfiguration(tls);
        // The request waits for the end of the TLS handshake, so nothing of it is sent in the
        // clear.
        connect(&m_socket, &QSslSocket::encrypted, this, &FeedTransfer::sendRequest);
        connect(&m_socket, &QSslSocket::readyRead, this, &FeedTransfer::receive);
        // A closing connection can report both an error and a disconnect. Both may call finish, as
        // only the first outcome counts.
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
    const QByteArray& body() const { return m_body; }
    // Ends the transfer as it stands, for a deadline.
    void cancel() { finish(Outcome::unreachable); }

signals:
    // Emitted once per transfer, after the outcome is settled and the socket aborted.
    void finished();

private:
    void sendRequest() {
        QByteArray target = m_address.path(QUrl::FullyEncoded).toLatin1();
        // A request line needs a path, so an address with only a host asks for the root.
        if (target.isEmpty()) target = "/";
        if (m_address.hasQuery()) target += '?' + m_address.query(QUrl::FullyEncoded).toLatin1();
        // The port is named only when the address holds one, as in host:8443.
        const QByteArray host = m_address.host(QUrl::FullyEncoded).toLatin1() +
                                (m_address.port() > 0 ? ':' + QByteArray::number(m_address.port()) : "");
        m_socket.write("GET " + target + " HTTP/1.0\r\nHost: " + host +
                       "\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n");
    }

    // The loop is needed because a read may stop at its cap with bytes still waiting in the
    // socket. Any call to finish ends it by changing the outcome.
    void receive() {
        while (m_outcome == Outcome::pending && m_socket.bytesAvailable() > 0) {
            if (m_headerDone)
                receiveBody(m_socket.read(m_maximumBodyBytes + 1));
            else
                receiveHeader();
        }
    }

    void receiveHeader() {
        // The one byte beyond the limit tells a header that is too long from one that just fits.
        // With 16000 of 16384 bytes held, at most 385 more are read.
        m_header += m_socket.read(kHeaderLimit - m_header.size() + 1);
        // Searched in all the bytes held so far, since the blank line may arrive split over two
        // reads.
        const qsizetype end = m_header.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_header.size() > kHeaderLimit) finish(Outcome::tooLarge);
            return;
        }
        if (!readHeader(m_header.left(end))) return finish(Outcome::unreadable);
        m_headerDone = true;
        // A redirect needs only its Location, so its body is not waited for.
        if (isRedirect(m_status)) return finish(Outcome::received);
        // The read that completed the header may have taken the start of the body with it. This
        // call is made even with no bytes left over, so that an announced length of 0 completes at
        // once.
        receiveBody(m_header.mid(end + 4));
    }

    void receiveBody(const QByteArray& bytes) {
        // An announced length over the limit is refused before any of the body is kept. With no
        // length announced the value is -1 and passes.
        if (m_announcedLength > m_maximumBodyBytes) return finish(Outcome::tooLarge);
        bool complete = false;
        if (m_chunks) {
            const ChunkedTransfer::State state = m_chunks->take(bytes, m_body);
            if (state == ChunkedTransfer::State::malformed) return finish(Outcome::unreadable);
            complete = state == ChunkedTransfer::State::done;
        } else {
            m_body += bytes;
            // Without an announced length this stays false, and the closing of the connection ends
            // the body.
            complete = m_announcedLength >= 0 && m_body.size() >= m_announcedLength;
        }
        // Checked before completion, so a complete body over the limit is still refused. For a
        // chunked answer this counts the decoded bytes.
        if (m_body.size() > m_maximumBodyBytes) return finish(Outcome::tooLarge);
        if (complete) finish(Outcome::received);
    }

    bool readHeader(const QByteArray& header) {
        // Lines end in CR LF; the CR left by this split is removed by the trimming below.
        // "HTTP/1.1 200 OK" gives the status 200, and the reason text is ignored.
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
            const QByteArray value = line.mid(colon + 1).trimmed().toLower();
            // Taken from the line itself, not from the lowercased value, because paths can be
            // case-sensitive.
            if (name == "location") m_location = line.mid(colon + 1).trimmed();
            if (name == "content-length") m_announcedLength = value.toLongLong(&isNumber);
            if (name == "content-length" && !isNumber) return false;
            // Only the plain value "chunked" is decoded. A list such as "gzip, chunked" falls to
            // the refusal below.
            if (name == "transfer-encoding" && value == "chunked")
                m_chunks.emplace();
            else if (name == "transfer-encoding" || (name == "content-encoding" && value != "identity"))
                return false; // not asked for, and not decoded here
        }
        return true;
    }

    // The server closed the connection: the end of the answer, unless it is cut short.
    Outcome endOfAnswer() const {
        // The order matters: without a whole header, neither the length nor the chunk state says
        // anything yet.
        if (!m_headerDone) return Outcome::unreachable;
        // A chunked answer that reached its last chunk has already finished as received, so one
        // still pending here was cut short.
        if (m_chunks || (m_announcedLength >= 0 && m_body.size() < m_announcedLength))
            return Outcome::unreadable;
        return Outcome::received;
    }

    void finish(Outcome outcome) {
        // The first outcome stands. The outcome is set before the abort because aborting can emit
        // disconnected, which calls back into this method and must find it settled.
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
    QByteArray m_header;
    QByteArray m_body;
    bool m_headerDone = false;
    int m_status = 0;
    QByteArray m_location;
    // -1 while no length is announced, which differs from an announced 0.
    qint64 m_announcedLength = -1;
    // Set when the header announces chunks; its presence decides how the body is read.
    std::optional<ChunkedTransfer> m_chunks;
    Outcome m_outcome = Outcome::pending;
};

// A transfer cancelled by the deadline also counts as unreachable, so the check must test for the
// timeout before it asks here.
QString failureOf(FeedTransfer::Outcome outcome) {
    switch (outcome) {
    case FeedTransfer::Outcome::tooLarge:
        return kTooLarge;
    case FeedTransfer::Outcome::unreadable:
        return kUnreadable;
    case FeedTransfer::Outcome::pending:
    case FeedTransfer::Outcome::received:
    case FeedTransfer::Outcome::unreachable:
        break;
    }
    return kUnreachable;
}

} // namespace

UpdateChecker::UpdateChecker(Configuration configuration, Clock& clock)
    : m_configuration(std::move(configuration)), m_clock(clock) {}

QCoro::Task<UpdateCheckResult> UpdateChecker::check() {
    // The configuration check refuses such an address too; this is where the connection is made.
    QUrl address = m_configuration.feed;
    if (address.scheme() != u"https") co_return UpdateCheckResult::failedWith(kInsecureAddress);

    // Shared with the deadline, which may fire while a transfer is under way.
    auto timedOut = std::make_shared<bool>(false);
    // The pointer clears itself when its transfer is deleted, so a deadline firing between
    // transfers or after the last one finds nothing to cancel. Shared ownership keeps both values
    // alive for the callback even if the coroutine is gone.
    auto current = std::make_shared<QPointer<FeedTransfer>>();
    const Clock::Disarm disarm =
        m_clock.schedule(m_clock.now() + m_configuration.timeout, [timedOut, current] {
            *timedOut = true;
            if (*current) (*current)->cancel();
        });

    // What the server sent, or why there is nothing to read.
    std::variant<QByteArray, QString> answer = kUnreachable;
    // With a maximum of 3 redirects, up to four requests are made; a redirect in answer to the
    // fourth ends the check.
    for (int redirects = 0;; ++redirects) {
        auto transfer =
            std::make_unique<FeedTransfer>(address, m_configuration.tls, m_configuration.maximumBytes);
        *current = transfer.get();
        // A deadline that fired before the pointer was set had nothing to cancel, so this transfer
        // is ended here. Its signal is queued and still reaches the wait below.
        if (*timedOut) transfer->cancel();
        co_await qCoro(transfer.get(), &FeedTransfer::finished);
        if (*timedOut) {
            answer = kTimedOut;
            break;
        }
        if (transfer->outcome() != FeedTransfer::Outcome::received) {
            answer = failureOf(transfer->outcome());
            break;
        }
        const int status = transfer->status();
        if (isRedirect(status) && redirects == kMaximumRedirects) {
            answer = kRedirectLoop;
            break;
        }
        if (isRedirect(status)) {
            // A relative location keeps the current scheme and host, while a full one may change
            // both, so the scheme is checked again. A missing location resolves to the same
            // address, and repeating it runs into the redirect limit.
            address = address.resolved(QUrl::fromEncoded(transfer->location(), QUrl::StrictMode));
            if (address.scheme() != u"https") {
                answer = kInsecureRedirect;
                break;
            }
            continue;
        }
        // The body is copied out, because the transfer is deleted when the loop is left. Any
        // status but 200, even another 2xx, becomes a failure.
        if (status == 200)
            answer = transfer->body();
        else
            answer = kErrorStatus.arg(status);
        break;
    }
    // Every way out of the loop passes here, so the deadline does not stay scheduled after the
    // exchange.
    disarm();
    if (const auto* failure = std::get_if<QString>(&answer))
        co_return UpdateCheckResult::failedWith(*failure);
    const QByteArray& received = std::get<QByteArray>(answer);

    auto feed = UpdateFeed::read(received, m_configuration.publicKey);
    if (const auto* failure = std::get_if<UpdateFeed::Failure>(&feed))
        co_return UpdateCheckResult::failedWith(*failure);
    const auto& release = std::get<UpdateRelease>(feed);
    const auto order = UpdateFeed::compareVersions(release.version, m_configuration.currentVersion);
    // The feed's version was already found readable, so a missing order means that the current
    // version is not. That counts as up to date, like an equal or older release.
    if (order && *order > 0) co_return UpdateCheckResult{UpdateCheckResult::Kind::available, release, {}};
    co_return UpdateCheckResult{UpdateCheckResult::Kind::upToDate, {}, {}};
}

} // namespace tolvane

#include "UpdateChecker.moc"
