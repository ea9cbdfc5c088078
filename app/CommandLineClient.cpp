#include "app/CommandLineClient.h"

#include "platform/BundleInformation.h"
#include "shell/ApplicationBus.h"
#include "shell/SelectedTextServices.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QFile>
#include <QStringDecoder>

#include <cstdio>

namespace tolvane {

namespace {

// Longer than the replacement's own 50 s, so the client always hears the service's answer.
constexpr int replyTimeoutMs = 90 * 1000;

enum ExitStatus { succeeded = 0, failed = 1, usage = 2 };

const QStringList clientOptions{
    "--translate", "--translate-and-replace", "--translate-selection", "--quick-panel", "--version",
    "--help"};

// Someone who finds the program in a terminal asks it what it does; opening windows instead would
// answer nothing.
constexpr const char* helpText =
    "Usage: tolvane [option]\n"
    "Without an option, starts Tolvane, or brings the running Tolvane's window forward.\n"
    "\n"
    "  --translate              show the text on standard input in the Quick Panel\n"
    "  --translate-and-replace  translate the text on standard input and print the translation\n"
    "                           once it is confirmed in the Quick Panel\n"
    "  --translate-selection    show the selected text (the primary selection) in the Quick Panel\n"
    "  --quick-panel            open the Quick Panel, as the global shortcut does\n"
    "  --version                print the version\n"
    "  --help                   print this help\n";

int fail(const QString& message) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return failed;
}

// Standard input as text; nothing when it is not UTF-8. Reads one byte past the service's limit,
// so that a huge input is refused without being held in memory whole.
std::optional<QString> readStandardInput(bool& tooLong) {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) return QString();
    const QByteArray bytes = input.read(SelectedTextServices::maximumTextBytes + 1);
    tooLong = bytes.size() > SelectedTextServices::maximumTextBytes;
    if (tooLong) return QString();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

QDBusMessage callTolvane(const QString& method) {
    return QDBusMessage::createMethodCall(QString::fromLatin1(ApplicationBus::serviceName),
                                          QString::fromLatin1(ApplicationBus::objectPath),
                                          QString::fromLatin1(ApplicationBus::interfaceName), method);
}

int send(const QDBusMessage& call, QDBusMessage* answerOut = nullptr) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return fail(QStringLiteral("No session bus, so Tolvane cannot be reached."));
    const QDBusMessage answer = bus.call(call, QDBus::Block, replyTimeoutMs);
    if (answer.type() == QDBusMessage::ErrorMessage) {
        if (answer.errorName() == QDBusError::errorString(QDBusError::ServiceUnknown))
            return fail(QStringLiteral("Tolvane is not running."));
        // The bus's own wording ("Message recipient disconnected…") means nothing to the user.
        if (answer.errorName() == QDBusError::errorString(QDBusError::NoReply))
            return fail(QStringLiteral("Tolvane quit before it answered."));
        return fail(answer.errorMessage());
    }
    if (answerOut) *answerOut = answer;
    return succeeded;
}

int callService(const QString& method) {
    bool tooLong = false;
    const auto text = readStandardInput(tooLong);
    if (tooLong) return fail(SelectedTextServices::textTooLong);
    if (!text) return fail(QStringLiteral("The text is not UTF-8."));

    QDBusMessage call = callTolvane(method);
    call << *text;
    QDBusMessage answer;
    if (const int status = send(call, &answer); status != succeeded) return status;
    if (method == QLatin1String("TranslateAndReplaceSelection")) {
        QString translation = answer.arguments().value(0).toString();
        // Editors that filter lines through the command expect the line break they sent back.
        if (text->endsWith(QLatin1Char('\n')) && !translation.endsWith(QLatin1Char('\n')))
            translation += QLatin1Char('\n');
        const QByteArray out = translation.toUtf8();
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    }
    return succeeded;
}

} // namespace

std::optional<int> runCommandLineClient(const QStringList& arguments) {
    const QStringList options = arguments.mid(1);
    if (options == QStringList{QStringLiteral("--version")}) {
        std::printf("Tolvane %s\n", BundleInformation::versionWithBuild().toUtf8().constData());
        return succeeded;
    }
    if (options == QStringList{QStringLiteral("--help")} || options == QStringList{QStringLiteral("-h")}) {
        std::fputs(helpText, stdout);
        return succeeded;
    }
    if (options == QStringList{QStringLiteral("--translate")})
        return callService(QStringLiteral("TranslateSelection"));
    if (options == QStringList{QStringLiteral("--translate-selection")})
        return send(callTolvane(QStringLiteral("TranslatePrimarySelection")));
    if (options == QStringList{QStringLiteral("--quick-panel")})
        return send(callTolvane(QStringLiteral("ShowQuickPanel")));
    if (options == QStringList{QStringLiteral("--translate-and-replace")})
        return callService(QStringLiteral("TranslateAndReplaceSelection"));
    for (const QString& option : options)
        if (clientOptions.contains(option)) {
            std::fprintf(stderr, "usage: tolvane [%s]\n",
                         clientOptions.join(QStringLiteral(" | ")).toUtf8().constData());
            return usage;
        }
    return std::nullopt;
}

} // namespace tolvane
