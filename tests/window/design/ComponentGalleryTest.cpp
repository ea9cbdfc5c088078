// Draws every component of the design system in the light and the dark appearance and writes the
// pictures to the test output folder (build/test-output/window-*.png), for a person to look at.

#include "window/design/ActionIconButton.h"
#include "window/design/CopyConfirmation.h"
#include "window/ResultTextView.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneMark.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTextStyle.h"
#include "window/design/TolvaneTooltip.h"
#include "window/design/TranslationSkeleton.h"
#include "window/TranslationSourceEditor.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QEnterEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace tolvane;
using Token = TolvanePalette::Token;

namespace {

// A window-coloured sheet with captioned rows; components are placed on it by hand.
class Sheet : public QWidget {
public:
    // Only the width is fixed here; the height grows with each row added.
    explicit Sheet(int width) { setFixedWidth(width); }

    // Places `widgets` side by side under `caption` and returns the row's top.
    void row(const QString& caption, const QList<QWidget*>& widgets, int gap = 16) {
        // The caption is stored with the y where its row starts and is drawn later by paintEvent.
        // For the first row that is 16; its widgets start at 36, and with a 60-pixel widget the
        // next row starts at 112.
        m_captions.append({caption, m_bottom});
        int x = margin;
        int height = 0;
        for (QWidget* widget : widgets) {
            // The sheet takes ownership, so builders can create widgets with new and never delete
            // them.
            widget->setParent(this);
            // 640 by 480 is the size Qt gives a parentless widget that nobody resized, so it
            // counts as "no size chosen" and the size hint is used. A widget resized by the
            // builder, say to 440 by 60, keeps its size.
            const QSize size = widget->size().isEmpty() || widget->size() == QSize(640, 480)
                                   ? widget->sizeHint()
                                   : widget->size();
            widget->setGeometry(x, m_bottom + captionHeight, size.width(), size.height());
            x += size.width() + gap;
            // The tallest widget sets the row's height; the others are aligned at the top.
            height = std::max(height, size.height());
        }
        m_bottom += captionHeight + height + margin;
        setFixedHeight(m_bottom);
    }

    // Draws a floating window (tooltip, toast) as a row: it is not a child of the sheet.
    void floating(const QString& caption, QWidget* window) {
        m_captions.append({caption, m_bottom});
        // Only the pointer is kept, and picture() uses it later, so the window has to live until
        // then. The callers see to that by making the sheet its parent.
        m_floating.append({window, QPoint(margin, m_bottom + captionHeight)});
        m_bottom += captionHeight + window->sizeHint().height() + margin;
        setFixedHeight(m_bottom);
    }

    // grab() covers the sheet and its child widgets but leaves out children that are windows of
    // their own, so those are painted onto the image afterwards.
    QImage picture() {
        QImage image = grab().toImage();
        QPainter painter(&image);
        for (const auto& [window, position] : m_floating) {
            // The same size hint reserved the room in floating(), so the window fills exactly the
            // space kept for it.
            window->resize(window->sizeHint());
            // DrawChildren without DrawWindowBackground keeps Qt from filling the window's
            // rectangle first, so the sheet shows through wherever the component itself paints
            // nothing.
            window->render(&painter, position, QRegion(), QWidget::DrawChildren);
        }
        return image;
    }

protected:
    // Runs before the child widgets paint, so the background never covers them.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), TolvanePalette::color(Token::window));
        QFont font = TolvaneTextStyle(3).font();
        painter.setFont(font);
        painter.setPen(TolvanePalette::color(Token::placeholderText));
        // The point given to drawText is the text's baseline: 13 pixels below the row's top keeps
        // the caption inside its 20-pixel strip.
        for (const auto& [caption, top] : m_captions)
            painter.drawText(QPointF(margin, top + 13), caption);
    }

private:
    // Serves as the left edge, the space above the first row and the space below each row. Nothing
    // is placed in the top 16 pixels, which is why save() can read the background colour at (2,
    // 2).
    static constexpr int margin = 16;
    static constexpr int captionHeight = 20;
    // The y where the next row starts, and after each addition also the sheet's height.
    int m_bottom = margin;
    QList<std::pair<QString, int>> m_captions;
    // Windows to paint, each with its top left corner on the sheet; not owned through this list.
    QList<std::pair<QWidget*, QPoint>> m_floating;
};

// Delivers the enter event directly, so the hover look does not depend on where the real pointer
// is. sendEvent returns only after the widget has handled it, so the event can live on the stack.
void hover(QWidget* widget) {
    QEnterEvent enter(QPointF(12, 12), QPointF(12, 12), QPointF(12, 12));
    QCoreApplication::sendEvent(widget, &enter);
}

class GalleryTest : public ::testing::TestWithParam<Appearance> {
protected:
    // The appearance is shared by the whole process. Without this reset, a dark run would leak
    // into whichever test comes next, and TearDown runs after a failed test too.
    void TearDown() override { CurrentAppearance::instance().set(Appearance::light); }

