/*
 * Drives the update dialogs as real widgets: one test works the offer's button and Return key
 * against a stand-alone callback, the other saves pictures of the alerts and the offer in the
 * light and dark appearance. The pictures are for looking at; the test itself only checks that
 * they could be written.
 */
#include "settings/UpdateAvailableDialog.h"

#include "platform/gui/Appearance.h"
#include "support/TestSupport.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneAlert.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// The notes carry tags on purpose: if they were read as rich text, the tags would vanish from
// toPlainText() and the comparison below would fail.
const UpdateRelease kRelease{QStringLiteral("0.2.0"),
                             QStringLiteral("<h1>Faster start</h1>\n• The Quick Panel opens sooner.\n• Fewer "
                                            "surprises when the desktop switches to dark."),
                             QUrl(QStringLiteral("https://example.org/tolvane/0.2.0"))};

class UpdateDialogsTest : public ::testing::Test {
protected:
    // The appearance is shared by the whole process, so a test that ends in dark would otherwise
    // change how later ones draw.
    void TearDown() override { CurrentAppearance::instance().set(Appearance::light); }

    void save(QWidget& widget, const QString& name) {
        test::drainEvents();
        const QString file = QStringLiteral("%1/%2.png").arg(test::outputDirectory(), name);
        // A failed ASSERT leaves only this helper; the calling test goes on to its next picture.
        ASSERT_TRUE(widget.grab().save(file)) << file.toStdString();
    }
};

TEST_F(UpdateDialogsTest, TheReleasePageOpensOnlyAsItsVerifiedAddressAndNotesStayPlainText) {
    QList<QUrl> opened;
    // Captured by reference, so setting it later changes what the same dialog's callback answers.
    bool opens = false;
    UpdateAvailableDialog dialog(kRelease, QStringLiteral("0.1.0"), [&](const QUrl& url) {
        opened.append(url);
        return opens;
    });
    dialog.show();
    EXPECT_EQ(dialog.notes()->toPlainText(), kRelease.notes);

    dialog.openButton()->click();
    EXPECT_EQ(opened, QList<QUrl>{kRelease.page});
    EXPECT_TRUE(dialog.isVisible()); // refused: the dialog stays, with the address to copy

    opens = true;
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
}

TEST_F(UpdateDialogsTest, DrawsTheAlertAndTheOfferInBothAppearances) {
    for (const auto& [appearance, name] :
         {std::pair{Appearance::light, "light"}, std::pair{Appearance::dark, "dark"}}) {
        CurrentAppearance::instance().set(appearance);
        TolvaneAlert alert(QStringLiteral("Updates aren’t set up in this build."), {});
        alert.show();
        save(alert, QStringLiteral("updates-not-set-up-%1").arg(name));
        TolvaneAlert failed(QStringLiteral("Couldn’t check for updates."),
                            QStringLiteral("The update server did not answer in time. Try again later."));
        failed.show();
        save(failed, QStringLiteral("updates-check-failed-%1").arg(name));
        UpdateAvailableDialog dialog(kRelease, QStringLiteral("0.1.0"), [](const QUrl&) { return true; });
        dialog.show();
        save(dialog, QStringLiteral("update-available-%1").arg(name));
    }
}

} // namespace
