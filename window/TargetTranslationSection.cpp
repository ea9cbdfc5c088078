/*
 * Takes one set of fields in setFields, hands them to the child widgets and then places all of
 * them by hand in layOut, without a Qt layout for the section itself. The stored copy in m_fields
 * is what layOut and the click handlers read later, so it is replaced before anything else is
 * updated. A resize and each tick of the toast's animation run layOut again from that copy.
 * Presses on the buttons and shortcuts change nothing here: they call out through m_actions, and
 * the outcome comes back with a later setFields.
 */
#include "window/TargetTranslationSection.h"

#include "window/design/AccessibleState.h"
#include "window/design/ReturnPressesButtons.h"
#include "window/design/ActionIconButton.h"
#include "window/design/CopyConfirmation.h"
#include "window/LanguagePicker.h"
#include "window/ShortcutSpeech.h"
#include "window/TranslationViewText.h"
#include "window/design/SystemImage.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneLabel.h"
#include "window/design/TolvaneMotion.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QRegion>
#include <QShortcut>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tolvane {

using Kind = TranslationPhase::Kind;

namespace {

constexpr int sideInset = 12;
constexpr int topInset = 24;
constexpr int pickerHeight = LanguagePicker::labelHeight;
constexpr int barInset = 8;
constexpr int iconButton = 24;
constexpr int rowSpacing = 4;
// Equals the bar's 24 px without a replace action plus its 8 px inset, so at rest the toast ends
// where the action row begins.
constexpr int toastLift = 32;
// A status longer than its row wraps upwards, at most this many lines, over the upper part's room.
constexpr int statusMaxLines = 4;

// One list for both the button's key hint and its spoken description, so the two name the same
// keys.
const QStringList copyKeys{QStringLiteral("Ctrl"), QStringLiteral("Shift"), QStringLiteral("C")};

// The notice's icon, drawn in the status line's colour.
class NoticeSymbol : public QWidget {
public:
    // layOut counts on this width: its 13 between the left margin and the gap before the notice
    // text is this symbol.
    explicit NoticeSymbol(QWidget* parent) : QWidget(parent) { setFixedSize(13, 13); }
    QString name;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        SystemImage::paint(painter, name, QRectF(rect()),
                           TolvanePalette::color(TolvanePalette::Token::secondaryText));
    }
};

} // namespace

int TargetTranslationSection::barHeight(bool hasReplace) {
    return hasReplace ? 26 : 24;
}

// The order of the tests is the priority: a notice gives 12 even while the phase is preparing or
// unsupported.
int TargetTranslationSection::spacing(const TranslationPhase& phase, bool hasNotice) {
    if (hasNotice) return 12;
    if (phase.isPreparing()) return 10;
    if (phase.kind() == Kind::unsupported) return 8;
    return 16;
}

int TargetTranslationSection::bottomPadding(const TranslationPhase& phase, bool hasStatus,
                                            bool hasEmptyClipboardMessage, bool hasNotice, bool hasReplace) {
    // The guidance reaches down beside the bar's buttons only while the status line is empty: it
    // shows the package manager's progress while a pair is installed.
    if ((phase.isPreparing() && !hasStatus) || hasEmptyClipboardMessage) return 8;
    // Stands for the 8 px inset, the 28 px that action row and gap take together in layOut, and 32
    // px left for the notice's text.
    if (hasNotice) return 68;
    // The bar's height plus its 8 px inset: 26 + 8 here and 24 + 8 below. A change to barHeight or
    // barInset has to be followed in both numbers.
    if (hasReplace) return 34;
    return 32;
}