    // Part of the file name, so the light and dark runs do not overwrite each other's pictures.
    QString suffix() const {
        return GetParam() == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
    }

    // Builds a sheet, draws it and writes it as one picture. The assertion on writing the file
    // leaves only this function, and the colour check after it is then skipped.
    void save(const QString& name, int width, const std::function<void(Sheet&)>& build) {
        // Set before the builder runs, so the components are created in the appearance they are
        // drawn in.
        CurrentAppearance::instance().set(GetParam());
        Sheet sheet(width);
        // Children are added before show(), because Qt shows existing children along with their
        // parent but leaves later ones hidden.
        build(sheet);
        sheet.show();
        // Lets pending layout and paint events run before the picture is taken.
        test::drainEvents();
        const QImage picture = sheet.picture();
        const QString path =
            QDir(test::outputDirectory()).filePath(QStringLiteral("window-%1-%2.png").arg(name, suffix()));
        ASSERT_TRUE(picture.save(path)) << path.toStdString();
        // The sheet's background is the appearance's window colour.
        EXPECT_EQ(picture.pixelColor(2, 2), TolvanePalette::color(Token::window, GetParam()));
    }

    // Shared by the components of one test. It belongs to the fixture, while the sheet is local to
    // save(), so it outlives every widget that was given it.
    ManualClock clock;
};

TEST_P(GalleryTest, ActionButtons) {
    save(QStringLiteral("action-buttons"), 420, [](Sheet& sheet) {
        for (bool primary : {true, false}) {
            auto* normal = new TolvaneActionButton(QStringLiteral("Replace"), primary);
            auto* pressed = new TolvaneActionButton(QStringLiteral("Replace"), primary);
            // Puts the button in its pressed look without a mouse event, and it stays that way for
            // the picture.
            pressed->setDown(true);
            auto* disabled = new TolvaneActionButton(QStringLiteral("Replace"), primary);
            disabled->setEnabled(false);
            sheet.row(primary ? QStringLiteral("primary: normal, pressed, disabled")
                              : QStringLiteral("secondary: normal, pressed, disabled"),
                      {normal, pressed, disabled});
        }
    });
}

TEST_P(GalleryTest, IconButtons) {
    save(QStringLiteral("icon-buttons"), 420, [this](Sheet& sheet) {
        auto* copy = new ActionIconButton(QStringLiteral("document.on.document"), QStringLiteral("Copy"),
                                          nullptr, clock);
        auto* hovered =
            new ActionIconButton(QStringLiteral("bookmark"), QStringLiteral("Save"), nullptr, clock);
        auto* checked = new ActionIconButton(QStringLiteral("document.on.document"), QStringLiteral("Copy"),
                                             nullptr, clock);
        checked->setCopyConfirmed(true);
        auto* disabled = new ActionIconButton(QStringLiteral("bookmark.fill"),
                                              QStringLiteral("Remove from saved"), nullptr, clock);
        disabled->setEnabled(false);
        sheet.row(QStringLiteral("copy, save hovered, copy checked, saved disabled"),
                  {copy, hovered, checked, disabled});
        // Sent while the sheet is still hidden, so the hover look has to last until save() shows
        // and draws it.
        hover(hovered);

        auto* gear =
            new HoverIconButton(QStringLiteral("gearshape"), QStringLiteral("Settings"), nullptr, clock);
        auto* star =
            new HoverIconButton(QStringLiteral("star.fill"), QStringLiteral("Unfavorite"), nullptr, clock);
        star->setForeground(Token::accent);
        star->setBaseBackground(true);
        auto* sidebar = new HoverIconButton(QStringLiteral("sidebar.left"), QStringLiteral("Hide Sidebar"),
                                            nullptr, clock);
        sidebar->setForeground(Token::primaryText);
        // A name meant to match no icon, so the picture also records how a button looks without
        // one.
        auto* unknown =
            new HoverIconButton(QStringLiteral("no.such.symbol"), QStringLiteral("Unknown"), nullptr, clock);
        sheet.row(QStringLiteral("gear, favourite star on its base, sidebar, unknown icon"),
                  {gear, star, sidebar, unknown});

        QList<QWidget*> symbols;
        for (const char* name : {"star", "bookmark", "checkmark", "checkmark.circle.fill",
                                 "arrow.up.arrow.down", "chevron.down", "chevron.up", "trash", "clock",
                                 "exclamationmark.circle", "exclamationmark.circle.fill", "return"})
            symbols.append(new HoverIconButton(QString::fromLatin1(name), QString(), nullptr, clock));
        // Rows never wrap, so the gap is tightened: twelve icons need 44 pixels of gaps at 4 each,
        // against 176 at the default 16.
        sheet.row(QStringLiteral("the other icons"), symbols, 4);
    });
}

