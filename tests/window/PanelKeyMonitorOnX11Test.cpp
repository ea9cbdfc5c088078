// The command keys on a real X server, pressed through XTest: the keyboard layout is read once and
// kept while keys go by, and read again once after XKB reports that another layout is in effect.
#include "platform/gui/CurrentKeyboardLayout.h"
#include "platform/gui/DesktopWindows.h"
#include "support/TestSupport.h"
#include "window/PanelKeyMonitor.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

bool run(const QString& program, const QStringList& arguments) {
    return QProcess::execute(program, arguments) == 0;
}

// Keys as xdotool names them; it presses whichever key types each symbol in the current layout.
bool press(const char* keys) {
    return run(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)});
}

class PanelKeyMonitorOnX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X server; runs as e2e.panel_key_layout";
        ASSERT_TRUE(run(QStringLiteral("setxkbmap"), {QStringLiteral("us")}));
    }
    void TearDown() override {
        if (QGuiApplication::platformName() == QStringLiteral("xcb"))
            run(QStringLiteral("setxkbmap"), {QStringLiteral("us")});
    }
};

TEST_F(PanelKeyMonitorOnX11Test, TheLayoutIsReadOnceAndAgainOnlyAfterItChanges) {
    int reads = 0;
    CurrentKeyboardLayout layout([&reads] {
        ++reads;
        return KeyboardLayoutSource::fromServer();
    });
    QWidget window;
    auto* editor = new QPlainTextEdit;
    (new QVBoxLayout(&window))->addWidget(editor);
    std::vector<PanelKeyCommand> performed;
    new PanelKeyMonitor(
        &window, [] { return false; }, [&](PanelKeyCommand command) { performed.push_back(command); },
        layout);
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    DesktopWindows::activate(quint32(window.winId()));
    ASSERT_TRUE(test::waitUntil([&] { return window.isActiveWindow(); }));
    editor->setFocus();

    ASSERT_TRUE(press("ctrl+shift+x"));
    ASSERT_TRUE(test::waitUntil([&] { return performed.size() == 1; }));
    EXPECT_EQ(reads, 1) << "read at the first command key";

    // Other Ctrl+Shift keys (the save key among them) and the command keys again, with the
    // modifiers going down and up each time, which XKB reports as state changes.
    for (int round = 0; round < 5; ++round) {
        for (const char* keys : {"ctrl+shift+h", "ctrl+shift+c", "ctrl+shift+x", "ctrl+1"})
            ASSERT_TRUE(press(keys));
    }
    // The server hands the keys over in order: once the last has acted, all have been seen.
    ASSERT_TRUE(test::waitUntil([&] { return performed.size() == 16; }));
    EXPECT_EQ(reads, 1) << "no read while the layout stays";

    ASSERT_TRUE(run(QStringLiteral("setxkbmap"), {QStringLiteral("us"), QStringLiteral("dvorak")}));
    // On Dvorak the X sits on the QWERTY B key; the old layout would not see a swap there.
    ASSERT_TRUE(press("ctrl+shift+x"));
    ASSERT_TRUE(press("ctrl+shift+x"));
    ASSERT_TRUE(test::waitUntil([&] { return performed.size() == 18; }));
    EXPECT_EQ(performed.back(), PanelKeyCommand::swap);
    EXPECT_EQ(reads, 2) << "read once more after the layout changed";
}

} // namespace
