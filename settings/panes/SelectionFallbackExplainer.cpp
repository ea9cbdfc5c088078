/*
 * Lays out the explainer sheet: a heading, the paragraphs and two buttons that run the callbacks
 * given to the constructor. The sheet never closes itself; that is left to whoever presented it.
 * Keys are turned into button clicks, so keyboard and pointer take the same path.
 */
#include "settings/panes/SelectionFallbackExplainer.h"

#include "settings/blocks/AccessibleHeading.h"
#include "settings/blocks/SheetSurface.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneLabel.h"
#include "window/design/TolvanePalette.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

const QStringList SelectionFallbackExplainer::paragraphs{
    QStringLiteral("Your display lets apps press keys through its XTEST extension, which could let an app do "
                   "anything you can do with the keyboard. Tolvane only presses Ctrl+C when you press the "
                   "shortcut, and Ctrl+V when you choose to replace, in the app you're using. It doesn't watch "
                   "your typing or read your screen, and it doesn't control apps in any other way."),
    QStringLiteral("Tolvane starts using it as soon as your display offers it. Until then, the shortcut uses "
                   "your clipboard."),
};

// Both callbacks must be callable: an empty `std::function` throws when its button is clicked.
SelectionFallbackExplainer::SelectionFallbackExplainer(std::function<void()> turnOn, std::function<void()> notNow,
                                                       QWidget* parent)
    : QWidget(parent) {
    using Token = TolvanePalette::Token;
    // With the width fixed, the wrapped paragraphs alone decide the height.
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);

    auto* title = new TolvaneLabel(1, Token::primaryText, this);
    title->setText(QStringLiteral("Use the selected text with the shortcut"));
    markAsHeading(*title);
    column->addWidget(title);
    for (const QString& paragraph : paragraphs) {
        auto* text = new TolvaneLabel(12, Token::bodyText, this);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setText(paragraph);
        column->addWidget(text);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    m_notNow = new TolvaneActionButton(QStringLiteral("Not Now"), false, this);
    m_turnOn = new TolvaneActionButton(QStringLiteral("Turn On"), true, this);
    connect(m_notNow, &QAbstractButton::clicked, this, std::move(notNow));
    connect(m_turnOn, &QAbstractButton::clicked, this, std::move(turnOn));
    buttons->addWidget(m_notNow);
    buttons->addWidget(m_turnOn);
    column->addLayout(buttons);
    // Focus given to the sheet as a whole lands on Turn On, so the presenter needn't know its
    // buttons.
    setFocusProxy(m_turnOn);
}

void SelectionFallbackExplainer::keyPressEvent(QKeyEvent* event) {
    // Escape is the cancel key and Return the default key, wherever focus is in the sheet.
    if (event->key() == Qt::Key_Escape) {
        m_notNow->click();
        return;
    }
    // Return presses Not Now if that button has the focus, and Turn On in every other case.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        (focusWidget() == m_notNow ? m_notNow : m_turnOn)->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Paints only the plate; the dimming and the shadow around it come from the scrim behind the
// sheet.
void SelectionFallbackExplainer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    SheetSurface::paintPlate(painter, QRectF(rect()));
}

} // namespace tolvane
