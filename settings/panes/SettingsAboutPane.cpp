/*
 * Builds the page once, in the constructor: an identity block with a sentence and credits, a card
 * of three action rows, and a footnote at the bottom. Presses leave through the callbacks in the
 * pane's own copy of the commands. New values come in through update, which touches just the
 * version text and the enabled state of one button. The identity block paints itself, so its size
 * hint and its painting must step through the same heights and gaps.
 */
#include "settings/panes/SettingsAboutPane.h"

#include "settings/blocks/AboutCredits.h"
#include "settings/blocks/AboutFootnote.h"
#include "settings/blocks/SettingsGroup.h"
#include "settings/blocks/SettingsPane.h"
#include "settings/blocks/SettingsRow.h"
#include "settings/blocks/SettingsSeparator.h"
#include "settings/blocks/SettingsSupportingText.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneMark.h"
#include "window/design/TolvaneTextStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

using Token = TolvanePalette::Token;

// The mark, the name and the version, read out as one element: "Tolvane, Version …".
class Identity final : public QWidget {
public:
    // The height follows sizeHint exactly while the width may differ from it, which is why
    // painting centres on the current width.
    explicit Identity(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }

    // An unchanged version returns early, so repeated updates cost no layout or repaint. The
    // string is shown as given: the word "Version" has to come from the caller.
    void setVersion(const QString& version) {
        if (version == m_version) return;
        m_version = version;
        // Painted text doesn't reach a screen reader, so the accessible name has to carry both
        // lines.
        setAccessibleName(QStringLiteral("Tolvane, ") + version);
        // The width hint depends on the version, so the layout must ask again; the repaint is
        // needed even when the size stays the same.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override {
        // The version is measured because it can be wider than the mark. Rounding up keeps a
        // fractional advance from being cut: 61.2 gives 62, while 30 gives way to the mark's 48.
        const qreal versionWidth = QFontMetricsF(versionStyle.font()).horizontalAdvance(m_version);
        const int width = static_cast<int>(std::ceil(std::max<qreal>(mark, versionWidth)));
        return QSize(width, static_cast<int>(mark + nameGap + nameStyle.lineHeight() + versionGap +
                                             versionStyle.lineHeight()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The mark's size is a qreal, so this is not an integer division: in a widget 445 wide the
        // mark starts at 198.5.
        const qreal left = (width() - mark) / 2;
        TolvaneMark::draw(painter, QRectF(left, 0, mark, mark), std::nullopt, TolvanePalette::color(Token::accent));
        QRectF line(0, mark + nameGap, width(), nameStyle.lineHeight());
        painter.setFont(nameStyle.font());
        painter.setPen(TolvanePalette::color(Token::primaryText));
        painter.drawText(line, Qt::AlignCenter, QStringLiteral("Tolvane"));
        // QRectF::bottom() is the true lower edge, without the one-pixel offset of QRect, so the
        // gap is exactly versionGap. The old rectangle is read before the assignment replaces it.
        line = QRectF(0, line.bottom() + versionGap, width(), versionStyle.lineHeight());
        painter.setFont(versionStyle.font());
        painter.setPen(TolvanePalette::color(Token::secondaryText));
        painter.drawText(line, Qt::AlignCenter, m_version);
    }

private:
    static constexpr qreal mark = 48;
    static constexpr qreal nameGap = 12;
    static constexpr qreal versionGap = 4;
    static constexpr TolvaneTextStyle nameStyle{14};
    static constexpr TolvaneTextStyle versionStyle{3};
    QString m_version;
};

// Adds one row with a button and returns the button, so the pane can reach it later. The
// description goes to the row for the eye and to the button for a screen reader that lands there
// directly.
QAbstractButton* addActionRow(SettingsGroup* group, const QString& title, const QString& description,
                              const QString& button, std::function<void()> action) {
    auto* row = new SettingsRow(title, std::nullopt, description);
    auto* control = new TolvaneActionButton(button, false);
    control->setAccessibleDescription(description);
    // The row is the connection's context object, so the action is disconnected when the row is
    // destroyed.
    QObject::connect(control, &QAbstractButton::clicked, row, std::move(action));
    row->addControl(control);
    group->addContent(row);
    return control;
}

} // namespace

// Gives the sentence for the Updates row. A null string counts as empty here too, and so reads as
// a build without update checks.
QString SettingsAboutPane::updatesDescription(const QString& updateSite) {
    if (updateSite.isEmpty())
        return QStringLiteral(
            "This build doesn't check for new versions. What you translate stays on your computer.");
    return QStringLiteral("Tolvane checks %1 for new versions. What you translate stays on your computer.")
        .arg(updateSite);
}

SettingsAboutPane::SettingsAboutPane(SettingsCommands commands, const QString& updateSite,
                                     const QString& supportAddress, QWidget* parent)
    : QWidget(parent), m_commands(std::move(commands)) {
    setMaximumWidth(maximumWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* pane = new SettingsPane(this);
    column->addWidget(pane);

    auto* header = new QWidget(pane);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(0);
    auto* identity = new Identity(header);
    // Identity is local to this file, so the header can hold it only as a QWidget. update casts it
    // back, so nothing but an Identity may be stored here.
    m_identity = identity;
    // A placeholder until the first update brings the real version.
    identity->setVersion(QStringLiteral("Version —"));
    headerColumn->addWidget(identity);
    headerColumn->addSpacing(8);
    auto* sentence = new SettingsSupportingText(
        QStringLiteral("Translations are processed on-device using Apertium."), Token::secondaryText, header);
    sentence->setAlignment(Qt::AlignHCenter);
    headerColumn->addWidget(sentence);
    headerColumn->addSpacing(8);
    // The alignment keeps the credits at their own width instead of stretching them across the
    // column.
    headerColumn->addWidget(new AboutCredits(header), 0, Qt::AlignHCenter);
    pane->addItem(header);

    auto* help = new SettingsGroup(QStringLiteral("Help and updates"), std::nullopt, pane);
    m_guide = addActionRow(help, QStringLiteral("How to use Tolvane"),
                           QStringLiteral("Reopen the welcome guide: shortcut, languages, and copying results."),
                           QStringLiteral("Open Guide"), [this] { m_commands.showGuide(); });
    help->addContent(new SettingsSeparator);
    // The row is built even when the update site is empty; whether its button can be pressed is
    // left to update.
    m_updates = addActionRow(help, QStringLiteral("Updates"), updatesDescription(updateSite),
                             QStringLiteral("Check for Updates…"), [this] { m_commands.checkForUpdates(); });
    help->addContent(new SettingsSeparator);
    // The press opens the diagnostics. The address is just part of the description, and no mail is
    // started here.
    m_support = addActionRow(help, QStringLiteral("Support"),
                             QStringLiteral("Review the diagnostics first, then email %1.").arg(supportAddress),
                             QStringLiteral("Report a Bug…"), [this] { m_commands.openDiagnostics(); });
    pane->addItem(help);

    // Takes up the spare height, so the footnote stays at the bottom when the window is taller
    // than the page.
    column->addStretch();
    column->addWidget(new AboutFootnote([this] { m_commands.openAcknowledgements(); }, this));
}

// This overload hides QWidget::update(), so a plain repaint of the pane needs the qualified name.
void SettingsAboutPane::update(const SettingsValues& values) {
    static_cast<Identity*>(m_identity)->setVersion(values.version);
    // Disabled while it holds the focus, the button would throw the focus to the next one, where
    // the next Space reports a bug; the updater ignores presses during a check anyway.
    m_updates->setEnabled(values.canCheckForUpdates || m_updates->hasFocus());
}

} // namespace tolvane
