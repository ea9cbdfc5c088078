#pragma once

#include "platform/Clock.h"
#include "window/design/TolvanePalette.h"

#include <QAbstractButton>
#include <QStringList>
#include <QVariantAnimation>

#include <optional>

namespace tolvane {

class TolvaneTooltipAnchor;

// The circular 24 x 24 icon button of the translation window. It fills on hover, shows its help
// with key caps in the custom tooltip, can cross-fade its icon into a checkmark after a copy, and
// can let a changed icon scale in. The help is also its accessible name.
class HoverIconButton : public QAbstractButton {
    Q_OBJECT
public:
    HoverIconButton(const QString& systemName, const QString& help, QWidget* parent = nullptr,
                    Clock& clock = Clock::live());

    QString systemName() const { return m_systemName; }
    void setSystemName(const QString& systemName);
    QString help() const { return m_help; }
    void setHelp(const QString& help);
    void setForeground(TolvanePalette::Token foreground);
    TolvanePalette::Token foreground() const { return m_foreground; }
    // A permanent `panel` circle behind the icon.
    void setBaseBackground(bool hasBaseBackground);
    // Key caps shown in the tooltip, in order; empty shows none.
    void setShortcutKeys(const QStringList& keys);
    QStringList shortcutKeys() const { return m_keys; }
    // When set, the icon is one of a pair with "checkmark.circle.fill"; true shows the checkmark.
    void setCopyConfirmed(std::optional<bool> confirmed);
    void setAnimatesConfirmation(bool animates) { m_animatesConfirmation = animates; }
    // When set (and no confirmation pair is shown), a new icon name replaces the image; true lets
    // the new image scale in from 0.9.
    void setSeatsFill(std::optional<bool> seatsFill) { m_seatsFill = seatsFill; }
    // Reduce Motion: the confirmation becomes a pure fade.
    void setReduceMotion(bool reduceMotion);

    bool isHovered() const { return m_hovered; }
    TolvaneTooltipAnchor& tooltip() const { return *m_tooltip; }

    // One image as it is drawn now.
    struct Layer {
        QString systemName;
        qreal opacity;
        qreal scale;
    };
    QList<Layer> layers() const;

    QSize sizeHint() const override { return QSize(24, 24); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    void updateTooltip();

    QString m_systemName;
    QString m_help;
    TolvanePalette::Token m_foreground = TolvanePalette::Token::icon;
    bool m_hasBaseBackground = false;
    QStringList m_keys;
    std::optional<bool> m_copyConfirmed;
    bool m_animatesConfirmation = false;
    std::optional<bool> m_seatsFill;
    bool m_reduceMotion = false;
    bool m_hovered = false;
    TolvaneTooltipAnchor* m_tooltip;
    // 0 shows the icon, 1 the checkmark.
    QVariantAnimation m_confirmation;
    // The scale of a newly seated icon.
    QVariantAnimation m_seat;
};

} // namespace tolvane
