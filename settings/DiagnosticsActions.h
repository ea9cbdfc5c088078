#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace tolvane {

// The two things the diagnostics review asks of the desktop.
struct DiagnosticsActions {
    // Puts the text on the clipboard as plain text; true only when it reads back.
    std::function<bool(const QString& text)> writeClipboard;
    // Hands the address to the desktop's handler as one argument; never through a shell.
    std::function<bool(const QUrl& url)> openURL;

    static DiagnosticsActions live();
};

// One showing of the diagnostics dialog: the report as built when it opened, and what came of the
// last button. The report leaves the machine only if the user copies it and sends it themselves:
// the e-mail draft never carries it.
class DiagnosticsReview : public QObject {
    Q_OBJECT
public:
    static const QString subject;
    static const QString body;

    DiagnosticsReview(QString report, DiagnosticsActions actions, QString supportAddress,
                      QString message = {});

    const QString& report() const { return m_report; }
    const QString& supportAddress() const { return m_supportAddress; }
    const QString& message() const { return m_message; }

    void copyReport();
    void openEmailDraft();

    // A mailto address with the subject and body percent-encoded; nothing when the address is not
    // a plain one (ASCII local part, dotted domain) or the URL cannot be formed.
    static std::optional<QUrl> mailtoURL(const QString& address, const QString& subject, const QString& body);

signals:
    void messageChanged();

private:
    void setMessage(const QString& message);

    const QString m_report;
    const DiagnosticsActions m_actions;
    const QString m_supportAddress;
    QString m_message;
};

} // namespace tolvane
