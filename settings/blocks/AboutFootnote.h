#pragma once

#include <QWidget>

#include <functional>

namespace tolvane {

// The About pane's last line: the copyright, the Acknowledgements button and the Privacy link.
class AboutFootnote final : public QWidget {
    Q_OBJECT
public:
    explicit AboutFootnote(std::function<void()> openAcknowledgements, QWidget* parent = nullptr);
};

} // namespace tolvane
