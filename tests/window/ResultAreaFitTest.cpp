/*
 * Checks where the result area puts its content, in two ways. One test renders the whole view and
 * looks for the first row of pixels that differs from the background, before and after a
 * translation replaces the heading. The other builds a result area on its own for each phase,
 * gives it the room left in a default-sized window and checks that nothing sticks out or needs
 * scrolling.
 */
#include "TranslationViewFixture.h"

#include "window/ResultTextView.h"
#include "window/SourceTranslationSection.h"
#include "window/TargetTranslationSection.h"
#include "window/TranslationResult.h"
#include "window/TranslationSourceEditor.h"
#include "window/design/TolvaneActionButton.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollArea>
#include <QScrollBar>

#include <string>

namespace tolvane::test {
namespace {

using Face = TranslationResult::Face;

class ResultAreaFitTest : public TranslationViewFixture {
protected:
    TranslationResult& area() { return *view->targetSection()->result(); }

    // Goes through the clipboard and the editor's own paste, then moves the clock in two steps, so
    // that a wait begun only after the first 100 ms still gets 200 ms of its own.
    void paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        view->sourceSection()->editor()->textView()->paste();
        advance(100ms);
        advance(200ms);
    }

    // The first row of the result area, in view coordinates, where anything differs from the
    // panel behind it.
    int firstInkRow() {
        const QImage image = view->grab().toImage();
        // The area's widget coordinates serve directly as pixel positions in the image, which
        // holds at a device pixel ratio of 1.
        const QRect box(area().mapTo(view, QPoint(0, 0)), area().size());
        // Sampled near the right end of the top row, so that spot must stay free of text.
        const QRgb background = image.pixel(box.right() - 2, box.top());
        // QRect::bottom() is the last row inside the box, hence the <=. Only the leftmost 200
        // columns are scanned, so the text has to begin there.
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x < box.left() + 200; ++x)
                if (image.pixel(x, y) != background) return y;
        return -1;
    }
};

TEST_F(ResultAreaFitTest, TheFirstResultTakesTheHeadingsPlace) {
    makeView(false, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
    ASSERT_EQ(area().currentFace(), Face::heading);
    const QString heading = area().heading()->text();
    const int headingTop = firstInkRow();
    // The translation is made to read exactly like the heading. With the same letters on both
    // faces, a different first row can only come from placement or font, not from taller or
    // shorter glyphs.
    outcome = TranslationOperation::Outcome::translated(heading);
    paste("Translation");
    ASSERT_EQ(area().currentFace(), Face::result);
    EXPECT_EQ(firstInkRow(), headingTop) << "the same words start on the same row";
}

TEST_F(ResultAreaFitTest, EveryFaceFitsTheWindowsDefaultSize) {
    struct Case {
        const char* name;
        TranslationPhase phase;
    };
    const Case cases[] = {
        {"failure", TranslationPhase::failure("Translation couldn’t be completed.")},
        {"needs preparation", TranslationPhase::needsPreparation()},
        {"checking", TranslationPhase::checkingPreparation()},
        {"not ready", TranslationPhase::preparationIncomplete()},
        {"preparation failed", TranslationPhase::preparationFailed()},
        {"preparation left to do by hand",
         TranslationPhase::preparationFailed(
             "No password prompt could be shown. Install apertium-eng-cat with your package manager.")},
        {"unsupported", TranslationPhase::unsupported()},
    };
    for (const bool quickPanel : {false, true}) {
        // The result area's room in a window of the default size.
        const QSize window = quickPanel ? ContentView::quickPanelSize : ContentView::mainWindowSize;
        // The Quick Panel's section has a fixed height, while the main window gives each section
        // half of its panel height.
        const int sectionHeight = quickPanel ? 150 : qRound(ContentView::panelHeight(window.height()) / 2);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(quickPanel ? "Quick Panel, " : "main window, ") + c.name);
            TranslationResult area({[] {}, [](const TranslationLanguage&) {}, [](bool) {}}, catalog);
            TranslationResult::Fields fields;
            fields.phase = c.phase;
            fields.isEmpty = false;
            fields.inputOrigin = TranslationInputOrigin::paste;
            fields.sourceLanguage = TranslationLanguage{"en"};
            fields.targetLanguage = TranslationLanguage{"ko"};
            fields.isQuickPanel = quickPanel;
            fields.notReadyCheck = NotReadyCheck{true, QDateTime(QDate(2026, 1, 31), QTime(9, 41))};
            area.setFields(fields);
            // The insets depend on the phase, so they are taken from the target section's own
            // functions. In the Quick Panel the face gets 150 - 40 - spacing - bottom padding
            // pixels of height.
            const int top = 24 + 16 + TargetTranslationSection::spacing(c.phase, false);
            const int bottom = TargetTranslationSection::bottomPadding(c.phase, false, false, false, false);
            area.resize(window.width() - 2 * 12 - 2 * 12, sectionHeight - top - bottom);
            area.show();
            drainEvents();
            QWidget* face = area.currentWidget();
            for (QWidget* part : face->findChildren<QWidget*>()) {
                // Direct children of the face are passed over; the widgets nested deeper are the
                // ones that must lie inside the area.
                if (!part->isVisible() || part->parentWidget() == face) continue;
                const QRect shown(part->mapTo(&area, QPoint(0, 0)), part->size());
                EXPECT_TRUE(area.rect().contains(shown))
                    << part->metaObject()->className() << " " << part->accessibleName().toStdString();
            }
            // A scroll area hides overflow from the check above, because its own frame still fits.
            // A scroll bar maximum of 0 shows that its content fits too.
            for (auto* scroll : area.findChildren<QAbstractScrollArea*>()) {
                if (scroll->isVisible()) {
                    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
                }
            }
        }
    }
}

} // namespace
} // namespace tolvane::test
