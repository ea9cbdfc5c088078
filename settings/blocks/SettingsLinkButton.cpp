#include "settings/blocks/SettingsLinkButton.h"

#include "window/design/AccessibleState.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTextStyle.h"

#include <QDesktopServices>
#include <QFontMetricsF>
#include <QPainter>
#include <QUrl>

#include <cmath>

namespace tolvane {

namespace {
constexpr TolvaneTextStyle linkStyle(3);
constexpr int ringRoom = 2;
} // namespace

SettingsLinkButton::SettingsLinkButton(const QString& title, QWidget* parent) : QAbstractButton(parent) {
    setText(title);
    setAccessibleName(title);
    AccessibleState::declare(*this, AccessibleState::Kind::link);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SettingsLinkButton::sizeHint() const {
    const qreal width = QFontMetricsF(linkStyle.font()).horizontalAdvance(text());
    return QSize(static_cast<int>(std::ceil(width)) + 2 * ringRoom,
                 static_cast<int>(linkStyle.lineHeight()) + 2 * ringRoom);
}

void SettingsLinkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font = linkStyle.font();
    font.setUnderline(underMouse());
    painter.setFont(font);
    if (isDown()) painter.setOpacity(0.85);
    painter.setPen(TolvanePalette::color(TolvanePalette::Token::link));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
    if (TolvaneFocusRing::isShown(*this)) TolvaneFocusRing::paint(painter, QRectF(rect()), 3);
}

AboutLink::AboutLink(const QString& title, const QString& address, QWidget* parent)
    : SettingsLinkButton(title, parent) {
    setToolTip(address);
    connect(this, &QAbstractButton::clicked, this,
            [address] { QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + address)); });
}

} // namespace tolvane
