#pragma once

#include "onboarding/pages/WelcomePages.h"
#include "onboarding/welcome/WelcomeFlow.h"
#include "platform/Clock.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

namespace tolvane {

class TolvaneActionButton;
class WelcomePageView;
class WelcomeProgress;

// The whole content of the guidance window: the page area above a footer with a context button,
// the progress dots and the primary button. It walks the six-page guide, shows the language help
// (on its own or as a detour from the languages page) or the one-page what's-new, slides and fades
// between pages after a click and swaps them at once from the keyboard, moves the focus to each
// new page's headline and speaks the new position. It changes nothing itself: what it shows comes
// in `WelcomeValues`, what it does goes out through `WelcomeCommands`.
class WelcomeView final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize fixedSize{640, 440};
    static constexpr QSize pageAreaSize{640, 384};
    static constexpr int footerHeight = 56;
    static constexpr int slideDistance = 704;
    static constexpr Duration retireDelay = std::chrono::milliseconds(750);

    enum class LeadingAction { none, leaveLanguageHelp, setUp, back };

    // `recorder` is the host's Quick Panel shortcut recorder: the shortcut page shows it.
    WelcomeView(WelcomeMode mode, WelcomeValues values, WelcomeCommands commands, bool settlesMark,
                QWidget* recorder, Clock& clock, QWidget* parent = nullptr);
    ~WelcomeView() override;

    void setValues(const WelcomeValues& values);
    void setReduceMotion(bool reduce);

    WelcomeMode mode() const { return m_mode; }
    const WelcomeFlow& flow() const { return m_flow; }
    bool isShowingLanguageHelp() const;
    WelcomeBody currentBody() const;
    const std::optional<WelcomeBody>& outgoing() const { return m_outgoing; }
    int enterShift() const { return m_enterShift; }
    bool animatesChange() const { return m_animatesChange; }
    bool settleSpent() const { return m_settleSpent; }

    WelcomePageView* currentPage() const { return m_currentPage; }
    WelcomePageView* outgoingPage() const { return m_outgoingPage; }
    LeadingAction leadingAction() const;
    TolvaneActionButton* leadingButton() const { return m_leading; }
    TolvaneActionButton* primaryButton() const { return m_primary; }
    WelcomeProgress* progress() const { return m_progress; }
    bool showsProgress() const;

    // The footer's buttons, as Return, Ctrl+[ and clicks run them.
    void runLeadingAction();
    void runPrimaryAction();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void move(bool forward, bool slide, bool announce, const std::function<void()>& change);
    void setUp();
    void continueGuide();
    void back();
    void openLanguageHelpDetour();
    void leaveLanguageHelp();

    WelcomePageView* makePage(const WelcomeBody& body);
    void replacePages(bool bodyChanged);
    void animatePages(qreal progress);
    void retireOutgoing();
    void releasePage(WelcomePageView* page);
    void updateFooter();
    // Tab walks the page's texts and controls in reading order, then the footer's buttons.
    void orderTabStops();
    QWidget* makeFooter();

    WelcomeMode m_mode;
    WelcomeValues m_values;
    WelcomeCommands m_commands;
    bool m_settlesMark;
    QPointer<QWidget> m_recorder;
    Clock& m_clock;

    WelcomeFlow m_flow;
    bool m_leftLanguageHelp = false;
    bool m_languageHelpDetour = false;
    std::optional<WelcomeBody> m_outgoing;
    int m_enterShift = 0;
    bool m_animatesChange = false;
    bool m_settleSpent = false;
    bool m_reduceMotion = false;

    QWidget* m_pageArea;
    WelcomePageView* m_currentPage = nullptr;
    WelcomePageView* m_outgoingPage = nullptr;
    QVariantAnimation m_transition;
    Clock::Disarm m_disarmRetire;

    TolvaneActionButton* m_leading = nullptr;
    TolvaneActionButton* m_primary = nullptr;
    WelcomeProgress* m_progress = nullptr;
};

} // namespace tolvane
