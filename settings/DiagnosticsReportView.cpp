/*
 * Lays out the diagnostics sheet as a single column and ties its buttons to the review, which it
 * adopts as a child. Copy and draft clicks run on the review; its messageChanged signal leads back
 * to showMessage, which reads the outcome and shows or hides the last line. Close rejects the
 * dialog, as Escape does. The preview's colours are set once while building and again on each
 * appearance change.
 */
#include "settings/DiagnosticsReportView.h"

#include "settings/DiagnosticsActions.h"
#include "settings/blocks/SheetSurface.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/TolvaneLabel.h"
#include "window/design/TolvaneScrollBar.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tolvane {
namespace {

constexpr int kInset = 24;
// 480 less an inset of 24 on both sides leaves 432 for the labels and the plate.
constexpr int kColumnWidth = DiagnosticsReportView::fixedWidth - 2 * kInset;

// The preview's plate: the panel colour in a rounded shape, with the text inset inside it, ringed
// while the text holds the keyboard focus (a read-only text shows no caret).
class PreviewPlate : public QWidget {
public:
    using QWidget::QWidget;

    // Asks for the full 220 in place of the height its inner layout would suggest; the size limits
    // set on the plate decide how far it may shrink.
    QSize sizeHint() const override { return QSize(kColumnWidth, DiagnosticsReportView::previewHeight); }

    // Focus events go to the text, not to the plate that paints the ring, so the plate has to
    // listen in. The pointer is kept without ownership; here the text is a child of the plate and
    // lives as long.
    void holdText(QWidget* text) {
        m_text = text;
        text->installEventFilter(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(shape, TolvanePalette::color(TolvanePalette::Token::panel));
        if (m_text && TolvaneFocusRing::isShown(*m_text)) TolvaneFocusRing::paint(painter, QRectF(rect()), 12);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // update() only schedules a repaint, so paintEvent asks for the ring after the focus
        // change has been handled. The event itself goes on to the text.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
        return QWidget::eventFilter(watched, event);
    }

private:
    QWidget* m_text = nullptr;
};

TolvaneLabel* wrappingLabel(int style, const QString& text, QWidget* parent) {
    auto* label = new TolvaneLabel(style, TolvanePalette::Token::primaryText, parent);
    // Shows the text literally, so characters such as "<" in an address or a message are not read
    // as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFixedWidth(kColumnWidth);
    label->setText(text);
    return label;
}

} // namespace

DiagnosticsReportView::DiagnosticsReportView(DiagnosticsReview* review, QWidget* parent)
    : QDialog(parent), m_review(review) {
    setWindowTitle(QStringLiteral("Diagnostics & Support"));
    // Shown as a sheet inside the settings, where no window title names it.
    setAccessibleName(windowTitle());
    setModal(true);
    // Makes the dialog the owner: the review must be allocated with new, and must not be used once
    // the dialog is destroyed.
    review->setParent(this);

    auto* title = new TolvaneLabel(1, TolvanePalette::Token::primaryText, this);
    title->setText(QStringLiteral("Diagnostics & Support"));
    auto* intro = wrappingLabel(
        3,
        QStringLiteral("Review this report before sharing. It contains app and system metadata and "
                       "up to 20 recent operational events from this launch, not your translated "
                       "text, clipboard, or saved content."),
        this);

    // The preview is the one part that gives up height when the settings window is too short
    // for the whole sheet, so the buttons and the inset below them always stay in view.
    auto* plate = new PreviewPlate(this);
    plate->setFixedWidth(kColumnWidth);
    // Between 120 and 220 the Preferred policy lets the layout choose the height; the fixed width
    // keeps the line wrapping independent of it.
    plate->setMinimumHeight(previewMinimumHeight);
    plate->setMaximumHeight(previewHeight);
    plate->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_preview = new QPlainTextEdit(plate);
    m_preview->setReadOnly(true);
    // Tab moves on to the next control, so keyboard users are not held in the text.
    m_preview->setTabChangesFocus(true);
    m_preview->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_preview->setPlainText(review->report());
    m_preview->setFrameShape(QFrame::NoFrame);
    m_preview->setAccessibleName(QStringLiteral("Diagnostics report preview"));
    m_preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines wrap at the widget's width, and over-long words break too, so there is nothing to
    // reach by scrolling sideways.
    m_preview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_preview->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Leaves the 12 pixel margins of the plate's layout as the only inset around the text.
    m_preview->document()->setDocumentMargin(0);
    QFont monospace = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    monospace.setPixelSize(12);
    m_preview->setFont(monospace);
    plate->holdText(m_preview);
    // Without this the viewport would fill its rectangle and cover the rounded plate behind it;
    // the transparent Base colour set below serves the same end.
    m_preview->viewport()->setAutoFillBackground(false);
    TolvaneScrollBar::install(*m_preview);
    auto* plateLayout = new QVBoxLayout(plate);
    plateLayout->setContentsMargins(12, 12, 12, 12);
    plateLayout->addWidget(m_preview);

    auto* note = wrappingLabel(
        3,
        QStringLiteral("Copying replaces your clipboard. Opening a draft sends nothing and does not "
                       "include diagnostics; paste them explicitly if you wish. Review private text "
                       "and screenshots before sending."),
        this);
    auto* address = wrappingLabel(2, review->supportAddress(), this);
    address->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_message = wrappingLabel(3, {}, this);

    m_copy = new TolvaneActionButton(QStringLiteral("Copy Diagnostics"), false, this);
    m_draft = new TolvaneActionButton(QStringLiteral("Open Email Draft"), false, this);
    m_close = new TolvaneActionButton(QStringLiteral("Close"), false, this);
    connect(m_copy, &QAbstractButton::clicked, review, &DiagnosticsReview::copyReport);
    connect(m_draft, &QAbstractButton::clicked, review, &DiagnosticsReview::openEmailDraft);
    connect(m_close, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(review, &DiagnosticsReview::messageChanged, this, &DiagnosticsReportView::showMessage);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_draft);
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kInset, kInset, kInset, kInset);
    column->setSpacing(16);
    // Only the horizontal alignment is given, so the layout still hands out the heights and can
    // squeeze the plate.
    for (QWidget* item : std::initializer_list<QWidget*>{title, intro, plate, note, address, m_message})
        column->addWidget(item, 0, Qt::AlignLeft);
    column->addLayout(buttons);
    setFixedWidth(fixedWidth);

