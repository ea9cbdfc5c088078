/*
 * Exercises ApplicationBus through real D-Bus messages, on a bus daemon started for each test. The
 * client connection calls methods by name; ApplicationBus receives them on the server connection
 * and hands the text to the services, which reach the router. The router's present hook stores the
 * request and its session, so a test can play the user by replacing or cancelling. Both ends share
 * one thread, so calls are asynchronous and tests wait by running events. Hooks on the bus stand
 * in for the display, the caller's identity and the error message.
 */
#include "shell/ApplicationBus.h"
#include "shell/SelectedTextRouter.h"
#include "shell/SelectedTextServices.h"
#include "support/TestSupport.h"

#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace tolvane::test {
namespace {

// A bus daemon of the test's own, with Tolvane's object on one connection and a caller on another.
class ApplicationBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // --nofork keeps the daemon in the process that QProcess started, so terminate() in
        // TearDown() reaches it. --print-address writes the bus address to standard output, where
        // the next lines read it.
        daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--nopidfile", "--print-address"});
        ASSERT_TRUE(daemon.waitForStarted()) << "dbus-daemon is needed";
        ASSERT_TRUE(waitUntil([this] { return daemon.canReadLine(); }));
        const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
        // Qt keeps connections by name for the whole process, and asking for a known name returns
        // the existing connection. TearDown() therefore has to disconnect both names, or the next
        // test would be handed a connection to a daemon that is gone.
        server = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("tolvane")));
        client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("caller")));
        ASSERT_TRUE(server->isConnected() && client->isConnected());

        bus = std::make_unique<ApplicationBus>(*server);
        // The hooks are set before claim(), which takes the service name that callers address, so
        // no call can find them unset.
        bus->services = &services;
        bus->applicationName = [](qint64 pid) { return std::optional(QStringLiteral("process %1").arg(pid)); };
        ASSERT_EQ(bus->claim(), ApplicationBus::Claim::claimed);
        router.present = [this](const SelectedTextRequest& request, std::shared_ptr<ReplaceSession> session) {
            presented.push_back(request);
            // Holding the session here keeps it alive after the hook returns, so the test can
            // decide its outcome later.
            shown = std::move(session);
        };
    }

    void TearDown() override {
        // The object goes first, while its connection and the services it points to still exist.
        bus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("tolvane"));
        QDBusConnection::disconnectFromBus(QStringLiteral("caller"));
        // Ended by a signal it handles, the daemon removes its socket from /tmp.
        daemon.terminate();
        daemon.waitForFinished();
    }

    // Without a text the message has no argument at all, which is not the same as an empty string.
    // The call must not block: the answering object lives in this thread and would never get to
    // run.
    QDBusPendingCall call(const QString& method, const std::optional<QString>& text) {
        auto message = QDBusMessage::createMethodCall(QString::fromLatin1(ApplicationBus::serviceName),
                                                      QString::fromLatin1(ApplicationBus::objectPath),
                                                      QString::fromLatin1(ApplicationBus::interfaceName), method);
        if (text) message << *text;
        return client->asyncCall(message);
    }

    QProcess daemon;
    std::unique_ptr<QDBusConnection> server, client;
    SelectedTextRouter router;
    ManualClock clock;
    // Takes the router and the clock declared above it, so it has to stay below them.
    SelectedTextServices services{router, [] { return false; }, clock};
    std::unique_ptr<ApplicationBus> bus;
    std::vector<SelectedTextRequest> presented;
    std::shared_ptr<ReplaceSession> shown;
};

TEST_F(ApplicationBusTest, AConfirmedReplacementIsTheCallersAnswerNamedAfterItsProcess) {
    QDBusPendingReply<QString> reply = call(QStringLiteral("TranslateAndReplaceSelection"), QStringLiteral("Good morning"));
    ASSERT_TRUE(waitUntil([this] { return shown != nullptr; }));
    EXPECT_EQ(presented[0].appName, QStringLiteral("process %1").arg(getpid()))
        << "named after the caller's process, as the bus daemon tells it";
    EXPECT_EQ(presented[0].origin, SelectedTextRequest::Origin::service);
    // Gives a reply sent too early the time to arrive; without it the next check would pass for
    // want of handled events.
    drainEvents();
    EXPECT_FALSE(reply.isFinished()) << "the caller waits for the user";

    shown->replace(QStringLiteral("Buenos días"));
    ASSERT_TRUE(waitUntil([&] { return reply.isFinished(); }));
    ASSERT_FALSE(reply.isError()) << reply.error().message().toStdString();
    EXPECT_EQ(reply.value(), "Buenos días");
}

TEST_F(ApplicationBusTest, ErrorsReachTheCallerAsTheirTexts) {
    QDBusPendingCall blank = call(QStringLiteral("TranslateSelection"), QStringLiteral("  \n"));
    QDBusPendingCall pending = call(QStringLiteral("TranslateAndReplaceSelection"), QStringLiteral("Good morning"));
    // Only once its session is shown does the first replacement hold the panel. Sending the second
    // call after that makes certain which of the two is turned away.
    ASSERT_TRUE(waitUntil([this] { return shown != nullptr; }));
    QDBusPendingCall second = call(QStringLiteral("TranslateAndReplaceSelection"), QStringLiteral("Good night"));
    ASSERT_TRUE(waitUntil([&] { return blank.isFinished() && second.isFinished(); }));
    EXPECT_EQ(blank.error().message(), "No text was selected.");
    EXPECT_EQ(second.error().message(), "Nothing was replaced.");
    EXPECT_FALSE(pending.isFinished()) << "the first replacement keeps the panel";
    // Cancelling gives the same error text as being turned away, so a caller can't tell the two
    // apart by the message.
    shown->cancel(ReplaceSession::Reason::closed);
    ASSERT_TRUE(waitUntil([&] { return pending.isFinished(); }));
    EXPECT_EQ(pending.error().message(), "Nothing was replaced.");
}

