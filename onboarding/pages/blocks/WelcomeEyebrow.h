#pragma once

#include <QWidget>

namespace tolvane {

// The small capsule above a column page's headline: a dot and a word naming the page's topic.
// It only decorates the headline after it, so screen readers skip it.
class WelcomeEyebrow final : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeEyebrow(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

} // namespace tolvane
