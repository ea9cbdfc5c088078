#include "window/design/TolvaneAlert.h"

#include "platform/gui/DesktopWindows.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneLabel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

TolvaneAlert::TolvaneAlert(const QString& message, const QString& informativeText, QWidget* parent)
    : QDialog(parent) {
    using Token = TolvanePalette::Token;
    setWindowTitle(QStringLiteral("Tolvane"));
    setModal(true);

    m_message = new TolvaneLabel(1, Token::primaryText, this);
    m_message->setText(message);
    m_message->setWordWrap(true);
    m_message->setFixedWidth(fixedWidth - 40);
    m_message->setTextFormat(Qt::PlainText);
    m_informative = new TolvaneLabel(3, Token::secondaryText, this);
    m_informative->setText(informativeText);
    m_informative->setWordWrap(true);
    m_informative->setFixedWidth(fixedWidth - 40);
    m_informative->setTextFormat(Qt::PlainText);
    m_informative->setVisible(!informativeText.isEmpty());
    m_ok = new TolvaneActionButton(QStringLiteral("OK"), true, this);
    connect(m_ok, &QAbstractButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(8);
    column->addWidget(m_message);
    column->addWidget(m_informative);
    column->addSpacing(8);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
    m_ok->setFocus();
    connect(&CurrentAppearance::instance(), &CurrentAppearance::changed, this, qOverload<>(&QWidget::update));
}

TolvaneAlert* TolvaneAlert::present(const QString& message, const QString& informativeText, QWidget* parent) {
    auto* alert = new TolvaneAlert(message, informativeText, parent);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->open();
    alert->raise();
    alert->activateWindow();
    // Opened from the tray, Tolvane is usually not in front: ask as a pager would, so that
    // focus-stealing prevention lets the window through.
    DesktopWindows::activate(static_cast<quint32>(alert->winId()));
    // Dismissed, it hands the keyboard back to the window it was opened over: a window manager
    // passes it on to a window of its own choosing, and never to the Quick Panel, a utility window.
    connect(alert, &QDialog::finished, alert,
            [opener = QPointer<QWidget>(parent ? parent->window() : nullptr)] {
                if (!opener || !opener->isVisible()) return;
                opener->activateWindow();
                DesktopWindows::activate(static_cast<quint32>(opener->winId()));
            });
    return alert;
}

QString TolvaneAlert::message() const {
    return m_message->text();
}

QString TolvaneAlert::informativeText() const {
    return m_informative->text();
}

void TolvaneAlert::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), TolvanePalette::color(TolvanePalette::Token::window));
}

void TolvaneAlert::keyPressEvent(QKeyEvent* event) {
    // The button is not a push button, so the dialog's own default-button handling misses it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_ok->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tolvane