// A caller's bus library cuts a string at its first NUL, so no call's own text holds one; a selection
// read from the display can, and is refused as the command-line client refuses it.
TEST_F(ApplicationBusTest, APrimarySelectionHoldingANulIsRefusedUnshown) {
    bus->primarySelection = []() -> QCoro::Task<std::optional<QString>> {
        co_return QStringLiteral("Good") + QChar(0) + QStringLiteral("morning");
    };
    QDBusPendingCall answer = call(QStringLiteral("TranslatePrimarySelection"), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return answer.isFinished(); }));
    EXPECT_EQ(answer.error().message(), "The text contains a NUL character.");
    EXPECT_TRUE(presented.empty());
}

TEST_F(ApplicationBusTest, TheKeyBindingEntriesShowTheirErrorsAsWellForTheirCallersShowNothing) {
    // Hides the fixture's member of the same name: here it collects error texts, not a session.
    QStringList shown;
    bus->showError = [&](const QString& error) { shown << error; };
    // The hook below reads this by reference. It is empty for the table, which makes the selection
    // count as missing, and gets a text afterwards for the call that succeeds.
    std::optional<QString> primary;
    bus->primarySelection = [&]() -> QCoro::Task<std::optional<QString>> { co_return primary; };
    // Here the optional holds an error, not a selection: the text returned is what the caller
    // receives as the failure.
    bus->replaceActiveSelection = []() -> QCoro::Task<std::optional<QString>> {
        co_return std::optional<QString>(QStringLiteral("No text was selected."));
    };
    struct Case {
        const char* method;
        std::optional<QString> text;
        QStringList shown;
    };
    const Case cases[] = {
        {"TranslatePrimarySelection", std::nullopt, {"No text was selected."}},
        {"TranslateAndReplaceActiveSelection", std::nullopt, {"No text was selected."}},
        // An editor's own entry: the editor hears the error and says it where it sees fit.
        {"TranslateSelection", QStringLiteral(" "), {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.method);
        shown.clear();
        QDBusPendingCall answer = call(QLatin1String(row.method), row.text);
        ASSERT_TRUE(waitUntil([&] { return answer.isFinished(); }));
        EXPECT_EQ(answer.error().message(), "No text was selected.") << "the command still fails";
        EXPECT_EQ(shown, row.shown);
    }
    EXPECT_TRUE(presented.empty());

    primary = QStringLiteral("Good morning");
    QDBusPendingCall selected = call(QStringLiteral("TranslatePrimarySelection"), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return selected.isFinished(); }));
    EXPECT_FALSE(selected.isError()) << selected.error().message().toStdString();
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented[0].text, "Good morning");
}

TEST_F(ApplicationBusTest, ACallerOfAnotherUserIsRefusedBeforeAnythingShows) {
    // Any user ID other than the test's own will do; the real one would pass, since the client
    // runs in this process.
    bus->identify = [](QDBusConnection, QString) -> QCoro::Task<BusCaller> {
        co_return BusCaller{getuid() + 1, 4242};
    };
    int reopened = 0;
    bus->reopen = [&] { ++reopened; };
    const std::pair<const char*, std::optional<QString>> calls[] = {
        {"Reopen", std::nullopt},
        {"TranslateSelection", QStringLiteral("Good morning")},
        {"TranslateAndReplaceSelection", QStringLiteral("Good morning")},
    };
    for (const auto& [method, text] : calls) {
        SCOPED_TRACE(method);
        QDBusPendingCall answer = call(QLatin1String(method), text);
        ASSERT_TRUE(waitUntil([&] { return answer.isFinished(); }));
        // Compares the D-Bus error name, which callers can test for, rather than the readable
        // message.
        EXPECT_EQ(answer.error().name(), ApplicationBus::accessDeniedError);
    }
    EXPECT_TRUE(presented.empty());
    EXPECT_EQ(reopened, 0);
}

TEST_F(ApplicationBusTest, ACallerThatLeavesCancelsItsPendingReplacement) {
    call(QStringLiteral("TranslateAndReplaceSelection"), QStringLiteral("Good morning"));
    ASSERT_TRUE(waitUntil([this] { return shown != nullptr; }));
    // Keeps a reference of its own, so the session can still be asked about its state after the
    // caller has gone.
    const auto session = shown;
    // Qt counts references to a connection, so both the registered name and the client's handle
    // must be given up before it closes and the daemon can report the caller as gone.
    QDBusConnection::disconnectFromBus(QStringLiteral("caller"));
    client.reset();
    ASSERT_TRUE(waitUntil([&] { return !session->isPending(); }));
    EXPECT_TRUE(session->isCancelled(ReplaceSession::Reason::callerGone));
    // Once cancelled, a session refuses the replacement and says so by returning false.
    EXPECT_FALSE(session->replace(QStringLiteral("Buenos días"))) << "never reported replaced to nobody";
}

} // namespace
} // namespace tolvane::test
