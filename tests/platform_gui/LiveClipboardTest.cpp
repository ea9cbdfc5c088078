#include "platform/gui/LiveClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

TEST(LiveClipboardTest, AWriteIsConfirmedByReadingItBack) {
    Clipboard clipboard = liveClipboard();
    EXPECT_TRUE(clipboard.writeText(QStringLiteral("Hola, mundo\n")));
    EXPECT_EQ(clipboard.readText(), QStringLiteral("Hola, mundo\n"));
}

TEST(LiveClipboardTest, AClipboardWithoutTextReadsAsNothing) {
    auto* image = new QMimeData;
    image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    QGuiApplication::clipboard()->setMimeData(image);
    EXPECT_EQ(liveClipboard().readText(), std::nullopt);
}

} // namespace