TEST_P(GalleryTest, Tooltips) {
    save(QStringLiteral("tooltip"), 320, [](Sheet& sheet) {
        // The tooltip goes through floating() because it is a window; having the sheet as parent
        // gets it deleted along with the sheet.
        sheet.floating(QStringLiteral("with key caps"),
                       new TolvaneTooltip(
                           QStringLiteral("Save"),
                           {QStringLiteral("Ctrl"), QStringLiteral("Shift"), QStringLiteral("H")}, &sheet));
        sheet.floating(QStringLiteral("without"),
                       new TolvaneTooltip(QStringLiteral("Swap languages"), {}, &sheet));
    });
}

TEST_P(GalleryTest, CopyConfirmationToast) {
    save(QStringLiteral("toast"), 320, [](Sheet& sheet) {
        auto* toast = new CopyConfirmationToast(QStringLiteral("Translation copied"));
        // Passing its own flags keeps the toast a window. The one-argument setParent would turn it
        // into an ordinary child, which grab() would then draw a second time in the sheet's
        // corner.
        toast->setParent(&sheet, toast->windowFlags());
        sheet.floating(QStringLiteral("copy confirmation"), toast);
    });
}

TEST_P(GalleryTest, Skeletons) {
    save(QStringLiteral("skeleton"), 520, [this](Sheet& sheet) {
        auto* one = new TranslationSkeleton(QStringLiteral("Good morning"), nullptr, clock);
        // Both skeletons get the same 440 by 26 pixels, so any difference between them comes from
        // the source text alone.
        one->resize(440, 26);
        sheet.row(QStringLiteral("short source: one bar"), {one});
        auto* two = new TranslationSkeleton(QStringLiteral("Good morning.\nHow are you?"), nullptr, clock);
        two->resize(440, 26);
        sheet.row(QStringLiteral("long source: two bars"), {two});
    });
}

TEST_P(GalleryTest, Results) {
    save(QStringLiteral("results"), 520, [this](Sheet& sheet) {
        auto* shortResult = new ResultTextView(nullptr, clock);
        shortResult->resize(440, 60);
        // With both flags false the text is a finished result. The rows below set the first flag
        // for pending, and the second as well while translating.
        shortResult->render(QStringLiteral("Buenos días, ¿cómo estás?"), false, false);
        sheet.row(QStringLiteral("short result (style 6)"), {shortResult});

        auto* longResult = new ResultTextView(nullptr, clock);
        longResult->resize(440, 140);
        longResult->render(
            QStringLiteral("La traducción se hace por completo en el dispositivo, con los pares de "
                           "idiomas de Apertium que instala la distribución. Ningún texto sale del "
                           "equipo y el resultado llega en un instante."),
            false, false);
        sheet.row(QStringLiteral("long result (style 7)"), {longResult});

        auto* pending = new ResultTextView(nullptr, clock);
        pending->resize(440, 60);
        pending->render(QStringLiteral("Buenos días"), true, true);
        sheet.row(QStringLiteral("pending, translating"), {pending});

        auto* emptyPending = new ResultTextView(nullptr, clock);
        emptyPending->resize(440, 34);
        // Pending with no earlier text to show, the case where the view has nothing to draw from
        // the result itself.
        emptyPending->render(QString(), true, false);
        sheet.row(QStringLiteral("pending without text"), {emptyPending});

        auto* editor = new TranslationSourceEditor;
        editor->resize(440, 50);
        // Latin, Japanese and Korean together, so the picture shows how the fonts for all three
        // sit in one editor.
        editor->setText(QStringLiteral("Good morning, how are you?\n日本語と한국어"));
        sheet.row(QStringLiteral("source editor"), {editor});
    });
}

TEST_P(GalleryTest, Mark) {
    save(QStringLiteral("mark"), 420, [](Sheet& sheet) {
        QList<QWidget*> marks;
        // An empty optional is the mark at rest. The other values freeze the settling at a fixed
        // moment, so the picture does not depend on timing.
        for (std::optional<double> elapsed : {std::optional<double>(), std::optional<double>(0.05),
                                              std::optional<double>(0.2), std::optional<double>(0.4)}) {
            auto* mark = new TolvaneMark;
            mark->resize(76, 79);
            mark->setSettleElapsed(elapsed);
            marks.append(mark);
        }
        auto* accent = new TolvaneMark;
        accent->resize(38, 40);
        accent->setColor(Token::accent);
        marks.append(accent);
        sheet.row(QStringLiteral("at rest, settling at 0.05, 0.2 and 0.4 s, small in accent"), marks);
    });
}

// Runs each gallery test once per appearance. The names must be unique and made of letters, digits
// or underscores; a run is then called, for example, Appearances/GalleryTest.Mark/Dark.
INSTANTIATE_TEST_SUITE_P(Appearances, GalleryTest, ::testing::Values(Appearance::light, Appearance::dark),
                         [](const auto& info) { return info.param == Appearance::dark ? "Dark" : "Light"; });

} // namespace
