#pragma once

#include <QAbstractButton>
#include <QWidget>

namespace tolvane {

// The close, minimise and maximise buttons of a frameless translation window, in the 62 x 24 box
// at the top-left corner of its content. A hidden button leaves no hole: the others close up and
// the box narrows to them.
class NativeWindowControls : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize size{62, 24};

    explicit NativeWindowControls(QWidget* parent = nullptr);

    QAbstractButton* closeButton() const { return m_close; }
    QAbstractButton* minimizeButton() const { return m_minimize; }
    QAbstractButton* maximizeButton() const { return m_maximize; }

signals:
    // The box narrowed or widened as buttons were hidden or shown.
    void resized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeUp();

    QAbstractButton* m_close;
    QAbstractButton* m_minimize;
    QAbstractButton* m_maximize;
};

} // namespace tolvane
