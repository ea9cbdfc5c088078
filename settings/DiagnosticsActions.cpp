/*
 * Turns the two buttons of the diagnostics review into desktop requests and a line of text about
 * the outcome. Each request goes through an injected function whose boolean result picks the
 * message; setMessage stores it and signals a change, and listeners then read message() again. A
 * draft passes through mailtoURL first, so an address that fails its checks is not handed to the
 * desktop. The report text goes only to the clipboard function, while the draft is built from the
 * fixed subject and body.
 */
#include "settings/DiagnosticsActions.h"

#include "platform/gui/LiveClipboard.h"

#include <QDesktopServices>

namespace tolvane {
namespace {

const QString kCopied = QStringLiteral("Copied diagnostics.");
const QString kCopyFailed =
    QStringLiteral("Could not copy diagnostics. Select the preview and copy it manually.");
// Speaks of a request because a true result from openUrl does not prove that a mail window
// appeared.
const QString kDraftRequested = QStringLiteral(
    "Email draft requested. Review and send it in your mail app. Diagnostics were not added or copied.");
const QString kDraftFailed = QStringLiteral("Could not open an email draft. Compose through your mail app or "
                                            "webmail and use the support address below.");

// Compares plain ASCII ranges, since QChar::isLetterOrNumber would also let through letters such
// as é.
bool isAsciiLetterOrDigit(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

bool isValidLocalPart(const QString& local) {
    // Empty text needs its own test because all_of is true for an empty range. The limit counts
    // bytes: 64 pass, 65 do not.
    if (local.isEmpty() || local.toUtf8().size() > 64) return false;
    return std::all_of(local.begin(), local.end(), [](QChar c) {
        return isAsciiLetterOrDigit(c) || c == u'.' || c == u'_' || c == u'-';
    });
}

bool isValidDomain(const QString& domain) {
    if (domain.toUtf8().size() > 253) return false;
    const QStringList labels = domain.split(u'.');
    // "localhost" gives one label and is refused; "a..b" gives an empty middle label, which the
    // check below refuses.
    if (labels.size() < 2) return false;
    return std::all_of(labels.begin(), labels.end(), [](const QString& label) {
        return !label.isEmpty() && std::all_of(label.begin(), label.end(),
                                               [](QChar c) { return isAsciiLetterOrDigit(c) || c == u'-'; });
    });
}

// Escaping "&" as %26 and a line break as %0A keeps the text from ending its field or starting
// another one.
QString percentEncoded(const QString& text) {
    // Everything outside the unreserved set, as upper-case escapes of its UTF-8 bytes.
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

} // namespace

const QString DiagnosticsReview::subject = QStringLiteral("Tolvane bug report");
const QString DiagnosticsReview::body =
    QStringLiteral("What happened?\n"
                   "\n"
                   "What did you expect?\n"
                   "\n"
                   "Steps to reproduce:\n"
                   "\n"
                   "Optional: paste the diagnostics you reviewed and copied from Tolvane below.\n"
                   "Please remove private text or sensitive screenshots before sending.");

DiagnosticsActions DiagnosticsActions::live() {
    const Clipboard clipboard = liveClipboard();
    return {clipboard.writeText, [](const QUrl& url) { return QDesktopServices::openUrl(url); }};
}

DiagnosticsReview::DiagnosticsReview(QString report, DiagnosticsActions actions, QString supportAddress,
                                     QString message)
    : m_report(std::move(report)), m_actions(std::move(actions)), m_supportAddress(std::move(supportAddress)),
      m_message(std::move(message)) {}

void DiagnosticsReview::copyReport() {
    setMessage(m_actions.writeClipboard(m_report) ? kCopied : kCopyFailed);
}

void DiagnosticsReview::openEmailDraft() {
    const auto url = mailtoURL(m_supportAddress, subject, body);
    if (!url) {
        setMessage(kDraftFailed);
        return;
    }
    setMessage(m_actions.openURL(*url) ? kDraftRequested : kDraftFailed);
}

std::optional<QUrl> DiagnosticsReview::mailtoURL(const QString& address, const QString& subject,
                                                 const QString& body) {
    const QStringList pieces = address.split(u'@');
    if (pieces.size() != 2 || !isValidLocalPart(pieces[0]) || !isValidDomain(pieces[1])) return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    // Both texts are already escaped, so strict parsing takes them as they stand and reports a
    // malformed query as invalid instead of repairing it.
    url.setQuery(QStringLiteral("subject=") + percentEncoded(subject) + QStringLiteral("&body=") +
                     percentEncoded(body),
                 QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    return url;
}

void DiagnosticsReview::setMessage(const QString& message) {
    // Repeating a button with the same outcome emits nothing, so listeners react only to a
    // different message.
    if (m_message == message) return;
    m_message = message;
    emit messageChanged();
}

} // namespace tolvane
