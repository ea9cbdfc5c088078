/*
 * Asks PackageKit over D-Bus which packages are offered, and installs one. Both jobs go through
 * runTransaction, which has PackageKit create a transaction, listens on the object path it gets
 * back, sends the hints and then the method, and waits for the end. Meanwhile signals gather
 * packages, progress, error and exit code in a PackageKitTransaction, which the caller reads
 * afterwards. An installation takes two transactions: Resolve turns the name into a package id,
 * and InstallPackages takes that id.
 */
#include "platform/PackageKitInstaller.h"

#include <QCoroDBusPendingCall>
#include <QCoroSignal>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QLocale>

namespace tolvane {

namespace {

constexpr auto kService = "org.freedesktop.PackageKit";
constexpr auto kPath = "/org/freedesktop/PackageKit";
constexpr auto kInterface = "org.freedesktop.PackageKit";
constexpr auto kTransactionInterface = "org.freedesktop.PackageKit.Transaction";

// PackageKit's enumerations, as its D-Bus interface numbers them.
constexpr uint kInfoInstalled = 1;
constexpr uint kInfoDownloading = 10;
constexpr uint kPercentageUnknown = 101;
constexpr uint kExitSuccess = 1;
constexpr uint kExitCancelled = 3;
constexpr uint kErrorTransactionCancelled = 17;
constexpr uint kErrorNotAuthorized = 48;
// Both are qulonglong because QtDBus derives the D-Bus type from the C++ type in the variant; a
// plain int would go out with another signature.
constexpr qulonglong kFilterNone = 0;
constexpr qulonglong kOnlyTrusted = 1 << 1;

TranslationError packageError(PackageError code, const QString& message) {
    return {TranslationError::Kind::failure, QString::fromLatin1(kPackageErrorDomain), qint64(code), message};
}

TranslationError cancelledError() {
    return {TranslationError::Kind::cancelled, QString(), 0,
            QStringLiteral("The installation was cancelled.")};
}

// A package id joins name, version, architecture and data with semicolons: "foo;1.2;amd64;main"
// gives "foo".
QString packageName(const QString& packageId) {
    return packageId.section(';', 0, 0);
}

} // namespace

// One PackageKit transaction: what it reported, until it finished.
class PackageKitTransaction : public QObject {
    Q_OBJECT
public:
    struct Package {
        uint info;
        QString id;
    };

    QList<Package> packages;
    bool succeeded = false;
    bool ended = false;
    // Stays 0 when the transaction ends without Finished, as when the service goes away; 0 is
    // neither kExitSuccess nor kExitCancelled.
    uint exit = 0;
    std::optional<uint> error;
    Instant startedAt; // when its method was called
    Instant errorAt;
    std::optional<int> percent;
    QString fetching;

    // Authorisation was refused at once: no agent could have shown a password prompt.
    bool refusedWithoutPrompt() const {
        // With the limit at 1 s, a refusal 200 ms after the start counts as unprompted, and one
        // after 3 s does not. An empty `error` equals no code, so `errorAt` is read only once it
        // has been set.
        return error == kErrorNotAuthorized && errorAt - startedAt < PackageInstaller::kFastestDismissal;
    }
    // A user who dismisses the authorisation prompt has declined the download, as they would by
    // closing the system's download prompt: not a failure of the installation.
    bool declined() const {
        return exit == kExitCancelled || error == kErrorNotAuthorized || error == kErrorTransactionCancelled;
    }

    PackageKitTransaction(QDBusConnection bus, QString path, Clock& clock)
        : m_bus(std::move(bus)), m_path(std::move(path)), m_clock(clock),
          m_watcher(QString::fromLatin1(kService), m_bus, QDBusServiceWatcher::WatchForUnregistration) {
        const QString service = QString::fromLatin1(kService);
        const QString interface = QString::fromLatin1(kTransactionInterface);
        // These connections are matched by name and parameter types at run time: renaming a slot
        // or changing its parameters still compiles, but its signal no longer arrives.
        m_bus.connect(service, m_path, interface, "Package", this, SLOT(onPackage(uint, QString, QString)));
        m_bus.connect(service, m_path, interface, "Finished", this, SLOT(onFinished(uint, uint)));
        m_bus.connect(service, m_path, interface, "ErrorCode", this, SLOT(onErrorCode(uint, QString)));
        m_bus.connect(service, m_path, QStringLiteral("org.freedesktop.DBus.Properties"), "PropertiesChanged",
                      this, SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
        // A PackageKit that goes away never reports the end of the transaction.
        connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { end(false); });
    }

