/*
 * Paints a key's action at the left edge and its keys at the right, in one shared text style. The
 * constructor fixes the height and the accessible name. sizeHint measures with the font that
 * paintEvent draws with, so a row at its hinted width holds both texts without overlap.
 */
#include "settings/blocks/SettingsKeyRow.h"

#include "window/ShortcutSpeech.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTextStyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tolvane {

namespace {

constexpr TolvaneTextStyle textStyle(2);
constexpr int horizontalInset = 16;
constexpr int verticalInset = 8;
constexpr int minimumGap = 16;

int textWidth(const QString& text) {
    // Rounded up to whole pixels: a text 80.2 px wide is given 81.
    return static_cast<int>(std::ceil(QFontMetricsF(textStyle.font()).horizontalAdvance(text)));
}

} // namespace

SettingsKeyRow::SettingsKeyRow(const QString& action, const QString& keys, const std::optional<QString>& spoken,
                               QWidget* parent)
    : QWidget(parent), m_action(action), m_keys(keys) {
    setAccessibleName(accessibleLabel(action, keys, spoken));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(textStyle.lineHeight()) + 2 * verticalInset);
}

QString SettingsKeyRow::accessibleLabel(const QString& action, const QString& keys,
                                        const std::optional<QString>& spoken) {
    // Tests whether a label was given, not whether it has text, so an empty one also replaces the
    // built label.
    if (spoken) return *spoken;
    return action + QStringLiteral(", ") + ShortcutSpeech::spokenLabel(keys);
}

QSize SettingsKeyRow::sizeHint() const {
    // An action of 100 px and keys of 50 px give 32 + 100 + 16 + 50 = 198 px.
    return QSize(2 * horizontalInset + textWidth(m_action) + minimumGap + textWidth(m_keys),
                 static_cast<int>(textStyle.lineHeight()) + 2 * verticalInset);
}

QSize SettingsKeyRow::minimumSizeHint() const {
    // paintEvent does not shorten either text, so the row must not be made narrower than both
    // need.
    return sizeHint();
}

void SettingsKeyRow::paintEvent(QPaintEvent*) {
    using Token = TolvanePalette::Token;
    QPainter painter(this);
    painter.setFont(textStyle.font());
    const QRect line = rect().adjusted(horizontalInset, verticalInset, -horizontalInset, -verticalInset);
    painter.setPen(TolvanePalette::color(Token::primaryText));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, m_action);
    painter.setPen(TolvanePalette::color(Token::secondaryText));
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, m_keys);
}

} // namespace tolvane
