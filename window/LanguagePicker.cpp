/*
 * Draws a flat button that shows one side of a translation direction and opens a menu to change
 * it. The picker holds a copy of the direction, and a choice in the menu goes out through the
 * `directionChosen` callback without altering that copy, so the shown language changes only when
 * `setDirection` is called. Menu lines are computed from the catalog, the direction and the swap
 * flag each time the menu opens. The widget is larger than its label by `ringSpace` on each side,
 * and sizing, painting and menu placement all allow for that margin.
 */
#include "window/LanguagePicker.h"

#include "window/design/AccessibleState.h"

#include "core/BetaGuidance.h"
#include "core/TranslationLanguageCatalog.h"
#include "window/LanguageMenu.h"
#include "window/ShortcutSpeech.h"
#include "window/design/AccessibleState.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/SystemImage.h"
#include "window/design/StyledMenu.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTooltip.h"

#include "platform/MainThreadTask.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>

namespace tolvane {

namespace {

// Measuring in `sizeHint` and drawing in `paintEvent` both use this font; if they differed, the
// chevron would no longer fit the reserved width.
QFont labelFont() {
    QFont font = QGuiApplication::font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    return font;
}

constexpr int chevronSize = 10;
constexpr int pickerHeight = LanguagePicker::labelHeight;
constexpr int ringSpace = LanguagePicker::ringSpace;

QStringList keyCaps(LanguageMenuModel::Side side) {
    return {QStringLiteral("Ctrl"),
            side == LanguageMenuModel::Side::source ? QStringLiteral("1") : QStringLiteral("2")};
}

} // namespace

LanguagePicker::LanguagePicker(Side side, TranslationLanguageCatalog& catalog, QWidget* parent)
    : QAbstractButton(parent), m_side(side), m_catalog(catalog) {
    nameForScreenReaders();
    // A menu button. The bridge gives it the role of a plain push button, so the description says
    // what a press does before the shortcut.
    AccessibleState::declare(*this, AccessibleState::Kind::menu);
    setAccessibleDescription(QStringLiteral("Opens a menu, ") + ShortcutSpeech::spokenLabel(keyCaps(side)));
    // Tab reaches the picker but a click does not move the focus to it, so clicking leaves the
    // keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(pickerHeight + 2 * ringSpace);
    m_tooltip = new TolvaneTooltipAnchor(this);
    connect(this, &QAbstractButton::clicked, this, &LanguagePicker::openMenu);

    refreshCatalog();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) refreshCatalog();
    });
}

LanguagePicker::~LanguagePicker() {
    m_refresh.cancel();
}

// The task captures the catalog by reference and not the picker, so its body never touches the
// widget.
void LanguagePicker::refreshCatalog() {
    // A refresh not yet begun when the picker goes never begins: the catalog may be gone too.
    m_refresh =
        startTask([&catalog = m_catalog](CancellationToken) -> QCoro::Task<> { co_await catalog.refresh(); });
}

// The size hint depends on the language's name, so a new direction needs a new layout as well as a
// repaint.
void LanguagePicker::setDirection(const TranslationDirection& direction) {
    if (direction == m_direction) return;
    m_direction = direction;
    nameForScreenReaders();
    updateGeometry();
    update();
}

void LanguagePicker::nameForScreenReaders() {
    // The name carries the language shown, as the label does for sighted users.
    const QString name = language().englishName();
    AccessibleState::setName(*this, name.isEmpty() ? title() : title() + QStringLiteral(", ") + name);
}

QString LanguagePicker::title() const {
    return m_side == Side::source ? QStringLiteral("Source language") : QStringLiteral("Target language");
}

// The reference points into `m_direction`, so it shows the new language once `setDirection` has
// assigned one.
const TranslationLanguage& LanguagePicker::language() const {
    return m_side == Side::source ? m_direction.source : m_direction.target;
}

// Nothing is repainted, since the flag is read only when a menu model is built.
void LanguagePicker::setCanSwap(bool canSwap) {
    m_canSwap = canSwap;
}

LanguageMenuModel LanguagePicker::menuModel() const {
    return LanguageMenuModel::makeItems(m_catalog, m_direction, m_side, m_canSwap);
}

// `popup` returns at once, so the menu lives on the heap and deletes itself on closing. As a child
// of the picker it cannot outlive the `this` its callback captures.
void LanguagePicker::openMenu() {
    m_tooltip->hide();
    auto* menu = new StyledMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fillLanguageMenu(
        *menu, menuModel(), [this](const TranslationLanguage& language) { select(language); },
        [] { BetaGuidance::shared().show(GuidancePage::languages); });
    menu->popup(mapToGlobal(menuPosition(*this)));
}

void LanguagePicker::select(const TranslationLanguage& language) {
    if (directionChosen) directionChosen(LanguageMenuModel::choose(m_direction, m_side, language));
}

// The trailing spaces are the gap before the chevron, and count in both the size hint and the
// chevron's position.
QString LanguagePicker::label() const {
    return language().englishName() + QStringLiteral("     ");
}

QSize LanguagePicker::sizeHint() const {
    return {QFontMetrics(labelFont()).horizontalAdvance(label()) + chevronSize + 4 + 2 * ringSpace,
            pickerHeight + 2 * ringSpace};
}

QPoint LanguagePicker::menuPosition(const QWidget& anchor) {
    // The menu's top left corner sits 4 px left of the label and 4 px below it.
    return QPoint(ringSpace - 4, anchor.height() - ringSpace + 4);
}

// Converts a label position into widget geometry. A label wanting 120 px with 100 px allowed gets
// a frame 100 px wide plus `ringSpace` on both sides, starting `ringSpace` left of and above the
// label.
QRect LanguagePicker::frameFor(QPoint labelTopLeft, int maxLabelWidth) const {
    const int labelWidth = std::min(sizeHint().width() - 2 * ringSpace, maxLabelWidth);
    return QRect(labelTopLeft - QPoint(ringSpace, ringSpace),
                 QSize(labelWidth + 2 * ringSpace, pickerHeight + 2 * ringSpace));
}

void LanguagePicker::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TolvaneFocusRing::paintIfShown(painter, *this, 6);
    // The focus ring's room reaches over the text below, which repaints that strip with each key
    // on its first line: the label is drawn only where it lies.
    const QRect labelArea(ringSpace, ringSpace, width() - 2 * ringSpace, pickerHeight);
    if (!event->region().intersects(labelArea)) return;
    // From here the origin is the label's corner, so the ring, which uses widget coordinates, has
    // to be painted earlier.
    painter.translate(labelArea.topLeft());
    if (!isEnabled()) painter.setOpacity(0.5);
    const QColor ink = TolvanePalette::color(TolvanePalette::Token::primaryText);
    painter.setFont(labelFont());
    painter.setPen(ink);
    const QString text = label();
    painter.drawText(QRect(QPoint(), labelArea.size()), Qt::AlignLeft | Qt::AlignVCenter, text);
    const int x = QFontMetrics(labelFont()).horizontalAdvance(text);
    SystemImage::paint(painter, QStringLiteral("chevron.down"),
                       QRectF(x, (pickerHeight - chevronSize) / 2.0, chevronSize, chevronSize), ink);
}

void LanguagePicker::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    m_tooltip->update(title(), keyCaps(m_side), true);
}

void LanguagePicker::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    m_tooltip->update(title(), keyCaps(m_side), false);
}

} // namespace tolvane
