#pragma once

#include <QAbstractButton>

class QPainter;

namespace tolvane {

// An on/off switch bound to a value it does not own: a click or Space asks for the other value
// through `requested` and leaves the switch as it is; the owner answers by setting the new state
// with `setChecked` once the setting has changed, so the switch never shows a value that failed.
class SettingsSwitch final : public QAbstractButton {
    Q_OBJECT
public:
    // `label` names the switch for screen readers; it is not drawn.
    explicit SettingsSwitch(const QString& label, QWidget* parent = nullptr);

    // A setting this build does not offer: the switch takes no press and is drawn as an outline,
    // unlike an ordinary "off" or a switch disabled for a moment.
    void setUnavailable(bool unavailable);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void requested(bool on);

protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;

private:
    void paintUnavailable(QPainter& painter, const QRectF& track) const;

    bool m_unavailable = false;
};

} // namespace tolvane
