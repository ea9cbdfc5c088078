#pragma once

#include <QAbstractButton>
#include <QWidget>

namespace tolvane {

// The close, minimise and maximise buttons of a frameless translation window, in the 62 x 24 box
// at the top-left corner of its content.
class NativeWindowControls : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize size{62, 24};

    explicit NativeWindowControls(QWidget* parent = nullptr);

    QAbstractButton* closeButton() const { return m_close; }
    QAbstractButton* minimizeButton() const { return m_minimize; }
    QAbstractButton* maximizeButton() const { return m_maximize; }

private:
    QAbstractButton* m_close;
    QAbstractButton* m_minimize;
    QAbstractButton* m_maximize;
};

} // namespace tolvane
