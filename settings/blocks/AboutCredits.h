#pragma once

#include <QWidget>

namespace tolvane {

// The About pane's two credit lines: who made Tolvane, and who supports it.
class AboutCredits final : public QWidget {
    Q_OBJECT
public:
    explicit AboutCredits(QWidget* parent = nullptr);
};

} // namespace tolvane