TargetTranslationSection::TargetTranslationSection(Actions actions, TranslationLanguageCatalog& catalog,
                                                   QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions)) {
    m_picker = new LanguagePicker(LanguagePicker::Side::target, catalog, this);
    m_picker->directionChosen = [this](const TranslationDirection& direction) {
        m_actions.chooseDirection(direction);
    };

    // Built from m_actions because the parameter was already moved from in the initialiser list.
    // translate and selectionChanged are copied at this point, so assigning to m_actions later
    // would not reach the result area.
    m_result = new TranslationResult({m_actions.translate,
                                      [this](const TranslationLanguage& language) {
                                          // The result area reports a single language; it is
                                          // turned into a whole direction against the direction in
                                          // force at that moment, not the one at construction.
                                          m_actions.chooseDirection(LanguageMenuModel::choose(
                                              m_fields.direction, LanguageMenuModel::Side::target, language));
                                      },
                                      m_actions.selectionChanged},
                                     catalog, this);

    m_emptyClipboard = new QWidget(this);
    auto* block = new QVBoxLayout(m_emptyClipboard);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(10);
    m_emptyClipboardMessage = new TolvaneLabel(2, TolvanePalette::Token::secondaryText, m_emptyClipboard);
    m_emptyClipboardMessage->setWordWrap(true);
    block->addWidget(m_emptyClipboardMessage);
    auto* howTo = new TolvaneActionButton(QStringLiteral("How to Use Tolvane"), false, m_emptyClipboard);
    connect(howTo, &QAbstractButton::clicked, this, [this] { m_actions.showGettingStarted(); });
    block->addWidget(howTo, 0, Qt::AlignLeft);
    // Takes up the spare height, so the message and its button stay together at the top of the
    // content area.
    block->addStretch(1);

    // Created after the result area and the empty-clipboard block, and so stacked above them.
    // layOut lets the bar overlap their lower edge and relies on this order.
    m_bar = new QWidget(this);
    m_notice = new QWidget(m_bar);
    m_noticeSymbol = new NoticeSymbol(m_notice);
    m_noticeText = new TolvaneLabel(3, TolvanePalette::Token::secondaryText, m_notice);
    m_noticeText->setWordWrap(true);
    m_status = new TolvaneLabel(9, TolvanePalette::Token::secondaryText, m_bar);

    m_save = new ActionIconButton(QStringLiteral("bookmark"), QStringLiteral("Save translation"), m_bar);
    m_save->setAccessibleDescription(ShortcutSpeech::spokenLabel(ActionIconButton::defaultKeys(m_save->systemName())));
    connect(m_save, &QAbstractButton::clicked, this, [this] { m_actions.toggleSaved(); });
    auto* saveShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), this);
    // Holding the keys down would otherwise toggle the saved state on and off with each repeat.
    saveShortcut->setAutoRepeat(false);
    connect(saveShortcut, &QShortcut::activated, this, [this] {
        // The shortcut calls the action itself instead of clicking the button, so the button's
        // disabled state has to be checked here.
        if (m_save->isEnabled()) m_actions.toggleSaved();
    });

    m_copy = new ActionIconButton(QStringLiteral("document.on.document"),
                                  QStringLiteral("Copy full translation"), m_bar);
    m_copy->setShortcutKeys(copyKeys);
    m_copy->setAccessibleDescription(ShortcutSpeech::spokenLabel(copyKeys));
    connect(m_copy, &QAbstractButton::clicked, this, [this] { m_actions.copyResult(); });

    m_primary = new TolvaneActionButton(QString(), true, m_bar);
    connect(m_primary, &QAbstractButton::clicked, this, [this] {
        // The action is picked at the time of the press from the latest fields; without a
        // replacement on offer a press does nothing.
        if (!m_fields.replace) return;
        if (m_fields.replace->primary.action == ReplacePresentation::Primary::Action::copy)
            m_actions.copyAndClose();
        else
            m_actions.replaceSelection();
    });
    // Return presses the primary action wherever the focus does not take Return itself, also from
    // a focused button.
    ReturnPressesButtons::markDefault(*m_primary);
    // Qt reports the main Return key and the keypad's Enter as different keys, so each needs its
    // own shortcut.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            // Going through click() leads to the same handler as the mouse, so the choice between
            // copying and replacing is made in one place.
            if (m_primary->isVisible() && m_primary->isEnabled()) m_primary->click();
        });
        m_returnShortcuts << shortcut;
    }

    m_toastMotion = new QVariantAnimation(this);
    m_toastMotion->setEasingCurve(UnitCurve({0.25, 1}, {0.5, 1}).easing());
    // Position and opacity of the toast both follow from m_toastProgress, and layOut is the place
    // that applies them.
    connect(m_toastMotion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_toastProgress = value.toReal();
        layOut();
    });
}

