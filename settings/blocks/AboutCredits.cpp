#include "settings/blocks/AboutCredits.h"

#include "settings/blocks/AboutInformation.h"
#include "settings/blocks/SettingsLinkButton.h"
#include "window/design/SystemImage.h"
#include "window/design/TolvaneLabel.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTextStyle.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

constexpr TolvaneTextStyle creditStyle(3);

TolvaneLabel* creditText(const QString& text, QWidget* parent) {
    auto* label = new TolvaneLabel(3, TolvanePalette::Token::secondaryText, parent);
    label->setText(text);
    return label;
}

// "Supported with ♥ by", read out as one phrase.
class SupportedWithLove final : public QWidget {
public:
    explicit SupportedWithLove(QWidget* parent) : QWidget(parent) {
        setAccessibleName(QStringLiteral("Supported with love by"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        const QFontMetricsF metrics(creditStyle.font());
        const qreal width = metrics.horizontalAdvance(before) + heart + metrics.horizontalAdvance(after);
        return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(creditStyle.lineHeight()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(creditStyle.font());
        painter.setPen(TolvanePalette::color(TolvanePalette::Token::secondaryText));
        const QFontMetricsF metrics(creditStyle.font());
        QRectF line(rect());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, before);
        const qreal heartLeft = metrics.horizontalAdvance(before);
        const QRectF heartBox(heartLeft + 1, (height() - heart + 2) / 2.0, heart - 2, heart - 2);
        SystemImage::paint(painter, QStringLiteral("heart.fill"), heartBox,
                           TolvanePalette::color(TolvanePalette::Token::accent));
        line.setLeft(heartLeft + heart);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, after);
    }

private:
    static constexpr qreal heart = 12;
    const QString before = QStringLiteral("Supported with ");
    const QString after = QStringLiteral(" by ");
};

QHBoxLayout* creditLine(QVBoxLayout* column) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    column->addLayout(line);
    return line;
}

AboutLink* link(const AboutInformation::Link& information, QWidget* parent) {
    return new AboutLink(QString::fromUtf8(information.title), QString::fromUtf8(information.address), parent);
}

} // namespace

AboutCredits::AboutCredits(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->setAlignment(Qt::AlignHCenter);

    QHBoxLayout* madeBy = creditLine(column);
    madeBy->addWidget(creditText(QStringLiteral("Made by "), this));
    madeBy->addWidget(link(AboutInformation::author, this));
    madeBy->addWidget(creditText(QStringLiteral(" from "), this));
    madeBy->addWidget(link(AboutInformation::maker, this));
    column->setAlignment(madeBy, Qt::AlignHCenter);

    QHBoxLayout* supportedBy = creditLine(column);
    supportedBy->addWidget(new SupportedWithLove(this));
    supportedBy->addWidget(link(AboutInformation::sponsor, this));
    column->setAlignment(supportedBy, Qt::AlignHCenter);
}

} // namespace tolvane
