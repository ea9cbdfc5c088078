#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace tolvane {

// The program's own notifications, by name, with their objects:
//   "tolvane.translateSelectedText"  a SelectedTextIntake      acted on by the Quick Panel's view
//   "showTranslatorShortcut"         a PanelNotice, or nothing acted on by the Quick Panel's view
//   "tolvane.showPanelNotice"        a PanelNotice             acted on by the Quick Panel's view
//   "tolvane.closeQuickPanel"        nothing                   acted on by the Quick Panel's view
//   "tolvane.translationHandoff"     nothing                   acted on by the main window's view
namespace notificationName {
inline constexpr auto translateSelectedText = "tolvane.translateSelectedText";
inline constexpr auto showTranslatorShortcut = "showTranslatorShortcut";
inline constexpr auto showPanelNotice = "tolvane.showPanelNotice";
inline constexpr auto closeQuickPanel = "tolvane.closeQuickPanel";
inline constexpr auto translationHandoff = "tolvane.translationHandoff";
} // namespace notificationName

// The one application-wide centre. Every translation view observes all of it; each acts only on
// the notifications of its own surface.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    static NotificationCenter& shared();

    // Delivered on the main thread's next turn, never inside the poster's own step: the poster
    // finishes what it was doing (showing the panel, storing a hand-off) before anyone reacts.
    void post(const QString& name, const QVariant& object = {});

signals:
    void notified(const QString& name, const QVariant& object);
};

} // namespace tolvane