    // HighlightedText repeats the normal text colour, so selecting changes only the background.
    // The palette holds fixed colours, which is why this runs again whenever the appearance
    // changes.
    const auto paintPreview = [this] {
        QPalette palette = m_preview->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, TolvanePalette::color(TolvanePalette::Token::primaryText));
        palette.setColor(QPalette::Highlight, TolvanePalette::color(TolvanePalette::Token::selection));
        palette.setColor(QPalette::HighlightedText,
                         TolvanePalette::color(TolvanePalette::Token::primaryText));
        m_preview->setPalette(palette);
        update();
    };
    paintPreview();
    connect(&CurrentAppearance::instance(), &CurrentAppearance::changed, this, paintPreview);
    // The review may arrive with a message already set, and messageChanged reports only later
    // changes, so the line is filled in or hidden once here.
    showMessage();
    // Gives Return a definite target from the start: until the focus moves, it presses Copy
    // Diagnostics.
    m_copy->setFocus();
}

void DiagnosticsReportView::showMessage() {
    m_message->setText(m_review->message());
    // A hidden label takes no room in the column, so an empty message leaves no gap above the
    // buttons.
    m_message->setVisible(!m_review->message().isEmpty());
}

void DiagnosticsReportView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    SheetSurface::paintPlate(painter, QRectF(rect()));
}

void DiagnosticsReportView::keyPressEvent(QKeyEvent* event) {
    // No button is the default: Return presses the focused one, never one the user did not pick.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // With the focus on the preview or the address the cast yields null and the key is
        // swallowed; passing it on would let QDialog look for a default button.
        if (auto* button = qobject_cast<TolvaneActionButton*>(focusWidget())) button->click();
        return;
    }
    // Other keys keep the dialog's own handling, which includes Escape closing it.
    QDialog::keyPressEvent(event);
}

} // namespace tolvane
