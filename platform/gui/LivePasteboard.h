#pragma once

#include "platform/Pasteboard.h"

#include <QObject>

#include <memory>

namespace tolvane {

class X11Selections;

// The desktop clipboard (X11 CLIPBOARD). Reads go through `X11Selections`, each format within a
// time bound, so a clipboard owner that hangs never stalls the interface; writes go through
// QClipboard, which then serves the data to other applications for as long as Tolvane runs.
class LivePasteboard final : public QObject, public Pasteboard {
    Q_OBJECT
public:
    explicit LivePasteboard(X11Selections& selections);

    static LivePasteboard& shared();

    int changeCount() const override { return m_changeCount; }
    bool holdsOwnContent() const override;
    QCoro::Task<ClipboardSnapshot> snapshot() override;
    QCoro::Task<std::optional<QString>> readText() override;
    bool restore(const ClipboardSnapshot& snapshot) override;
    bool writeTransientText(const QString& text) override;
    int transientFetches() const override { return *m_transientFetches; }

private:
    X11Selections& m_selections;
    int m_changeCount = 0;
    // Shared with the data handed to QClipboard, which may outlive this object.
    std::shared_ptr<int> m_transientFetches = std::make_shared<int>(0);
};

} // namespace tolvane