    QDBusMessage call(const QString& method, const QVariantList& arguments) const {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QString::fromLatin1(kService), m_path, QString::fromLatin1(kTransactionInterface), method);
        message.setArguments(arguments);
        return message;
    }

    // The first call wins. A Finished that follows a cancellation neither changes `succeeded` nor
    // emits again, and the flags are set before the signal because the waiting coroutine reads
    // them.
    void end(bool success) {
        if (ended) return;
        ended = true;
        succeeded = success;
        emit finished();
    }

signals:
    void finished();
    void progressed();

public slots:
    // Tracks one package being fetched: "foo" with kInfoDownloading sets `fetching` to "foo", and
    // a later "foo" with any other info clears it. Other packages are recorded without a progress
    // signal.
    void onPackage(uint info, const QString& id, const QString&) {
        packages.append({info, id});
        const QString name = packageName(id);
        if (info == kInfoDownloading) {
            fetching = name;
        } else if (name == fetching) {
            fetching.clear();
        } else {
            return;
        }
        emit progressed();
    }
    // An error does not end the transaction; it is kept with its time until the end is reported.
    void onErrorCode(uint code, const QString&) {
        error = code;
        errorAt = m_clock.now();
    }
    void onFinished(uint exitCode, uint) {
        // Stored before end(), whose signal can resume the coroutine that goes on to read it.
        exit = exitCode;
        end(exitCode == kExitSuccess);
    }
    void onPropertiesChanged(const QString&, const QVariantMap& changed, const QStringList&) {
        const auto found = changed.find(QStringLiteral("Percentage"));
        // The signal covers the other properties too; a change without a percentage is no
        // progress.
        if (found == changed.end()) return;
        const uint value = found->toUInt();
        // 0 to 100 are kept as they are; 101 and above become nothing, which also clears an
        // earlier percentage.
        percent = value < kPercentageUnknown ? std::optional<int>(int(value)) : std::nullopt;
        emit progressed();
    }

private:
    // Must stay declared before m_watcher, which is constructed from it.
    QDBusConnection m_bus;
    QString m_path;
    Clock& m_clock;
    QDBusServiceWatcher m_watcher;
};

