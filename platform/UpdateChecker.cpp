#include "platform/UpdateChecker.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <memory>

namespace tolvane {
namespace {

const QString kUnreachable =
    QStringLiteral("The update server could not be reached. Check your connection and try again.");
const QString kTimedOut = QStringLiteral("The update server did not answer in time. Try again later.");
const QString kInsecureRedirect =
    QStringLiteral("The update server sent Tolvane to an address that is not secure.");
const QString kTooLarge = QStringLiteral("The update information was larger than expected and was not read.");

// Why a transfer was cut short by us rather than by the network.
enum class Abort { none, timedOut, insecureRedirect, tooLarge };

} // namespace

UpdateChecker::UpdateChecker(Configuration configuration, Clock& clock)
    : m_configuration(std::move(configuration)), m_clock(clock) {
    m_network.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

QCoro::Task<UpdateCheckResult> UpdateChecker::check() {
    QNetworkRequest request(m_configuration.feed);
    request.setSslConfiguration(m_configuration.tls);
    request.setMaximumRedirectsAllowed(3);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QPointer<QNetworkReply> reply = m_network.get(request);
    // Shared with the handlers below, which may outlive this frame by a turn of the event loop.
    auto abort = std::make_shared<Abort>(Abort::none);
    const qint64 maximumBytes = m_configuration.maximumBytes;
    const auto cut = [reply, abort](Abort why) {
        if (*abort == Abort::none) *abort = why;
        if (reply) reply->abort();
    };

    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, cut](const QUrl& target) {
        if (target.scheme() == u"https")
            emit reply->redirectAllowed();
        else
            cut(Abort::insecureRedirect);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [cut, maximumBytes](qint64 received, qint64 total) {
                         if (received > maximumBytes || total > maximumBytes) cut(Abort::tooLarge);
                     });
    const Clock::Disarm disarm =
        m_clock.schedule(m_clock.now() + m_configuration.timeout, [cut] { cut(Abort::timedOut); });

    if (!reply->isFinished()) co_await qCoro(reply.data()).waitForFinished();
    disarm();
    if (!reply) co_return UpdateCheckResult::failedWith(kUnreachable);
    reply->deleteLater();

    switch (*abort) {
    case Abort::timedOut:
        co_return UpdateCheckResult::failedWith(kTimedOut);
    case Abort::insecureRedirect:
        co_return UpdateCheckResult::failedWith(kInsecureRedirect);
    case Abort::tooLarge:
        co_return UpdateCheckResult::failedWith(kTooLarge);
    case Abort::none:
        break;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200)
        co_return UpdateCheckResult::failedWith(kUnreachable);
    // A final guard for a server that sent more than it announced after the last progress report.
    const QByteArray received = reply->read(maximumBytes + 1);
    if (received.size() > maximumBytes) co_return UpdateCheckResult::failedWith(kTooLarge);

    auto feed = UpdateFeed::read(received, m_configuration.publicKey);
    if (const auto* failure = std::get_if<UpdateFeed::Failure>(&feed))
        co_return UpdateCheckResult::failedWith(*failure);
    const auto& release = std::get<UpdateRelease>(feed);
    const auto order = UpdateFeed::compareVersions(release.version, m_configuration.currentVersion);
    if (order && *order > 0) co_return UpdateCheckResult{UpdateCheckResult::Kind::available, release, {}};
    co_return UpdateCheckResult{UpdateCheckResult::Kind::upToDate, {}, {}};
}

} // namespace tolvane
