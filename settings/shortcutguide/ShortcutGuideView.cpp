/*
 * Lays out and paints the guide's card for one stage, which is fixed at construction. Labels and
 * buttons are child widgets, while ShortcutGuideStep paints each step itself. A step's geometry
 * runs from top to bottom: textRect() measures the text, sketchRect() hangs below it, and both
 * sizeHint() and paintEvent() use these, so the space asked for matches what is drawn. Button
 * clicks, and Return through them, run the Actions passed in. Colours in the painting code are
 * looked up on each paint, so an appearance change needs only a repaint.
 */
#include "settings/shortcutguide/ShortcutGuideView.h"

#include "settings/shortcutguide/ShortcutGuideTexts.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneLabel.h"
#include "window/design/TolvaneTextStyle.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

using Token = TolvanePalette::Token;

namespace {

// The badge's diameter is also the least height of a step, and with the gap after it puts the
// step's text at x = 26.
constexpr qreal kBadge = 18;
constexpr qreal kBadgeToText = 8;
constexpr qreal kTextToSketch = 6;
constexpr TolvaneTextStyle kStepStyle(12);
constexpr TolvaneTextStyle kSketchStyle(3);

QFont badgeFont() {
    QFont font = TolvaneTextStyle(3).font();
    font.setWeight(QFont::DemiBold);
    return font;
}

// Comes to the line height plus 16: a 14 px line gives 30. paintSketch() takes 5 off at the top
// and bottom again, so these paddings must agree with the ones there.
qreal sketchHeight() {
    // "none"-style box: 3 px above and below its text, inside a row padded 5 px top and bottom.
    return 5 + 3 + kSketchStyle.lineHeight() + 3 + 5;
}

// Plain text keeps characters such as "<" in a text from being read as markup. The fixed width,
// 340 - 2 × 20.5 = 299, settles where the lines wrap and so how tall the label gets.
TolvaneLabel* wrappingLabel(int style, Token colour, const QString& text, QWidget* parent) {
    auto* label = new TolvaneLabel(style, colour, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    label->setFixedWidth(static_cast<int>(ShortcutGuideView::cardWidth - 2 * ShortcutGuideView::inset));
    return label;
}

} // namespace

ShortcutGuideStep::ShortcutGuideStep(int index, QString text, std::optional<QString> sketchedCommand,
                                     int width, QWidget* parent)
    : QWidget(parent), m_index(index), m_text(std::move(text)), m_sketchedCommand(std::move(sketchedCommand)),
      m_width(width) {
    // Painted text is invisible to a screen reader, so the name has to carry all of it. Index 1 is
    // spoken as "Step 2, …".
    setAccessibleName(
        QStringLiteral("Step %1, %2").arg(index + 1).arg(ShortcutGuideTexts::spokenStep(m_text)));
    // Fixed both ways, so the layout neither stretches nor squeezes the step away from sizeHint().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&CurrentAppearance::instance(), &CurrentAppearance::changed, this, qOverload<>(&QWidget::update));
}

// In a step 299 wide the text gets 299 - 18 - 8 = 273. It is measured in its painted form, the
// same string paintEvent() draws; measuring another form could wrap differently and give the wrong
// height.
QRectF ShortcutGuideStep::textRect() const {
    const qreal width = m_width - kBadge - kBadgeToText;
    const qreal height = kStepStyle.measuredHeight(ShortcutGuideTexts::paintedStep(m_text), width);
    return QRectF(kBadge + kBadgeToText, 0, width, height);
}

// The null rectangle stands for "no sketch", and sizeHint() tests for it. With text 32 high the
// sketch starts at 38.
QRectF ShortcutGuideStep::sketchRect() const {
    if (!m_sketchedCommand) return {};
    const QRectF text = textRect();
    return QRectF(text.left(), text.bottom() + kTextToSketch, text.width(), sketchHeight());
}

// Rounded up so that no fraction of a pixel is cut off, and never lower than the badge: a bottom
// edge at 15.2 gives 18, one at 32.4 gives 33.
QSize ShortcutGuideStep::sizeHint() const {
    const QRectF sketch = sketchRect();
    const qreal bottom = sketch.isNull() ? textRect().bottom() : sketch.bottom();
    return QSize(m_width, static_cast<int>(std::ceil(std::max(bottom, kBadge))));
}

void ShortcutGuideStep::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF badge(0, 0, kBadge, kBadge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(TolvanePalette::color(Token::panel));
    painter.drawEllipse(badge);
    painter.setFont(badgeFont());
    painter.setPen(TolvanePalette::color(Token::secondaryText));
    painter.drawText(badge, Qt::AlignCenter, QString::number(m_index + 1));

    QTextDocument document;
    kStepStyle.apply(document);
    document.setPlainText(ShortcutGuideTexts::paintedStep(m_text));
    document.setTextWidth(textRect().width());
    // The document draws from its own origin, so the painter is moved to the text. Restoring it
    // matters because sketchRect() is in the widget's coordinates.
    painter.save();
    painter.translate(textRect().topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    // The document layout takes its text colour from this palette, not from the pen set on the
    // painter.
    context.palette.setColor(QPalette::Text, TolvanePalette::color(Token::primaryText));
    document.documentLayout()->draw(&painter, context);
    painter.restore();

    if (m_sketchedCommand) paintSketch(painter, sketchRect());
}

void ShortcutGuideStep::paintSketch(QPainter& painter, const QRectF& bounds) const {
    QPainterPath row;
    row.addRoundedRect(bounds, 6, 6);
    painter.fillPath(row, TolvanePalette::color(Token::panel));
    painter.setPen(QPen(TolvanePalette::color(Token::borderSubtle), 1));
    painter.setBrush(Qt::NoBrush);
    // A 1 px line is centred on its path, so moving the path in by half a pixel keeps the line
    // inside the bounds. The radius shrinks by the same half, from 6 to 5.5.
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 5.5, 5.5);

    painter.setFont(kSketchStyle.font());
    const QFontMetricsF metrics(kSketchStyle.font());
    const QString shortcut = ShortcutGuideTexts::suggestedShortcut;
    // The shortcut's box is sized first and the name gets what is left. With bounds from 26 to 299
    // and a shortcut 66 wide, the box is 80 wide and starts at 214; the name runs from 35 to 210,
    // 4 short of the box.
    const qreal boxWidth = std::ceil(metrics.horizontalAdvance(shortcut)) + 14;
    const QRectF box(bounds.right() - 5 - boxWidth, bounds.top() + 5, boxWidth, bounds.height() - 10);
    const QRectF name(bounds.left() + 9, bounds.top() + 5, box.left() - bounds.left() - 9 - 4, box.height());

    painter.setPen(TolvanePalette::color(Token::primaryText));
    // A command too long for its space loses its middle, so its start and its end stay readable.
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(*m_sketchedCommand, Qt::ElideMiddle, name.width()));
    painter.setPen(TolvanePalette::color(Token::secondaryText));
    painter.drawText(box, Qt::AlignCenter, shortcut);
    QPen dashed(TolvanePalette::color(Token::controlAccent), 1);
    // Dash lengths count in pen widths; at width 1 that is 3 px drawn and 2 px left out.
    dashed.setDashPattern({3, 2});
    painter.setPen(dashed);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
}