void TargetTranslationSection::setFields(const Fields& fields) {
    // Read before m_toastShown is overwritten below; the comparison of the two decides whether the
    // toast has to move at all.
    const bool toastWasShown = m_toastShown;
    m_fields = fields;

    m_picker->setDirection(fields.direction);
    m_picker->setCanSwap(fields.canSwap);
    m_picker->setEnabled(!fields.isComposing);

    m_emptyClipboard->setVisible(fields.emptyClipboardMessage.has_value());
    // Exactly one of the two is visible, since layOut gives both the same rectangle.
    m_result->setVisible(!fields.emptyClipboardMessage);
    // While the message stands, the result area is not updated and keeps its earlier fields; it
    // gets current ones with the first call that carries no message.
    if (fields.emptyClipboardMessage)
        m_emptyClipboardMessage->setText(*fields.emptyClipboardMessage);
    else
        m_result->setFields(fields.result);

    m_notice->setVisible(fields.notice.has_value());
    if (fields.notice) {
        static_cast<NoticeSymbol*>(m_noticeSymbol)->name = fields.notice->symbol;
        m_noticeText->setText(fields.notice->text);
        AccessibleState::setName(*m_notice, fields.notice->text);
    }
    // The tooltip and the accessible name carry the status unbroken. The visible text is set in
    // layOut, because its line breaks depend on the width the buttons leave.
    m_status->setToolTip(fields.status);
    AccessibleState::setName(*m_status, fields.status);

    // Enables save, copy and the primary button when that one copies. A primary button that
    // replaces follows its own enabled flag instead.
    const bool hasResult = fields.result.result.has_value();
    const auto& feedback = fields.successFeedback;
    // The scale flag first: the new icon scales in when it arrives with it.
    m_save->setSeatsFill(std::optional<bool>(feedback.message == TranslationSuccessFeedback::Message::saved &&
                                             feedback.animated && feedback.pointerInitiated &&
                                             !fields.reduceMotion));
    m_save->setSystemName(fields.isSaved ? QStringLiteral("bookmark.fill") : QStringLiteral("bookmark"));
    // The help names what a press will do, so it is the opposite of the state the icon shows.
    m_save->setHelp(fields.isSaved ? QStringLiteral("Remove from saved")
                                   : QStringLiteral("Save translation"));
    m_save->setEnabled(hasResult);

    const bool copyIsPrimary =
        fields.replace && fields.replace->primary.action == ReplacePresentation::Primary::Action::copy;
    // When the primary button copies, the small copy button would be a second one for the same
    // thing. Hidden, it also takes no room in layOut's row.
    m_copy->setVisible(!copyIsPrimary);
    m_copy->setAnimatesConfirmation(feedback.animated && feedback.pointerInitiated);
    m_copy->setCopyConfirmed(feedback.message == TranslationSuccessFeedback::Message::copied);
    m_copy->setEnabled(hasResult);

    m_primary->setVisible(fields.replace.has_value());
    // Without a replacement on offer Return is left to the focused control: a link follows it.
    for (QShortcut* shortcut : m_returnShortcuts)
        shortcut->setEnabled(fields.replace.has_value());
    if (fields.replace) {
        if (copyIsPrimary) {
            m_primary->setText(QStringLiteral("Copy  Ctrl+C"));
            AccessibleState::setName(*m_primary, QStringLiteral("Copy"));
            // Clears the hint that an earlier Replace may have left on the same button.
            AccessibleState::setDescription(*m_primary, QString());
            m_primary->setEnabled(hasResult);
        } else {
            m_primary->setText(QStringLiteral("Replace  ↵"));
            AccessibleState::setName(*m_primary, QStringLiteral("Replace"));
            AccessibleState::setDescription(*m_primary, fields.replace->voiceOverHint);
            m_primary->setEnabled(fields.replace->primary.enabled);
        }
    }

    // The toast keeps the last message's text while it fades out.
    const QString message = TranslationSuccessFeedback::rawValue(feedback.displayedMessage);
    // The message is fixed when a toast is constructed, so a new text needs a new toast. The first
    // call creates one even when there is nothing to show, which lets showToast use m_toast
    // without a check.
    if (!m_toast || m_toast->message() != message) {
        // isVisibleTo ignores whether the section itself is on screen, so a toast in mid-fade
        // carries over to its successor also while the window is hidden.
        const bool visible = m_toast && m_toast->isVisibleTo(this);
        // Deletes its opacity effect as well, which the widget owns; m_toastOpacity is therefore
        // set anew together with m_toast.
        delete m_toast;
        m_toast = new CopyConfirmationToast(message);
        m_toast->setParent(this);
        // The toast lies over other controls, and clicks on it go through to them.
        m_toast->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_toast->setAccessibleName(QString());
        m_toastOpacity = new QGraphicsOpacityEffect(m_toast);
        m_toast->setGraphicsEffect(m_toastOpacity);
        m_toast->setVisible(visible);
    }
    m_toastShown = feedback.message.has_value();
    // Starts a motion only on a change. A second setFields with the same state, say 50 ms into the
    // 180 ms fade, lets the running one go on.
    if (m_toastShown != toastWasShown) showToast(m_toastShown, feedback.animated);
    // Comes last because it reads the visibility, texts and toast set above.
    layOut();
}

