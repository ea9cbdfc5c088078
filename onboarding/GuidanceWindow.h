#pragma once

#include "core/BetaGuidance.h"

#include <QWidget>

#include <functional>

namespace tolvane {

// The guidance window: an ordinary titled window of 640 × 440 that shows one page of guidance at a
// time. Closing it, or Escape, only hides it; the next showing reuses it with fresh content.
class GuidanceWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize fixedSize{640, 440};

    GuidanceWindow();

    static QString title(GuidancePage page);

    std::function<void()> dismissGuidance;

    // Replaces whatever the window showed before.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_content = nullptr;
};

// Shows the guidance pages in the one guidance window: installed as the guidance controller's
// `presentPage` once the application can build the pages.
class GuidanceWindowPresenter {
public:
    using MakeContent = std::function<QWidget*(GuidancePage)>;

    explicit GuidanceWindowPresenter(BetaGuidance& guidance);

    // Over `BetaGuidance::shared()`; lives until the process ends.
    static GuidanceWindowPresenter& shared();

    // Builds a page afresh for each showing (it also closes the Quick Panel, as the application
    // makes it). Until it is set, `install` leaves the guidance controller without a window, so the
    // guide cannot open, by itself or otherwise.
    MakeContent makeContent;
    // Brings the window forward, asking the window manager as a pager would, so that focus-stealing
    // prevention lets it through.
    std::function<void(QWidget* window)> activate;

    void install();

    // Content first, then the window: made on first use, titled for the page, centred only when it
    // was hidden, brought forward. The content decides where its focus starts when it shows.
    void present(GuidancePage page);
    void dismiss();
    // Retitles the window for the guide and records it as seen.
    void markGetStartedSeen();

    GuidanceWindow* window() const { return m_window; }
    // The shared presenter outlives the application object, after which no window may be deleted:
    // the application deletes the window with this before it goes.
    void destroyWindow();
    bool isVisible() const { return m_window && m_window->isVisible(); }

private:
    BetaGuidance& m_guidance;
    GuidanceWindow* m_window = nullptr;
};

} // namespace tolvane
