#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

// The rounded panel of a column page's right-hand column. Its content stacks from the top with the
// given spacing: texts wrap at the card's full inner width, fixed-size controls keep their size at
// the leading edge.
class WelcomeCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int inset = 21;

    explicit WelcomeCard(int spacing, QWidget* parent = nullptr);

    void addContent(QWidget* content);
    QVBoxLayout* contentLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_layout;
};

} // namespace tolvane
