/*
 * Drives the PackageKit installer against a fake daemon on a private D-Bus bus, and once against
 * the real system bus where PackageKit cannot answer. The fixture starts the bus and joins it
 * twice, as service and as client, so calls and signals travel as real messages. The fake creates
 * one transaction object per request, and that object answers from lists and switches which a test
 * sets on the kit beforehand. Tests then compare the installer's results with the calls the kit
 * recorded.
 */
#include "platform/PackageKitInstaller.h"
#include "platform/MainThreadTask.h"
#include "support/TestSupport.h"

#include "ApertiumFakes.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace tolvane;

namespace {

// These go over the bus as plain numbers in three separate sets: the first argument of Package, of
// Finished and of ErrorCode. That is why installed and success can both be 1.
constexpr uint kInfoInstalled = 1;
constexpr uint kInfoAvailable = 2;
constexpr uint kInfoDownloading = 10;
constexpr uint kInfoFinished = 18;
constexpr uint kExitSuccess = 1;
constexpr uint kExitFailed = 2;
constexpr uint kExitCancelled = 3;
constexpr uint kErrorNotAuthorized = 48;

class FakePackageKit;

// One transaction, answering from its service's package lists after its method has returned,
// as PackageKit does.
class FakeTransaction : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.PackageKit.Transaction")
public:
    FakeTransaction(FakePackageKit& kit, QString path) : m_kit(kit), m_path(std::move(path)) {}

    // Ends a hanging installation the way a dismissed password prompt does.
    void refuseAuthorization() {
        // The error has to go out before Finished, because Finished ends the transaction and the
        // reason would come too late.
        emit ErrorCode(kErrorNotAuthorized, "Failed to obtain authentication.");
        emit Finished(kExitFailed, 0);
    }

public slots:
    // Slots are exported to the bus, so their names and parameter types must match the calls the
    // client makes. refuseAuthorization stays outside this section and can be called only from the
    // test.
    void SetHints(const QStringList& hints);
    void Resolve(qulonglong filter, const QStringList& packages);
    void InstallPackages(qulonglong flags, const QStringList& packageIds);
    void Cancel();

signals:
    void Package(uint info, const QString& packageId, const QString& summary);
    void ErrorCode(uint code, const QString& details);
    void Finished(uint exit, uint runtime);

private:
    void sendPercentage(uint percentage);

    FakePackageKit& m_kit;
    QString m_path;
};

class FakePackageKit : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.PackageKit")
public:
    explicit FakePackageKit(QDBusConnection bus) : m_bus(std::move(bus)) {}

    // Resolve looks names up in these two lists. A name in neither gets no Package signal, yet the
    // transaction still finishes with success.
    QStringList installed{"apertium-eng-spa"};
    QStringList available{"apertium-eng-cat"};
    uint installExit = kExitSuccess;
    // When set, it is sent as an ErrorCode just before Finished; when empty, a failed exit arrives
    // without a reason.
    std::optional<uint> installError;
    // Leaves InstallPackages without an answer, so the transaction stays open until the test
    // refuses it or the client cancels it.
    bool installHangs = false;
    // The flags and package identifiers of each InstallPackages call, including calls that hang.
    QList<std::pair<qulonglong, QStringList>> installs;
    int cancels = 0;
    QStringList calls; // "<transaction> <method>" in order
    QList<QStringList> hints;
    // The newest transaction. Installing resolves in one transaction and installs in the next, so
    // during a hanging install this is the one to refuse.
    FakeTransaction* lastTransaction = nullptr;
    QDBusConnection bus() const { return m_bus; }

