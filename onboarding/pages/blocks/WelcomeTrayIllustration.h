#pragma once

#include <QWidget>

namespace tolvane {

// A drawing of Tolvane's tray icon, highlighted on a desktop panel strip, with its menu hanging
// below the strip's right-hand end. A picture only: screen readers skip it, and the text under it
// says where Tolvane is.
class WelcomeTrayIllustration final : public QWidget {
    Q_OBJECT
public:
    static constexpr int drawingWidth = 300;
    static constexpr int stripHeight = 26;
    static constexpr int menuWidth = 192;
    static const QStringList menuRows;

    explicit WelcomeTrayIllustration(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintStrip(QPainter& painter, const QRectF& strip) const;
    void paintMenu(QPainter& painter, const QRectF& menu) const;
};

} // namespace tolvane
