/*
 * Checks the arithmetic that sets a label column and its controls side by side, or stacks the
 * controls under the label once fewer than 160 px would be left for it. The first tests feed fake
 * children, plain measuring functions, to the static frames call, so the expected numbers can be
 * worked out by hand. The last test builds real widgets and checks that the layout places them by
 * the same rule.
 */
#include "settings/blocks/SettingsRowLayout.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tolvane;
using Child = SettingsRowLayout::Child;

namespace {

// A label column whose text wraps: 16 px lines, as many as 1200 px of text need at the width.
Child wrappingLabel(qreal idealWidth) {
    // Without a width it reports one 16 px line at the ideal width; with one it keeps that width
    // and grows in height. At 364 px, 1200 / 364 is 3.3, rounded up to 4 lines, so 64 px.
    return Child{[idealWidth](std::optional<qreal> width) {
        if (!width) return QSizeF(idealWidth, 16);
        return QSizeF(*width, 16 * std::ceil(1200 / *width));
    }};
}

Child fixedControls(QSizeF size) {
    return Child{[size](std::optional<qreal>) { return size; }};
}

struct FramesCase {
    const char* name;
    std::optional<qreal> width;
    qreal labelIdealWidth;
    QSizeF controls;
    QSizeF size;
    QRectF label;
    QRectF controlsFrame;
};

} // namespace

TEST(SettingsRowLayoutTest, PlacesLabelAndControlsByTheWidthLeftForTheLabel) {
    // The label's share is width - controls - 16: 276 - 100 - 16 leaves exactly 160, which still
    // counts as enough. In the last case 150 is under 160, so the row stacks but keeps the 266 px
    // it asked for, where the label needs 5 lines.
    const FramesCase cases[] = {
        // 364 px of label: four lines (64 px) beside 22 px controls, both centred in 64.
        {"side by side", 500, 300, {120, 22}, {500, 64}, {0, 0, 364, 64}, {380, 21, 120, 22}},
        // 144 px would be left: the label takes the whole width, the controls go 10 px under it.
        {"stacked", 300, 300, {140, 28}, {300, 64 + 10 + 28}, {0, 0, 300, 64}, {0, 74, 140, 28}},
        {"exactly 160 px for the label", 276, 300, {100, 30}, {276, 128}, {0, 0, 160, 128}, {176, 49, 100, 30}},
        {"controls taller than the label", 1316, 300, {100, 40}, {1316, 40}, {0, 12, 1200, 16}, {1216, 0, 100, 40}},
        // Without a width the row asks for the label's ideal width plus 16 plus the controls.
        {"ideal, wide label", std::nullopt, 200, {100, 20}, {316, 96}, {0, 0, 200, 96}, {216, 38, 100, 20}},
        {"ideal, narrow label", std::nullopt, 150, {100, 20}, {266, 80 + 10 + 20}, {0, 0, 266, 80}, {0, 90, 100, 20}},
    };
    for (const FramesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames = SettingsRowLayout::frames(c.width, {wrappingLabel(c.labelIdealWidth), fixedControls(c.controls)});
        ASSERT_TRUE(frames);
        EXPECT_EQ(frames->size, c.size);
        EXPECT_EQ(frames->label, c.label);
        EXPECT_EQ(frames->controls, c.controlsFrame);
    }
}

TEST(SettingsRowLayoutTest, AnUndefinedWidthStaysSideBySide) {
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    const auto frames = SettingsRowLayout::frames(nan, {wrappingLabel(300), fixedControls({100, 20})});
    ASSERT_TRUE(frames);
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(frames->label.width()));
    EXPECT_EQ(frames->controls.width(), 100);
}

TEST(SettingsRowLayoutTest, PlacesNothingUnlessThereAreExactlyTwoChildren) {
    EXPECT_FALSE(SettingsRowLayout::frames(500, {}));
    EXPECT_FALSE(SettingsRowLayout::frames(500, {wrappingLabel(300)}));
    EXPECT_FALSE(SettingsRowLayout::frames(500, {wrappingLabel(300), fixedControls({1, 1}), fixedControls({1, 1})}));

    QWidget host;
    auto* layout = new SettingsRowLayout(&host);
    layout->addWidget(new QLabel(QStringLiteral("alone"), &host));
    // A default QSize is the invalid size, -1 by -1, not 0 by 0.
    EXPECT_EQ(layout->sizeHint(), QSize());
    EXPECT_EQ(layout->heightForWidth(400), 0);
}

TEST(SettingsRowLayoutTest, PlacesRealWidgetsWhereTheFramesSay) {
    QWidget host;
    auto* layout = new SettingsRowLayout(&host);
    auto* label = new QLabel(QStringLiteral("A setting whose explanation is long enough to wrap at a narrow width"), &host);
    label->setWordWrap(true);
    auto* button = new QPushButton(QStringLiteral("Restore Default"), &host);
    layout->addWidget(label);
    layout->addWidget(button);
    const int controls = button->sizeHint().width();

    // The second width leaves the label 159 px, one short of the limit. The button's width depends
    // on style and font, so the expected arrangement is computed for both widths instead of being
    // assumed.
    for (int width : {600, controls + 16 + 159}) {
        SCOPED_TRACE(width);
        host.resize(width, layout->heightForWidth(width));
        layout->setGeometry(host.rect());
        const bool stacked = width - controls - 16 < 160;
        if (stacked) {
            EXPECT_EQ(button->x(), 0);
            EXPECT_EQ(button->y(), label->height() + 10);
            EXPECT_EQ(label->width(), width);
        } else {
            // QRect::right() is x + width - 1, so one is added to get the outer edge.
            EXPECT_EQ(button->geometry().right() + 1, width);
            EXPECT_EQ(label->width(), width - controls - 16);
        }
    }
}