// Expects m_toast to exist and m_toastShown to be set already. A motion starts from the progress
// reached so far: a toast hidden at 0.6 fades from 0.6 to 0 in 120 ms, without a jump to full
// opacity.
void TargetTranslationSection::showToast(bool shown, bool animated) {
    m_toastMotion->stop();
    if (shown) m_toast->show();
    // Only the progress and the visibility are set; the layOut at the end of setFields turns them
    // into opacity and position.
    if (!animated) {
        m_toastProgress = shown ? 1 : 0;
        m_toast->setVisible(shown);
        return;
    }
    m_toastMotion->setDuration(shown ? 180 : 120);
    m_toastMotion->setStartValue(m_toastProgress);
    // Written as 1.0 and 0.0 to match the qreal start value: QVariantAnimation needs both ends to
    // be of one type.
    m_toastMotion->setEndValue(shown ? 1.0 : 0.0);
    // The handler reads m_toast and m_toastShown when the run ends, not when it starts. So it acts
    // on a toast replaced meanwhile, and a connection left by an interrupted run does the same as
    // the newest.
    connect(
        m_toastMotion, &QVariantAnimation::finished, this, [this] { m_toast->setVisible(m_toastShown); },
        Qt::SingleShotConnection);
    m_toastMotion->start();
}

void TargetTranslationSection::resizeEvent(QResizeEvent*) {
    layOut();
}