public slots:
    QDBusObjectPath CreateTransaction() {
        // The counter goes up before use, so the paths are /1, /2, /3, which the expected call
        // list relies on.
        const QString path = QString("/%1").arg(++m_transactions);
        auto* transaction = new FakeTransaction(*this, path);
        lastTransaction = transaction;
        // The kit owns its transactions and keeps them after they finish, until it is destroyed
        // itself.
        transaction->setParent(this);
        // Registered before the path is returned, so the client's first call on that path finds an
        // object.
        m_bus.registerObject(path, transaction,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection m_bus;
    int m_transactions = 0;
};

void FakeTransaction::SetHints(const QStringList& hints) {
    m_kit.calls << m_path + " SetHints";
    m_kit.hints << hints;
}

void FakeTransaction::sendPercentage(uint percentage) {
    // The percentage travels as a property change, not as a signal of the transaction interface,
    // so the message is built by hand: the interface name, the changed values, and an empty list
    // of invalidated names.
    QDBusMessage changed =
        QDBusMessage::createSignal(m_path, "org.freedesktop.DBus.Properties", "PropertiesChanged");
    changed << QString("org.freedesktop.PackageKit.Transaction")
            << QVariantMap{{"Percentage", QVariant::fromValue(percentage)}} << QStringList();
    m_kit.bus().send(changed);
}

void FakeTransaction::Resolve(qulonglong, const QStringList& packages) {
    m_kit.calls << m_path + " Resolve";
    // A zero timer runs on the next pass of the event loop, after the reply to this call. Passing
    // this as the context drops the answer if the transaction is deleted first.
    QTimer::singleShot(0, this, [this, packages] {
        for (const QString& name : packages) {
            // A package identifier has four parts split by semicolons: name, version, architecture
            // and origin.
            if (m_kit.installed.contains(name)) emit Package(kInfoInstalled, name + ";1.0;all;installed", "");
            if (m_kit.available.contains(name)) emit Package(kInfoAvailable, name + ";1.0;all;debian", "");
        }
        emit Finished(kExitSuccess, 0);
    });
}

void FakeTransaction::InstallPackages(qulonglong flags, const QStringList& packageIds) {
    m_kit.calls << m_path + " InstallPackages";
    // Recorded before the hang check, so a test can wait for this entry to know that the install
    // has begun.
    m_kit.installs.append({flags, packageIds});
    if (m_kit.installHangs) return;
    QTimer::singleShot(0, this, [this] {
        // As the real daemon reports a download: the package, then the whole transaction's share.
        sendPercentage(10);
        emit Package(kInfoDownloading, "cg3;1.3;amd64;debian", "");
        sendPercentage(60);
        emit Package(kInfoFinished, "cg3;1.3;amd64;debian", "");
        // A percentage lies between 0 and 100, so 101 stands for unknown, and the client must
        // report it as no percentage.
        sendPercentage(101);
        if (m_kit.installError) emit ErrorCode(*m_kit.installError, "");
        emit Finished(m_kit.installExit, 0);
    });
}

void FakeTransaction::Cancel() {
    ++m_kit.cancels;
    // Ends a hanging install with the cancelled exit code, as no other answer is queued for it.
    emit Finished(kExitCancelled, 0);
}

// A private bus with the fake PackageKit on it.
class FakePackageKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here also skips the test body, but TearDown still runs, so it has to cope with a
        // daemon that never started and an empty kit.
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) GTEST_SKIP() << "no dbus-daemon";
        m_daemon.start("dbus-daemon",
                       {"--session", "--nofork", "--print-address=1", "--address=unix:tmpdir=/tmp"});
        // The daemon prints its address once it listens, and there is nothing to connect to before
        // that line arrives.
        ASSERT_TRUE(test::waitUntil([&] { return m_daemon.canReadLine(); }));
        const QString address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        // The two connections need different names, since connectToBus returns the existing
        // connection when a name is already in use.
        m_service =
            std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, "fake-packagekit"));
        m_client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, "client"));
        ASSERT_TRUE(m_service->isConnected() && m_client->isConnected());
        kit = std::make_unique<FakePackageKit>(*m_service);
        ASSERT_TRUE(m_service->registerService("org.freedesktop.PackageKit"));
        ASSERT_TRUE(m_service->registerObject("/org/freedesktop/PackageKit", kit.get(),
                                              QDBusConnection::ExportAllSlots));
    }

    void TearDown() override {
        kit.reset();
        // Frees both names, or the next test's connectToBus would get this test's connection
        // instead of one to its own daemon.
        QDBusConnection::disconnectFromBus("fake-packagekit");
        QDBusConnection::disconnectFromBus("client");
        // Ended by a signal it handles, the daemon removes its socket from /tmp.
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }

    // The installer gets the manual clock, so a test decides how much time seems to pass between a
    // request and its refusal.
    PackageInstaller installer() { return PackageInstaller::packageKit(*m_client, clock); }

    ManualClock clock;
    std::unique_ptr<FakePackageKit> kit;