namespace {

using TransactionPtr = std::unique_ptr<PackageKitTransaction>;

// What every transaction tells PackageKit first: polkit may ask the user for a password, and
// messages come in the user's language.
QStringList transactionHints() {
    // For a German system the second hint reads "locale=de_DE.UTF-8".
    return {QStringLiteral("interactive=true"),
            QStringLiteral("locale=") + QLocale::system().name() + QStringLiteral(".UTF-8")};
}

// Runs `method` in a new transaction until it finishes; nothing when PackageKit does not answer.
// `watch`, when set, sees the transaction before it starts.
using TransactionWatch = std::function<void(PackageKitTransaction&)>;
QCoro::Task<TransactionPtr> runTransaction(QDBusConnection bus, Clock& clock, QString method,
                                           QVariantList arguments, CancellationToken token,
                                           TransactionWatch watch) {
    if (!bus.isConnected()) co_return TransactionPtr();
    const QDBusMessage create = QDBusMessage::createMethodCall(
        QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
        QString::fromLatin1("CreateTransaction"));
    const QDBusMessage created = co_await bus.asyncCall(create);
    if (created.type() != QDBusMessage::ReplyMessage || created.arguments().isEmpty())
        co_return TransactionPtr();
    const QString path = created.arguments().first().value<QDBusObjectPath>().path();
    if (path.isEmpty()) co_return TransactionPtr();

    auto transaction = std::make_unique<PackageKitTransaction>(bus, path, clock);
    // Comes before the method is sent, so that the watcher is connected when the first progress
    // signal arrives.
    if (watch) watch(*transaction);
    // A PackageKit that refuses the hints still runs the transaction, only without a prompt.
    const QDBusMessage hints = transaction->call(QString::fromLatin1("SetHints"), {transactionHints()});
    co_await bus.asyncCall(hints);
    // Taken before the call, not after its reply: an error signal may arrive while the reply is
    // still awaited, and the time a prompt was open has to count.
    transaction->startedAt = clock.now();
    const QDBusMessage started = co_await bus.asyncCall(transaction->call(method, arguments));
    if (started.type() != QDBusMessage::ReplyMessage) co_return TransactionPtr();
    // The callback refers to locals of this coroutine, so it has to be removed before
    // `transaction` is moved out below. It ends the transaction itself and does not wait for
    // PackageKit to confirm the cancellation.
    const auto cancelId = token.onCancel([&bus, &transaction] {
        bus.asyncCall(transaction->call(QString::fromLatin1("Cancel"), {}));
        transaction->end(false);
    });
    // Finished may already have arrived during the wait for the reply. Waiting for the signal then
    // would never end.
    if (!transaction->ended) co_await qCoro(transaction.get(), &PackageKitTransaction::finished);
    token.removeCallback(cancelId);
    co_return transaction;
}

QCoro::Task<std::optional<QSet<QString>>> resolveOffered(QDBusConnection bus, Clock* clock,
                                                         QStringList packages, CancellationToken token) {
    const QVariantList arguments{kFilterNone, packages};
    const TransactionWatch unwatched;
    const auto transaction =
        co_await runTransaction(bus, *clock, QString::fromLatin1("Resolve"), arguments, token, unwatched);
    // Nothing means there is no usable answer; an empty set means that PackageKit answered and
    // offers none of them.
    if (!transaction || !transaction->succeeded || token.isCancelled()) co_return std::nullopt;
    QSet<QString> names;
    // Several versions or architectures of one package collapse into a single name.
    for (const auto& package : transaction->packages)
        names.insert(packageName(package.id));
    co_return names;
}

QCoro::Task<std::optional<TranslationError>> installPackage(QDBusConnection bus, Clock* clock,
                                                            QString package, CancellationToken token,
                                                            PreparationReporter progress) {
    // Without a transaction it reports the package name alone, with no percentage. The watch below
    // keeps a reference to it, so it must live as long as the installing transaction.
    auto report = [&](const PackageKitTransaction* transaction) {
        if (!progress) return;
        PreparationProgress now{package, std::nullopt, QString()};
        if (transaction) {
            now.percent = transaction->percent;
            now.fetching = transaction->fetching;
        }
        progress(now);
    };
    report(nullptr);
    const QVariantList resolveArguments{kFilterNone, QStringList{package}};
    const TransactionWatch unwatched;
    const auto resolved = co_await runTransaction(bus, *clock, QString::fromLatin1("Resolve"),
                                                  resolveArguments, token, unwatched);
    // Checked before the result, because a cancelled run may return either a transaction or
    // nothing and must not be reported as an unavailable PackageKit.
    if (token.isCancelled()) co_return cancelledError();
    if (!resolved)
        co_return packageError(PackageError::packageKitUnavailable, "PackageKit is not available.");
    QString candidate;
    // An installed match settles it at once, with nothing left to do. Otherwise the last match
    // reported becomes the candidate: after "foo;1.0;…" and "foo;1.1;…" it is the second.
    for (const auto& found : resolved->packages) {
        if (packageName(found.id) != package) continue;
        if (found.info == kInfoInstalled) co_return std::nullopt;
        candidate = found.id;
    }
    if (candidate.isEmpty()) co_return packageError(PackageError::notOffered, "The package is not offered.");
    const QVariantList installArguments{kOnlyTrusted, QStringList{candidate}};
    const TransactionWatch watch = [&report](PackageKitTransaction& transaction) {
        // With the transaction as context object, the connection goes away together with it.
        QObject::connect(&transaction, &PackageKitTransaction::progressed, &transaction,
                         [&report, &transaction] { report(&transaction); });
    };
    const auto installed = co_await runTransaction(bus, *clock, QString::fromLatin1("InstallPackages"),
                                                   installArguments, token, watch);
    if (token.isCancelled()) co_return cancelledError();
    if (!installed)
        co_return packageError(PackageError::packageKitUnavailable, "PackageKit is not available.");
    // Has to come before declined(), which is also true for kErrorNotAuthorized and would turn a
    // missing polkit agent into a cancellation by the user.
    if (installed->refusedWithoutPrompt())
        co_return packageError(PackageError::noAuthorizationPrompt,
                               "No polkit agent could ask for authorisation.");
    if (installed->declined()) co_return cancelledError();
    if (!installed->succeeded)
        co_return packageError(PackageError::installFailed, "The package was not installed.");
    co_return std::nullopt;
}

} // namespace

PackageInstaller PackageInstaller::packageKit(QDBusConnection bus, Clock& clock) {
    // These lambdas are not coroutines: they pass copies to one, so a running task does not need
    // the PackageInstaller to stay alive. The clock is held by address and must outlive both.
    return {[bus, clock = &clock](QStringList packages, CancellationToken token) {
                return resolveOffered(bus, clock, std::move(packages), std::move(token));
            },
            [bus, clock = &clock](QString package, CancellationToken token, PreparationReporter progress) {
                return installPackage(bus, clock, std::move(package), std::move(token), std::move(progress));
            }};
}

} // namespace tolvane

#include "PackageKitInstaller.moc"