// The order matters: the visible buttons give the status its width, the width gives the number of
// lines, and the lines decide both how far the content reaches down and how tall the bar is.
void TargetTranslationSection::layOut() {
    const int w = width();
    const int h = height();
    const auto& phase = m_fields.result.phase;
    const bool hasNotice = m_fields.notice.has_value();
    const bool hasReplace = m_fields.replace.has_value();
    const int bar = barHeight(hasReplace);

    // The bar's row: the buttons from the trailing edge, the status in the width they leave.
    const int barWidth = w - 2 * barInset;
    // With a width of 400 the bar is 384 wide; copy and save take 2 * (24 + 4) = 56, which leaves
    // the status 384 - 56 - 4 = 324.
    int buttonsWidth = 0;
    if (m_primary->isVisibleTo(this)) buttonsWidth += m_primary->sizeHint().width() + rowSpacing;
    for (ActionIconButton* button : {m_copy, m_save})
        if (button->isVisibleTo(this)) buttonsWidth += iconButton + rowSpacing;
    const int statusWidth = std::max(0, barWidth - buttonsWidth - 4);
    const QFontMetrics statusMetrics = m_status->fontMetrics();
    const QStringList statusLines =
        TranslationViewText::statusLines(m_fields.status, statusMetrics, statusWidth, statusMaxLines);
    m_status->setText(statusLines.join(QLatin1Char('\n')));
    // The height of the lines beyond the first: three lines at a spacing of 15 rise 30, one line
    // or none rises 0.
    const int statusRise = std::max<int>(0, statusLines.size() - 1) * statusMetrics.lineSpacing();

    // The upper part; the bar lies over its bottom, clear of the content by the bottom padding and
    // by the lines a long status rises.
    const int bottom =
        bottomPadding(phase, !m_fields.status.isEmpty(), m_fields.emptyClipboardMessage.has_value(), hasNotice,
                      hasReplace) +
        statusRise;
    const int contentWidth = w - 2 * sideInset;
    m_picker->setGeometry(m_picker->frameFor(QPoint(sideInset, topInset), contentWidth));
    const int contentTop = topInset + pickerHeight + spacing(phase, hasNotice);
    // In a section too low for bar and picker the height stops at 0 instead of going negative.
    const QRect content(sideInset, contentTop, contentWidth, std::max(0, h - bottom - contentTop));
    m_result->setGeometry(content);
    m_emptyClipboard->setGeometry(content);

    // The bar: the notice line over the action row.
    int noticeHeight = 0;
    if (hasNotice) {
        // Left margin, symbol and gap, the same sum that places the text at 23 below; it runs on
        // to the bar's right edge.
        const int textWidth = barWidth - 4 - 13 - 6;
        noticeHeight = std::max(13, m_noticeText->heightForWidth(textWidth));
        m_noticeSymbol->move(4, 1);
        m_noticeText->setGeometry(4 + 13 + 6, 0, textWidth, noticeHeight);
        m_notice->setGeometry(0, 0, barWidth, noticeHeight);
    }
    // Makes gap and action row 28 px together whichever buttons are shown: 4 + 24 without a
    // replace action, 2 + 26 with one.
    const int noticeGap = hasNotice ? 28 - bar : 0;
    const int barTotal = noticeHeight + noticeGap + statusRise + bar;
    // Held at the bottom edge, so a notice or a longer status makes the bar grow upwards. At a
    // height of 300, a plain 24 px bar runs from 268 to 292.
    m_bar->setGeometry(barInset, h - barInset - barTotal, barWidth, barTotal);
    const int rowTop = barTotal - bar;

    // Moves left as buttons are placed. In a bar of 384 without the primary button, copy lands at
    // 360 and save at 332, 4 px past the status, which ends at 328.
    int right = barWidth;
    if (m_primary->isVisibleTo(this)) {
        const QSize size = m_primary->sizeHint();
        right -= size.width();
        m_primary->setGeometry(right, rowTop + (bar - size.height()) / 2, size.width(), size.height());
        right -= rowSpacing;
    }
    for (ActionIconButton* button : {m_copy, m_save}) {
        if (!button->isVisibleTo(this)) continue;
        right -= iconButton;
        button->setGeometry(right, rowTop + (bar - iconButton) / 2, iconButton, iconButton);
        right -= rowSpacing;
    }
    // Centred in the row like one line; further lines rise above it.
    m_status->setGeometry(4, rowTop - statusRise, statusWidth, bar + statusRise);
    // Where the bar shows nothing, a click reaches what lies beneath it: the lower edge of the
    // guidance's link, which comes down beside the buttons.
    QRegion shown;
    // All of these are direct children of the bar, so their geometry is already in the coordinates
    // the mask needs.
    for (QWidget* part : {m_notice, static_cast<QWidget*>(m_save), static_cast<QWidget*>(m_copy),
                          static_cast<QWidget*>(m_primary)})
        if (part->isVisibleTo(m_bar)) shown += part->geometry();
    if (!m_status->text().isEmpty()) shown += m_status->geometry();
    // An empty region would remove the mask and let the whole bar catch clicks. The save button,
    // which this class never hides, keeps the region from being empty.
    m_bar->setMask(shown);

    // The success message rises 4 px as it fades in.
    if (!m_toast) return;
    const QSize toast = m_toast->sizeHint();
    // Progress 0 puts the toast 4 px lower, 0.5 puts it 2 px lower and 1 at its resting place;
    // with reduced motion it fades without moving.
    const int lift = m_fields.reduceMotion ? 0 : qRound(4 * (1 - m_toastProgress));
    m_toast->setGeometry((w - toast.width()) / 2, h - toastLift - toast.height() + lift, toast.width(),
                         toast.height());
    m_toastOpacity->setOpacity(m_toastProgress);
    m_toast->raise();
}

} // namespace tolvane
