#pragma once

#include <QObject>

namespace tolvane {

enum class Appearance { light, dark };

// The appearance every window of the application draws in. Widgets resolve their colours from it
// each time they paint, so a switch only has to repaint them; widgets that hand colours to Qt
// (a text view's palette) listen to `changed` instead.
class CurrentAppearance final : public QObject {
    Q_OBJECT
public:
    static CurrentAppearance& instance();

    Appearance value() const { return m_value; }
    // Stores the appearance, tells the listeners and repaints every widget.
    void set(Appearance appearance);

signals:
    void changed();

private:
    Appearance m_value = Appearance::light;
};

} // namespace tolvane
