/*
 * Shows a newer release with its notes and lets the user open its page or put it off. `present`
 * creates the dialog, hooks up the caller's `finished` and brings the window to the front. From
 * there both buttons, Return and Escape end in `accept` or `reject`, and either one closes it. The
 * exception is a page that fails to open: the dialog then stays and shows the address. Colours
 * come from the current palette and are applied again when the appearance changes.
 */
#include "settings/UpdateAvailableDialog.h"

#include "platform/gui/DesktopWindows.h"
#include "window/design/SelectionColours.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneLabel.h"
#include "window/design/TolvaneTextStyle.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tolvane {

// Keeps its own copy of the release, because the page address is needed at a later click, when the
// caller's object may be gone.
UpdateAvailableDialog::UpdateAvailableDialog(const UpdateRelease& release, const QString& currentVersion,
                                             OpenURL openURL, QWidget* parent)
    : QDialog(parent), m_release(release), m_openURL(std::move(openURL)) {
    using Token = TolvanePalette::Token;
    setWindowTitle(QStringLiteral("Software Update"));
    constexpr int contentWidth = 400;

    auto* title = new TolvaneLabel(1, Token::primaryText, this);
    title->setText(QStringLiteral("A new version of Tolvane is available"));
    auto* detail = new TolvaneLabel(3, Token::secondaryText, this);
    // Keeps the label from reading anything in a version string as rich text.
    detail->setTextFormat(Qt::PlainText);
    detail->setWordWrap(true);
    detail->setFixedWidth(contentWidth);
    // Both values go into one `arg` call, so a "%2" inside the first is not taken for a
    // placeholder.
    detail->setText(
        QStringLiteral("Tolvane %1 is available; you have %2. Its release page tells how to install it.")
            .arg(release.version, currentVersion));

    m_notes = new QPlainTextEdit(this);
    m_notes->setReadOnly(true);
    m_notes->setTabChangesFocus(true);
    m_notes->setPlainText(release.notes);
    m_notes->setFont(TolvaneTextStyle(3).font());
    m_notes->setFixedSize(contentWidth, 160);
    m_notes->setFrameShape(QFrame::NoFrame);
    m_notes->setAccessibleName(QStringLiteral("Release notes"));
    // A hidden widget takes no room in the layout, so a release without notes leaves no empty box.
    m_notes->setVisible(!release.notes.isEmpty());
    // Starts from the palette the notes already have and replaces only the colours named here. The
    // closing `update()` repaints the dialog too, since `paintEvent` draws its background from the
    // same palette.
    const auto paintNotes = [this] {
        QPalette palette = m_notes->palette();
        palette.setColor(QPalette::Base, TolvanePalette::color(TolvanePalette::Token::panel));
        palette.setColor(QPalette::Text, TolvanePalette::color(TolvanePalette::Token::primaryText));
        applySelectionColours(palette);
        m_notes->setPalette(palette);
        update();
    };
    // The signal reports only later changes, so the first colours are set by hand. With `this` as
    // context, the connection ends with the dialog.
    paintNotes();
    connect(&CurrentAppearance::instance(), &CurrentAppearance::changed, this, paintNotes);

    m_failure = new TolvaneLabel(3, Token::errorText, this);
    m_failure->setWordWrap(true);
    m_failure->setFixedWidth(contentWidth);
    m_failure->setText(
        QStringLiteral("Could not open the release page. Its address is %1").arg(release.page.toString()));
    m_failure->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Takes no space until `openReleasePage` fails and shows it.
    m_failure->hide();

    m_later = new TolvaneActionButton(QStringLiteral("Remind Me Later"), false, this);
    m_open = new TolvaneActionButton(QStringLiteral("Open Release Page"), true, this);
    connect(m_later, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_open, &QAbstractButton::clicked, this, &UpdateAvailableDialog::openReleasePage);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    buttons->addWidget(m_later);
    buttons->addWidget(m_open);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    column->addWidget(title);
    column->addWidget(detail);
    column->addWidget(m_notes);
    column->addWidget(m_failure);
    column->addLayout(buttons);
    // Ties the window to its size hint: the user cannot resize it, and it grows by itself when the
    // failure text appears. The 400 px content and two 24 px margins make it 448 px wide, unless
    // another row needs more.
    column->setSizeConstraint(QLayout::SetFixedSize);
    m_open->setFocus();
}

// The dialog has no parent and deletes itself on closing, so a caller that keeps the returned
// pointer must expect it to go stale.
UpdateAvailableDialog* UpdateAvailableDialog::present(const UpdateRelease& release,
                                                      const QString& currentVersion, OpenURL openURL,
                                                      std::function<void()> finished) {
    auto* dialog = new UpdateAvailableDialog(release, currentVersion, std::move(openURL));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Runs for accepting and rejecting alike, and the result code is dropped. `finished` must hold
    // a function, as calling an empty one throws.
    connect(dialog, &QDialog::finished, dialog, [finished = std::move(finished)] { finished(); });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    // Opened from the tray, Tolvane is usually not in front: ask as a pager would, so that
    // focus-stealing prevention lets the window through.
    DesktopWindows::activate(static_cast<quint32>(dialog->winId()));
    return dialog;
}

// Closes the dialog only if `m_openURL` reports success. After a failure the button still works,
// so the user can try again.
void UpdateAvailableDialog::openReleasePage() {
    if (m_openURL(m_release.page)) {
        accept();
        return;
    }
    // Keep the dialog, with the address to copy by hand.
    m_failure->show();
}

void UpdateAvailableDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), TolvanePalette::color(TolvanePalette::Token::window));
}

// Return on "Remind Me Later" puts the release off; with the focus anywhere else, such as in the
// notes, it opens the page.
void UpdateAvailableDialog::keyPressEvent(QKeyEvent* event) {
    // Return presses the focused button, else the default one: neither is a push button, which is
    // all the dialog's own default handling knows.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        (m_later->hasFocus() ? m_later : m_open)->click();
        // Stops here so that `QDialog` does not handle the same key a second time.
        return;
    }
    // Escape is handled there and rejects the dialog, just as "Remind Me Later" does.
    QDialog::keyPressEvent(event);
}

} // namespace tolvane
