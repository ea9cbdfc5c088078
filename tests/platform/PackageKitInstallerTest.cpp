#include "platform/PackageKitInstaller.h"
#include "platform/MainThreadTask.h"
#include "support/TestSupport.h"

#include "ApertiumFakes.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

constexpr uint kInfoInstalled = 1;
constexpr uint kInfoAvailable = 2;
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
    explicit FakeTransaction(FakePackageKit& kit) : m_kit(kit) {}

public slots:
    void Resolve(qulonglong filter, const QStringList& packages);
    void InstallPackages(qulonglong flags, const QStringList& packageIds);
    void Cancel();

signals:
    void Package(uint info, const QString& packageId, const QString& summary);
    void ErrorCode(uint code, const QString& details);
    void Finished(uint exit, uint runtime);

private:
    FakePackageKit& m_kit;
};

class FakePackageKit : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.PackageKit")
public:
    explicit FakePackageKit(QDBusConnection bus) : m_bus(std::move(bus)) {}

    QStringList installed{"apertium-eng-spa"};
    QStringList available{"apertium-eng-cat"};
    uint installExit = kExitSuccess;
    std::optional<uint> installError;
    bool installHangs = false;
    QList<std::pair<qulonglong, QStringList>> installs;
    int cancels = 0;

public slots:
    QDBusObjectPath CreateTransaction() {
        const QString path = QString("/%1").arg(++m_transactions);
        auto* transaction = new FakeTransaction(*this);
        transaction->setParent(this);
        m_bus.registerObject(path, transaction,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection m_bus;
    int m_transactions = 0;
};

void FakeTransaction::Resolve(qulonglong, const QStringList& packages) {
    QTimer::singleShot(0, this, [this, packages] {
        for (const QString& name : packages) {
            if (m_kit.installed.contains(name)) emit Package(kInfoInstalled, name + ";1.0;all;installed", "");
            if (m_kit.available.contains(name)) emit Package(kInfoAvailable, name + ";1.0;all;debian", "");
        }
        emit Finished(kExitSuccess, 0);
    });
}

void FakeTransaction::InstallPackages(qulonglong flags, const QStringList& packageIds) {
    m_kit.installs.append({flags, packageIds});
    if (m_kit.installHangs) return;
    QTimer::singleShot(0, this, [this] {
        if (m_kit.installError) emit ErrorCode(*m_kit.installError, "");
        emit Finished(m_kit.installExit, 0);
    });
}

void FakeTransaction::Cancel() {
    ++m_kit.cancels;
    emit Finished(kExitCancelled, 0);
}

// A private bus with the fake PackageKit on it.
class FakePackageKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) GTEST_SKIP() << "no dbus-daemon";
        m_daemon.start("dbus-daemon",
                       {"--session", "--nofork", "--print-address=1", "--address=unix:tmpdir=/tmp"});
        ASSERT_TRUE(test::waitUntil([&] { return m_daemon.canReadLine(); }));
        const QString address = QString::fromUtf8(m_daemon.readLine()).trimmed();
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
        QDBusConnection::disconnectFromBus("fake-packagekit");
        QDBusConnection::disconnectFromBus("client");
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    PackageInstaller installer() const { return PackageInstaller::packageKit(*m_client); }

    std::unique_ptr<FakePackageKit> kit;

private:
    QProcess m_daemon;
    std::unique_ptr<QDBusConnection> m_service;
    std::unique_ptr<QDBusConnection> m_client;
};

TEST_F(FakePackageKitTest, OfferedPackagesAreThoseItResolves) {
    EXPECT_EQ(test::run(installer().offered({"apertium-eng-cat", "apertium-eng-spa", "apertium-xx-yy"})),
              (QSet<QString>{"apertium-eng-cat", "apertium-eng-spa"}));
}

TEST_F(FakePackageKitTest, InstallingResolvesThenInstallsOnlyTrustedPackages) {
    EXPECT_EQ(test::run(installer().install("apertium-eng-cat", {})), std::nullopt);
    ASSERT_EQ(kit->installs.size(), 1);
    EXPECT_EQ(kit->installs[0].first, 1u << 1);
    EXPECT_EQ(kit->installs[0].second, QStringList{"apertium-eng-cat;1.0;all;debian"});

    // Already there: nothing to install.
    EXPECT_EQ(test::run(installer().install("apertium-eng-spa", {})), std::nullopt);
    EXPECT_EQ(kit->installs.size(), 1);
}

TEST_F(FakePackageKitTest, FailuresHaveTheirOwnCodes) {
    const auto notOffered = test::run(installer().install("apertium-xx-yy", {}));
    ASSERT_TRUE(notOffered);
    EXPECT_EQ(notOffered->domain, kPackageErrorDomain);
    EXPECT_EQ(notOffered->code, qint64(PackageError::notOffered));

    kit->installExit = kExitFailed;
    const auto failed = test::run(installer().install("apertium-eng-cat", {}));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->domain, kPackageErrorDomain);
    EXPECT_EQ(failed->code, qint64(PackageError::installFailed));
}

TEST_F(FakePackageKitTest, DismissingTheAuthorisationPromptIsADeclineNotAFailure) {
    kit->installExit = kExitFailed;
    kit->installError = kErrorNotAuthorized;
    const auto declined = test::run(installer().install("apertium-eng-cat", {}));
    ASSERT_TRUE(declined);
    EXPECT_TRUE(declined->isCancellation());

    kit->installError.reset();
    kit->installExit = kExitCancelled;
    const auto cancelled = test::run(installer().install("apertium-eng-cat", {}));
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(cancelled->isCancellation());
}

TEST_F(FakePackageKitTest, CancellingAnInstallCancelsTheTransaction) {
    kit->installHangs = true;
    std::optional<std::optional<TranslationError>> result;
    PackageInstaller packages = installer();
    TaskHandle task = startTask([&](CancellationToken token) -> QCoro::Task<> {
        result = co_await packages.install("apertium-eng-cat", token);
    });
    ASSERT_TRUE(test::waitUntil([&] { return !kit->installs.isEmpty(); }));
    task.cancel();
    ASSERT_TRUE(test::waitUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(*result);
    EXPECT_TRUE((*result)->isCancellation());
    EXPECT_TRUE(test::waitUntil([&] { return kit->cancels == 1; }));
}

TEST(PackageKitInstallerTest, WithoutPackageKitInstallingFailsWithItsOwnCode) {
    // Where PackageKit could answer, the install below would really install a package.
    QDBusConnection bus = QDBusConnection::systemBus();
    const QString service = "org.freedesktop.PackageKit";
    if (bus.isConnected() && (bus.interface()->isServiceRegistered(service) ||
                              bus.interface()->activatableServiceNames().value().contains(service)))
        GTEST_SKIP() << "PackageKit can answer here";
    const PackageInstaller packageKit = PackageInstaller::packageKit();
    EXPECT_EQ(test::run(packageKit.offered({"apertium-eng-cat"})), std::nullopt);
    const auto failed = test::run(packageKit.install("apertium-eng-cat", {}));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->kind, TranslationError::Kind::failure);
    EXPECT_EQ(failed->domain, kPackageErrorDomain);
    EXPECT_EQ(failed->code, qint64(PackageError::packageKitUnavailable));
}

} // namespace

#include "PackageKitInstallerTest.moc"
