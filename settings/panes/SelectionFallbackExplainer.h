#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace tolvane {

// The sheet shown when the user turns the shortcut fallback on without the permission to press
// keys: what that permission allows, what Tolvane does with it, and the way on.
class SelectionFallbackExplainer final : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 440;
    static const QStringList paragraphs;

    SelectionFallbackExplainer(std::function<void()> turnOn, std::function<void()> notNow,
                               QWidget* parent = nullptr);

    QAbstractButton* notNowButton() const { return m_notNow; }
    QAbstractButton* turnOnButton() const { return m_turnOn; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QAbstractButton* m_notNow;
    QAbstractButton* m_turnOn;
};

} // namespace tolvane