ShortcutGuideView::ShortcutGuideView(ShortcutGuideStage stage, DesktopKeyboardSettings::Desktop desktop,
                                     const QString& command, Actions actions, const QString& notice,
                                     QWidget* parent)
    : QWidget(parent), m_stage(stage) {
    const int columnWidth = static_cast<int>(cardWidth - 2 * inset);
    setFixedWidth(cardWidth);

    auto* title = new TolvaneLabel(1, Token::primaryText, this);
    m_title = title;
    title->setText(ShortcutGuideTexts::title);
    title->setAccessibleName(ShortcutGuideTexts::title);
    // Focused by the guide when the card shows, never reached by Tab.
    title->setFocusPolicy(Qt::ClickFocus);
    auto* introduction = wrappingLabel(
        12, Token::primaryText,
        ShortcutGuideTexts::introduction(desktop, stage == ShortcutGuideStage::besideSystemSettings), this);

    auto* steps = new QVBoxLayout;
    steps->setSpacing(8);
    for (int index = 0; index < 3; ++index) {
        // The second step is where the command goes, so its sketch shows the row that gets it.
        steps->addWidget(new ShortcutGuideStep(index, ShortcutGuideTexts::step(index, command),
                                               index == 1 ? std::optional(command) : std::nullopt,
                                               columnWidth, this));
    }

    auto* notes = new QVBoxLayout;
    notes->setSpacing(6);
    for (int index = 0; index < 2; ++index)
        notes->addWidget(
            wrappingLabel(3, Token::secondaryText, ShortcutGuideTexts::note(index, desktop), this));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    // The order of calls matters: defaultButton() returns the last button added, so the primary
    // one must come last. An empty action leaves a button that does nothing.
    const auto addButton = [&](const QString& label, bool isPrimary, std::function<void()> action) {
        auto* button = new TolvaneActionButton(label, isPrimary, this);
        connect(button, &QAbstractButton::clicked, this, [action = std::move(action)] {
            if (action) action();
        });
        buttons->addWidget(button);
        m_buttons.append(button);
    };
    if (stage == ShortcutGuideStage::ready) {
        addButton(QStringLiteral("Not Now"), false, actions.notNow);
        addButton(QStringLiteral("Open Keyboard Settings"), true, actions.openShortcutSettings);
    } else {
        addButton(QStringLiteral("Done"), true, actions.done);
    }

    auto* column = new QVBoxLayout(this);
    const int margin = static_cast<int>(std::round(inset));
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(12);
    column->addWidget(title);
    column->addWidget(introduction);
    column->addLayout(steps);
    column->addLayout(notes);
    // Without a notice m_notice stays null, so callers of notice() have to expect that.
    if (!notice.isEmpty()) {
        m_notice = wrappingLabel(3, Token::errorText, notice, this);
        column->addWidget(m_notice);
    }
    column->addLayout(buttons);
    connect(&CurrentAppearance::instance(), &CurrentAppearance::changed, this, qOverload<>(&QWidget::update));
}

void ShortcutGuideView::focusTitle() {
    m_title->setFocus(Qt::OtherFocusReason);
}

void ShortcutGuideView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(card, TolvanePalette::color(Token::window));
    painter.setPen(QPen(TolvanePalette::color(Token::guideBorder), 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), radius - 0.25, radius - 0.25);
}

void ShortcutGuideView::keyPressEvent(QKeyEvent* event) {
    // Return presses the focused button, else the card's default one.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // With the focus on the title the cast gives null and the default button is clicked: at
        // ready, "Open Keyboard Settings". With the focus on "Not Now", that one is clicked.
        auto* focused = qobject_cast<TolvaneActionButton*>(focusWidget());
        (focused && m_buttons.contains(focused) ? focused : defaultButton())->click();
        return;
    }
    // The base class leaves other keys unaccepted, so Escape travels on to the panel, which
    // dismisses the card.
    QWidget::keyPressEvent(event);
}

} // namespace tolvane
