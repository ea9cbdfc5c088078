#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>

#include <functional>
#include <optional>

namespace tolvane {

class SelectedTextServices;

// Who is calling on the bus, as the bus daemon knows it (never as the caller says).
struct BusCaller {
    std::optional<uint> uid;
    std::optional<qint64> pid;
};

// Tolvane's object on the session bus. Its well-known name makes one instance per user session:
// a second launch finds the name taken and asks the running instance to reopen instead. It also
// carries the two service entries, which desktops, editors and `tolvane --translate` call.
//
// Every call is answered later (a delayed reply), after the bus daemon said who the caller is:
// only callers of Tolvane's own user are served.
class ApplicationBus : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tolvane.Tolvane")
public:
    static constexpr auto serviceName = "org.tolvane.Tolvane";
    static constexpr auto objectPath = "/org/tolvane/Tolvane";
    static constexpr auto interfaceName = "org.tolvane.Tolvane";
    static constexpr auto failedError = "org.tolvane.Tolvane.Error.Failed";
    static constexpr auto accessDeniedError = "org.freedesktop.DBus.Error.AccessDenied";

    enum class Claim { claimed, heldByAnotherInstance, noBus };

    using IdentifyCaller = std::function<QCoro::Task<BusCaller>(QDBusConnection bus, QString service)>;
    // Asks the bus daemon for the caller's user and process.
    static QCoro::Task<BusCaller> identifyCaller(QDBusConnection bus, QString service);

    explicit ApplicationBus(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    // Puts the object on the bus, then claims the name, never queueing for it or taking it over.
    Claim claim();
    // Asks the instance that holds the name to reopen its main window; false when it did not answer.
    bool askRunningInstanceToReopen();

    // Installed at start-up: what a reopen means, the service entries, and how a caller's process
    // is named in the Quick Panel.
    std::function<void()> reopen;
    // Opens the Quick Panel as the global shortcut does.
    std::function<void()> showQuickPanel;
    // The PRIMARY selection's text, for launchers that have no text to hand over themselves.
    std::function<QCoro::Task<std::optional<QString>>()> primarySelection;
    // For key bindings, which have no text to hand over either: takes the active window's
    // selection and shows it for replacing there; the error text when there is none.
    std::function<QCoro::Task<std::optional<QString>>()> replaceActiveSelection;
    // Shows the error of those two entries to the user as well: a desktop key binding or a
    // launcher throws away what the command prints.
    std::function<void(const QString& error)> showError;
    SelectedTextServices* services = nullptr;
    std::function<std::optional<QString>(qint64 pid)> applicationName;
    IdentifyCaller identify = &identifyCaller;

public slots:
    void Reopen();
    void ShowQuickPanel();
    void TranslateSelection(const QString& text);
    void TranslatePrimarySelection();
    QString TranslateAndReplaceSelection(const QString& text);
    void TranslateAndReplaceActiveSelection();

private:
    enum class Entry { reopen, showQuickPanel, translate, translatePrimary, translateAndReplace, replaceActive };
    // Takes the call over for a reply later.
    void accept(Entry entry, const QString& text);
    QCoro::Task<> serve(QDBusMessage call, Entry entry, QString text);
    // The reply: the error when there is one, else an empty success.
    void answer(const QDBusMessage& call, const std::optional<QString>& error);
    // For the entries whose caller shows nothing of what it hears.
    void answerShowingError(const QDBusMessage& call, const std::optional<QString>& error);
    void replace(const QDBusMessage& call, const QString& text, const std::optional<QString>& appName);

    QDBusConnection m_bus;
};

} // namespace tolvane