private:
    QProcess m_daemon;
    std::unique_ptr<QDBusConnection> m_service;
    std::unique_ptr<QDBusConnection> m_client;
};

// Runs an install in its own task, so the test can act while it waits.
struct RunningInstall {
    // The outer optional is empty while the install runs. Once it is set, an empty inner one means
    // success and a filled one holds the error.
    std::optional<std::optional<TranslationError>> result;
    QList<PreparationProgress> progress;
    TaskHandle task;

    RunningInstall(PackageInstaller packages, QString package) {
        // The task writes to this object through the captured this, so the object must stay in
        // place until the result is set.
        task = startTask([this, packages, package](CancellationToken token) -> QCoro::Task<> {
            const PreparationReporter report = [this](const PreparationProgress& now) { progress << now; };
            result = co_await packages.install(package, token, report);
        });
    }
};

TEST_F(FakePackageKitTest, OfferedPackagesAreThoseItResolves) {
    // An installed package counts as offered too; only the name that resolves to nothing is left
    // out.
    EXPECT_EQ(test::run(installer().offered({"apertium-eng-cat", "apertium-eng-spa", "apertium-xx-yy"}, {})),
              (QSet<QString>{"apertium-eng-cat", "apertium-eng-spa"}));
}

TEST_F(FakePackageKitTest, InstallingResolvesThenInstallsOnlyTrustedPackages) {
    EXPECT_EQ(test::run(installer().install("apertium-eng-cat", {}, {})), std::nullopt);
    ASSERT_EQ(kit->installs.size(), 1);
    // The flags are a bit field, so this expects bit 1 alone, the value 2.
    EXPECT_EQ(kit->installs[0].first, 1u << 1);
    // The full identifier that Resolve reported is what gets installed, not the bare name the
    // caller gave.
    EXPECT_EQ(kit->installs[0].second, QStringList{"apertium-eng-cat;1.0;all;debian"});

    // Already there: nothing to install.
    EXPECT_EQ(test::run(installer().install("apertium-eng-spa", {}, {})), std::nullopt);
    EXPECT_EQ(kit->installs.size(), 1);
}

TEST_F(FakePackageKitTest, EveryTransactionMayAskForAPasswordInTheUsersLanguage) {
    test::run(installer().offered({"apertium-eng-cat"}, {}));
    test::run(installer().install("apertium-eng-cat", {}, {}));
    // Asking what is offered takes one transaction and installing takes two, one to resolve and
    // one to install. Hints belong to a single transaction, so SetHints must come first in each.
    EXPECT_EQ(kit->calls, (QStringList{"/1 SetHints", "/1 Resolve", "/2 SetHints", "/2 Resolve", "/3 SetHints",
                                       "/3 InstallPackages"}));
    ASSERT_EQ(kit->hints.size(), 3);
    for (const QStringList& hints : kit->hints) {
        EXPECT_TRUE(hints.contains("interactive=true")) << hints.join(' ').toStdString();
        EXPECT_TRUE(hints.contains("locale=" + QLocale::system().name() + ".UTF-8"))
            << hints.join(' ').toStdString();
    }
}

TEST_F(FakePackageKitTest, TheInstallationReportsItsPercentageAndThePackageBeingFetched) {
    RunningInstall install(installer(), "apertium-eng-cat");
    ASSERT_TRUE(test::waitUntil([&] { return install.result.has_value(); }));
    EXPECT_EQ(*install.result, std::nullopt);
    const QString package = "apertium-eng-cat";
    // Each signal changes one part and keeps the rest. The first entry comes before any signal;
    // then 10 sets the percentage, the download sets cg3, 60 raises the percentage, the finished
    // package clears the name, and 101 clears the percentage.
    const QList<PreparationProgress> expected{
        {package, std::nullopt, ""}, {package, 10, ""},  {package, 10, "cg3"},
        {package, 60, "cg3"},        {package, 60, ""},  {package, std::nullopt, ""},
    };
    EXPECT_EQ(install.progress, expected);
}

