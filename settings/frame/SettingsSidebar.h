#pragma once

#include "settings/frame/SettingsSection.h"

#include <QListWidget>

class QPainter;

namespace tolvane {

// One section of the sidebar: its symbol in a 22 px box and its title, 32 px high.
struct SettingsSidebarRow {
    static constexpr int height = 32;
    static constexpr int spaceBelow = 2;
    static void paint(QPainter& painter, const QRect& row, SettingsSection section, bool isSelected);
};

// The rounded highlight behind the selected section: the selection colour while the list has
// keyboard focus, the hover colour otherwise; the keyboard's focus ring goes around it.
struct SettingsSidebarSelection {
    static constexpr qreal radius = 8;
    static QRectF shape(const QRect& row);
    static void paint(QPainter& painter, const QRect& row, bool focused);
};

// The list of the five sections. It draws its own rows and highlight, never the desktop's
// selection, and follows the keyboard (arrows, Home, End) as well as the pointer.
class SettingsSidebar final : public QListWidget {
    Q_OBJECT
public:
    explicit SettingsSidebar(QWidget* parent = nullptr);

    SettingsSection section() const;
    void setSection(SettingsSection section);

signals:
    void sectionChosen(SettingsSection section);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace tolvane
