#include "app/CommandLineClient.h"

#include "platform/BundleInformation.h"
#include "platform/PreviousInstance.h"
#include "shell/ApplicationBus.h"
#include "shell/SelectedTextServices.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QFile>
#include <QStringDecoder>

#include <cstdio>
#include <variant>

#include <sys/stat.h>
#include <unistd.h>

namespace tolvane {

namespace {

// Longer than the replacement's own 50 s, so the client always hears the service's answer.
constexpr int replyTimeoutMs = 90 * 1000;

enum ExitStatus { succeeded = 0, failed = 1, usage = 2 };

const QStringList clientOptions{"--translate",    "--translate-and-replace", "--translate-selection",
                                "--translate-and-replace-selection", "--quick-panel", "--version", "--help"};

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
    "  --translate-and-replace-selection\n"
    "                           show the active window's selected text for replacing, and put the\n"
    "                           translation in its place once confirmed: for a desktop key binding\n"
    "  --quick-panel            open the Quick Panel, as the global shortcut does\n"
    "  --version                print the version\n"
    "  --help                   print this help\n";

// Qt's own options, which the application object takes for itself; those of the first list take a
// value. Qt accepts each with one dash or two.
const QStringList qtOptionsWithValue{"platform", "platformpluginpath", "platformtheme", "plugin",
                                     "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                     "display", "geometry", "style", "stylesheet", "name", "title", "visual"};
const QStringList qtFlags{"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Whether the arguments start the application itself: none at all, a relaunch's own, or Qt's.
bool startsApplication(const QStringList& options) {
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (options[i] == QLatin1String(PreviousInstance::reopenedAfterArgument)) {
            ++i; // its process number, which the relaunch's wait checks
            continue;
        }
        QString name = options[i];
        if (name.startsWith(QLatin1String("--"))) name.remove(0, 1);
        if (!name.startsWith(QLatin1Char('-'))) return false;
        name.remove(0, 1);
        if (qtFlags.contains(name) || name.startsWith(QLatin1String("qmljsdebugger="))) continue;
        if (!qtOptionsWithValue.contains(name) || i + 1 >= options.size()) return false;
        ++i;
    }
    return true;
}

int fail(const QString& message) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return failed;
}

void writeOut(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// Standard input as the client received it: at most one byte past the service's limit, so that a
// huge input is refused without being held in memory whole.
struct Input {
    QFile file;
    QByteArray head;
    QString text;
    // Why the input cannot be sent as it came; nothing when `text` holds it.
    std::optional<QString> refusal;

    Input() {
        if (file.open(stdin, QIODevice::ReadOnly)) head = file.read(SelectedTextServices::maximumTextBytes + 1);
        refusal = decode();
    }
    // Hands everything read, and what is still unread, to standard output unchanged.
    void passThrough() {
        writeOut(head);
        while (file.isOpen()) {
            const QByteArray chunk = file.read(64 * 1024);
            if (chunk.isEmpty()) break;
            writeOut(chunk);
        }
    }

private:
    std::optional<QString> decode() {
        if (head.size() > SelectedTextServices::maximumTextBytes) return SelectedTextServices::textTooLong;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder.decode(head);
        if (decoder.hasError()) return QStringLiteral("The text is not UTF-8.");
        // A string on the bus ends at its first NUL: the rest would be dropped without a word.
        if (text.contains(QChar(0))) return SelectedTextServices::textHoldsNul;
        return std::nullopt;
    }
};

QDBusMessage callTolvane(const QString& method) {
    return QDBusMessage::createMethodCall(QString::fromLatin1(ApplicationBus::serviceName),
                                          QString::fromLatin1(ApplicationBus::objectPath),
                                          QString::fromLatin1(ApplicationBus::interfaceName), method);
}

// The running Tolvane's answer to `call`, or the text of why there is none.
std::variant<QDBusMessage, QString> ask(const QDBusMessage& call) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return QStringLiteral("No session bus, so Tolvane cannot be reached.");
    const QDBusMessage answer = bus.call(call, QDBus::Block, replyTimeoutMs);
    if (answer.type() != QDBusMessage::ErrorMessage) return answer;
    if (answer.errorName() == QDBusError::errorString(QDBusError::ServiceUnknown))
        return QStringLiteral("Tolvane is not running.");
    // The bus's own wording ("Message recipient disconnected…") means nothing to the user.
    if (answer.errorName() == QDBusError::errorString(QDBusError::NoReply))
        return QStringLiteral("Tolvane quit before it answered.");
    return answer.errorMessage();
}

int send(const QDBusMessage& call) {
    const auto answer = ask(call);
    if (const auto* error = std::get_if<QString>(&answer)) return fail(*error);
    return succeeded;
}

int translate() {
    const Input input;
    if (input.refusal) return fail(*input.refusal);
    QDBusMessage call = callTolvane(QStringLiteral("TranslateSelection"));
    call << input.text;
    return send(call);
}

// Whether standard error lands in the same place as standard output, as with a filter's `2>&1`
// (Vim's default for `:!`): there a message would become part of the user's text. A terminal is
// where the user reads both, so it is never such a place.
bool errorsJoinOutput() {
    struct stat out {}, err {};
    if (isatty(STDOUT_FILENO) || fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0) return false;
    return out.st_dev == err.st_dev && out.st_ino == err.st_ino;
}

// An editor filtering lines through the command puts whatever comes out in their place, whatever
// the exit status. So every ending but a confirmed translation gives the text back as it came, and
// the reason goes to standard error only where it cannot join that text.
int translateAndReplace() {
    // Qt's own warnings would land in the text just the same.
    if (errorsJoinOutput()) qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    Input input;
    const auto keepText = [&input](const QString& reason) -> int {
        input.passThrough();
        std::fflush(stdout);
        if (errorsJoinOutput()) return failed;
        return fail(reason);
    };
    if (input.refusal) return keepText(*input.refusal);
    const QString& text = input.text;

    QDBusMessage call = callTolvane(QStringLiteral("TranslateAndReplaceSelection"));
    call << text;
    const auto answer = ask(call);
    if (const auto* error = std::get_if<QString>(&answer)) return keepText(*error);
    QString translation = std::get<QDBusMessage>(answer).arguments().value(0).toString();
    // Editors that filter lines through the command expect the line break they sent back.
    if (text.endsWith(QLatin1Char('\n')) && !translation.endsWith(QLatin1Char('\n')))
        translation += QLatin1Char('\n');
    writeOut(translation.toUtf8());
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
    if (options == QStringList{QStringLiteral("--translate")}) return translate();
    if (options == QStringList{QStringLiteral("--translate-selection")})
        return send(callTolvane(QStringLiteral("TranslatePrimarySelection")));
    if (options == QStringList{QStringLiteral("--translate-and-replace-selection")})
        return send(callTolvane(QStringLiteral("TranslateAndReplaceActiveSelection")));
    if (options == QStringList{QStringLiteral("--quick-panel")})
        return send(callTolvane(QStringLiteral("ShowQuickPanel")));
    if (options == QStringList{QStringLiteral("--translate-and-replace")}) return translateAndReplace();
    if (startsApplication(options)) return std::nullopt;
    // A typo must not start or raise the application as if all were well.
    std::fprintf(stderr, "usage: tolvane [%s]\n", clientOptions.join(QStringLiteral(" | ")).toUtf8().constData());
    return usage;
}

} // namespace tolvane