TEST_F(FakePackageKitTest, FailuresHaveTheirOwnCodes) {
    const auto notOffered = test::run(installer().install("apertium-xx-yy", {}, {}));
    ASSERT_TRUE(notOffered);
    EXPECT_EQ(notOffered->domain, kPackageErrorDomain);
    EXPECT_EQ(notOffered->code, qint64(PackageError::notOffered));

    // The exit code alone says failed here, with no ErrorCode before it, so only the general
    // failure code fits.
    kit->installExit = kExitFailed;
    const auto failed = test::run(installer().install("apertium-eng-cat", {}, {}));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->domain, kPackageErrorDomain);
    EXPECT_EQ(failed->code, qint64(PackageError::installFailed));
}

TEST_F(FakePackageKitTest, DismissingThePasswordPromptIsADeclineNotAFailure) {
    kit->installHangs = true;
    RunningInstall install(installer(), "apertium-eng-cat");
    ASSERT_TRUE(test::waitUntil([&] { return !kit->installs.isEmpty(); }));
    // Time must pass before the refusal: the same error with the clock standing still is reported
    // as a missing prompt, as a later test checks.
    clock.advance(4s); // the prompt was up, and the user closed it
    kit->lastTransaction->refuseAuthorization();
    ASSERT_TRUE(test::waitUntil([&] { return install.result.has_value(); }));
    ASSERT_TRUE(*install.result);
    EXPECT_TRUE((*install.result)->isCancellation());

    kit->installHangs = false;
    // A cancelled exit without any error code has to count as a cancellation as well.
    kit->installExit = kExitCancelled;
    const auto cancelled = test::run(installer().install("apertium-eng-cat", {}, {}));
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(cancelled->isCancellation());
}

TEST_F(FakePackageKitTest, AnAuthorisationRefusedAtOnceMeansNoPromptCouldBeShown) {
    kit->installExit = kExitFailed;
    kit->installError = kErrorNotAuthorized;
    // The clock never moves in this test, so the refusal comes after zero seconds and must be a
    // failure, not a cancellation.
    const auto refused = test::run(installer().install("apertium-eng-cat", {}, {}));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, TranslationError::Kind::failure);
    EXPECT_EQ(refused->domain, kPackageErrorDomain);
    EXPECT_EQ(refused->code, qint64(PackageError::noAuthorizationPrompt));
}

TEST_F(FakePackageKitTest, CancellingAnInstallCancelsTheTransaction) {
    kit->installHangs = true;
    RunningInstall install(installer(), "apertium-eng-cat");
    ASSERT_TRUE(test::waitUntil([&] { return !kit->installs.isEmpty(); }));
    install.task.cancel();
    ASSERT_TRUE(test::waitUntil([&] { return install.result.has_value(); }));
    ASSERT_TRUE(*install.result);
    EXPECT_TRUE((*install.result)->isCancellation());
    // Waited for separately, because the install may return its result before the Cancel call has
    // reached the fake.
    EXPECT_TRUE(test::waitUntil([&] { return kit->cancels == 1; }));
}

TEST(PackageKitInstallerTest, WithoutPackageKitInstallingFailsWithItsOwnCode) {
    // Where PackageKit could answer, the install below would really install a package.
    QDBusConnection bus = QDBusConnection::systemBus();
    const QString service = "org.freedesktop.PackageKit";
    // A service that is not running but can be activated counts too, since calling it would start
    // it.
    if (bus.isConnected() && (bus.interface()->isServiceRegistered(service) ||
                              bus.interface()->activatableServiceNames().value().contains(service)))
        GTEST_SKIP() << "PackageKit can answer here";
    const PackageInstaller packageKit = PackageInstaller::packageKit();
    // No value at all, unlike an empty set, which would mean that PackageKit answered and offers
    // none of the packages.
    EXPECT_EQ(test::run(packageKit.offered({"apertium-eng-cat"}, {})), std::nullopt);
    const auto failed = test::run(packageKit.install("apertium-eng-cat", {}, {}));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->kind, TranslationError::Kind::failure);
    EXPECT_EQ(failed->domain, kPackageErrorDomain);
    EXPECT_EQ(failed->code, qint64(PackageError::packageKitUnavailable));
}

} // namespace

#include "PackageKitInstallerTest.moc"
