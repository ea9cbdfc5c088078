/*
 * Checks how keyboard layouts and their variants become language codes, first against registry
 * text held in memory, then against the installed registry, and last against a live X server.
 * layoutLanguages takes the layouts, variants and registry as arguments, so its tests need no
 * display. keyboardLanguages takes none and is steered through the DISPLAY environment variable,
 * which the whole process shares, so the tests that change it put the earlier value back before
 * they end.
 */
#include "platform/KeyboardLanguages.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// The entries differ in the ways the cases below need: us has a variant with its own language and
// one with none, ch lists two languages, and brai lists none.
const QByteArray kRegistry = R"(<?xml version="1.0" encoding="UTF-8"?>
<xkbConfigRegistry version="1.1">
  <layoutList>
    <layout>
      <configItem>
        <name>us</name>
        <languageList><iso639Id>eng</iso639Id></languageList>
      </configItem>
      <variantList>
        <variant><configItem><name>chr</name><languageList><iso639Id>chr</iso639Id></languageList></configItem></variant>
        <variant><configItem><name>intl</name><description>English (US, intl.)</description></configItem></variant>
      </variantList>
    </layout>
    <layout>
      <configItem>
        <name>ch</name>
        <languageList><iso639Id>deu</iso639Id><iso639Id>fra</iso639Id></languageList>
      </configItem>
      <variantList>
        <variant><configItem><name>fr</name><languageList><iso639Id>fra</iso639Id></languageList></configItem></variant>
      </variantList>
    </layout>
    <layout>
      <configItem><name>jp</name><languageList><iso639Id>jpn</iso639Id></languageList></configItem>
    </layout>
    <layout>
      <configItem><name>brai</name><description>Braille</description></configItem>
    </layout>
  </layoutList>
</xkbConfigRegistry>
)";

TEST(KeyboardLanguagesTest, LayoutsMapToTheFirstLanguageOfTheRegistry) {
    struct Case {
        QStringList layouts;
        QStringList variants;
        QStringList languages;
    };
    // Variants pair with layouts by position, and an empty or absent one means the plain layout.
    // For us, us, jp with an intl variant in the middle, the languages are en, en, ja, and the
    // repeat is dropped to give en, ja.
    const Case cases[] = {
        {{"us"}, {""}, {"en"}},
        {{"us", "jp"}, {}, {"en", "ja"}},
        {{"us"}, {"chr"}, {"chr"}},
        {{"us"}, {"intl"}, {"en"}}, // a variant without languages speaks its layout's
        {{"ch"}, {""}, {"de"}},     // only the first of several
        {{"ch"}, {"fr"}, {"fr"}},
        {{"us", "us", "jp"}, {"", "intl", ""}, {"en", "ja"}},
        {{"brai", "xx", ""}, {}, {}}, // no language, unknown, empty
    };
    for (const auto& [layouts, variants, languages] : cases) {
        SCOPED_TRACE(layouts.join(',').toStdString() + " / " + variants.join(',').toStdString());
        EXPECT_EQ(layoutLanguages(layouts, variants, kRegistry), languages);
    }
}

TEST(KeyboardLanguagesTest, TheInstalledRegistryNamesCommonLayouts) {
    QFile registry("/usr/share/X11/xkb/rules/evdev.xml");
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    EXPECT_EQ(layoutLanguages({"us", "de", "jp", "es", "no"}, {}, registry.readAll()),
              (QStringList{"en", "de", "ja", "es", "no"}));
}

TEST(KeyboardLanguagesTest, NoDisplayMeansNoLanguages) {
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    EXPECT_TRUE(keyboardLanguages().isEmpty());
    // qgetenv returns an empty array for an unset variable, so in that case DISPLAY simply stays
    // unset.
    if (!display.isEmpty()) qputenv("DISPLAY", display);
}

// A private X server started with two layouts; -displayfd tells when it is ready.
TEST(KeyboardLanguagesTest, TheLayoutsOfARunningXServer) {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-noreset"});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray number;
    // The number may arrive in pieces, so reading goes on until the newline and gives up when 30
    // seconds pass without output.
    while (!number.contains('\n') && server.waitForReadyRead(30000))
        number += server.readAllStandardOutput();
    ASSERT_TRUE(number.contains('\n'));
    const QString display = ":" + QString::fromLatin1(number.trimmed());

    const QByteArray saved = qgetenv("DISPLAY");
    qputenv("DISPLAY", display.toLatin1());
    // EXPECT, unlike ASSERT, lets the test run on after a mismatch, so DISPLAY is still restored
    // below.
    EXPECT_EQ(keyboardLanguages(), QStringList{"en"});
    if (!QStandardPaths::findExecutable("setxkbmap").isEmpty()) {
        EXPECT_EQ(QProcess::execute("setxkbmap", {"-display", display, "-layout", "de,jp,us"}), 0);
        EXPECT_EQ(keyboardLanguages(), (QStringList{"de", "ja", "en"}));
    }
    if (saved.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", saved);
    server.terminate();
    server.waitForFinished();
}

} // namespace
