/*
 * Walks a translation window through a whole preparation and, at each state, saves a picture and
 * measures the layout. drawEveryPhase builds the view, prepare sets what the next session will
 * report and starts it, and advancing the manual clock moves from one state to the next. check
 * then compares the guidance's visible parts with the bar's, and clicks the footnote link. The
 * session copies its steps and end when it is opened, so they have to be set before the retry that
 * opens it.
 */
#include "TranslationViewFixture.h"

#include "platform/PackageKitInstaller.h"
#include "platform/gui/Appearance.h"
#include "window/PreparationGuidance.h"
#include "window/TargetTranslationSection.h"
#include "window/TranslationResult.h"
#include "window/design/ActionIconButton.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneLabel.h"
#include "window/design/TolvaneLinkButton.h"
#include "window/design/TolvaneTextStyle.h"

#include <QSignalSpy>
#include <QTextLayout>
#include <QtTest/QTest>

namespace tolvane::test {
namespace {

// A preparation as the live engine runs it: each step of the package manager's progress reported
// 100 ms apart, then its end.
class PreparingSession final : public TranslationSession {
public:
    PreparingSession(ManualClock& clock, QList<PreparationProgress> steps,
                     std::optional<TranslationError> end, PreparationReporter progress)
        : m_clock(clock), m_steps(std::move(steps)), m_end(std::move(end)), m_progress(std::move(progress)) {}

    // Each step is reported before its sleep, so it stays on show for 100 ms: three steps are
    // reported at 0, 100 and 200 ms and the end comes at 300. Without steps the end comes at once.
    QCoro::Task<std::optional<TranslationError>> prepareTranslation(CancellationToken token) override {
        for (const PreparationProgress& step : m_steps) {
            m_progress(step);
            co_await m_clock.sleep(100ms, token);
        }
        co_return std::optional<TranslationError>(m_end);
    }
    QCoro::Task<TranslationResponse> translate(QString text, CancellationToken) override { co_return text; }

private:
    // Held by reference: the fixture's clock has to outlive the session.
    ManualClock& m_clock;
    QList<PreparationProgress> m_steps;
    std::optional<TranslationError> m_end;
    PreparationReporter m_progress;
};

// Domain and code tell these failures apart; the text is the same for all of them.
TranslationError packageError(PackageError code) {
    return {TranslationError::Kind::failure, kPackageErrorDomain, qint64(code), QStringLiteral("test")};
}

// Every phase and message of a preparation, in both windows and both appearances: pictured for a
// person to judge, and checked that no text lies over another and every link takes a click over
// its whole text.
class PreparationLayoutTest : public TranslationViewFixture {
protected:
    // The appearance is shared by the whole process, so a dark test would otherwise carry over
    // into the next one.
    void TearDown() override { CurrentAppearance::instance().set(Appearance::light); }

    TranslationDependencies preparingEngine() {
        TranslationDependencies engine = dependencies();
        engine.session = nullptr;
        engine.openSession = [this](TranslationDirection, PreparationReporter progress) {
            return std::make_shared<PreparingSession>(clock, steps, end, std::move(progress));
        };
        return engine;
    }

    TargetTranslationSection& section() { return *view->targetSection(); }
    PreparationGuidance& guidance() { return *section().result()->guidance(); }

    QRect onWindow(const QWidget* widget) const {
        return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
    }

    // Where a control or the text of a label is drawn, in window coordinates.
    QList<QRect> ink(QWidget* widget) const {
        // A hidden widget takes no room, so it can neither cover anything nor be covered.
        if (!widget->isVisible()) return {};
        const auto* label = qobject_cast<const QLabel*>(widget);
        if (!label) return {onWindow(widget)};
        QList<QRect> lines;
        for (const QRectF& line : textLines(*label))
            lines << QRect(widget->mapTo(window.get(), line.topLeft().toPoint()), line.size().toSize());
        return lines;
    }

    static std::string said(const QWidget* widget) {
        if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text().toStdString();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            return button->text().toStdString();
        return widget->accessibleName().toStdString();
    }

    // The rectangle each line of a label's text takes, in the label's coordinates.
    static QList<QRectF> textLines(const QLabel& label) {
        // QTextLayout does not break lines at a newline character, only at a line separator, hence
        // the replacement.
        QTextLayout layout(QString(label.text()).replace('\n', QChar::LineSeparator), label.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        const QRect room = label.contentsRect();
        QList<QRectF> lines;
        layout.beginLayout();
        qreal y = room.top();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room.width());
            line.setPosition(QPointF(room.left(), y));
            // The natural width is that of the text alone, so a short last line does not count as
            // touching a button to its right.
            lines << QRectF(room.left(), y, line.naturalTextWidth(), line.height());
            y += line.height();
        }
        layout.endLayout();
        return lines;
    }

    // Call it once the clock stands at the state to examine. A failed ASSERT leaves only this
    // function, so the later states are still drawn and checked.
    void check(const QString& state) {
        SCOPED_TRACE(state.toStdString());
        drainEvents();
        // Surface and appearance are part of the name, as in preparation-main-light-not-ready.png,
        // so the four tests do not overwrite each other's pictures.
        const QString name =
            QStringLiteral("%1/preparation-%2-%3-%4.png").arg(outputDirectory(), surface, appearance, state);
        ASSERT_TRUE(window->grab().toImage().save(name)) << name.toStdString();
        ASSERT_EQ(section().result()->currentFace(), TranslationResult::Face::guidance);

        // What the guidance shows lies inside its visible area, and no text or button of it lies
        // under the bar's texts and buttons.
        TolvaneLabel* status = section().statusLabel();
        const QList<QWidget*> bar{section().saveButton(), section().copyButton(), status};
        const QRect visible = onWindow(guidance().viewport());
        for (QWidget* part :
             {static_cast<QWidget*>(guidance().messageLabel()), static_cast<QWidget*>(guidance().button()),
              static_cast<QWidget*>(guidance().notReadyLabel()),
              static_cast<QWidget*>(guidance().footnoteLabel()),
              static_cast<QWidget*>(guidance().footnoteLink())}) {
            if (!part->isVisible()) continue;
            EXPECT_TRUE(visible.contains(onWindow(part))) << said(part) << " is cut off";
            for (const QRect& shown : ink(part))
                for (QWidget* other : bar)
                    for (const QRect& covering : ink(other))
                        EXPECT_FALSE(shown.intersects(covering))
                            << said(part) << " lies under " << said(other);
        }
        // The status line says all it has to say.
        EXPECT_EQ(QString(status->text()).replace('\n', ' '), status->toolTip());

        // The link answers a click all along the lower edge of its text.
        TolvaneLinkButton* link = guidance().footnoteLink();
        if (!link->isVisible()) return;
        // Keeps the test clicks from setting off the link's real action. This has to come before
        // the spy, since it drops every connection to the signal, the spy's included.
        QObject::disconnect(link, &QAbstractButton::clicked, nullptr, nullptr);
        QSignalSpy followed(link, &QAbstractButton::clicked);
        const QFontMetrics metrics(TolvaneTextStyle(3).font());
        const int textWidth = metrics.horizontalAdvance(link->text());
        // The text is taken as centred in the link. With a link 200 wide and 24 high and text 160
        // wide and 16 high, left is 20 and lowerEdge 19, the text's last row, and the clicks land
        // at x 21, 100 and 178.
        const int left = (link->width() - textWidth) / 2;
        const int lowerEdge = (link->height() + metrics.height()) / 2 - 1;
        int clicks = 0;
        for (const int x : {left + 1, left + textWidth / 2, left + textWidth - 2}) {
            const QPoint at(x, lowerEdge);
            // mouseClick delivers straight to the link even when another widget lies on top, so
            // childAt is what finds a cover.
            EXPECT_EQ(window->childAt(link->mapTo(window.get(), at)), link) << "covered at " << x;
            QTest::mouseClick(link, Qt::LeftButton, {}, at);
            ++clicks;
        }
        EXPECT_EQ(followed.count(), clicks);
    }

    // Prepares with the package manager reporting `progress`, then ending with `outcome`.
    void prepare(QList<PreparationProgress> progress, std::optional<TranslationError> outcome) {
        steps = std::move(progress);
        end = std::move(outcome);
        model().retryTranslation();
        // Moves no time: only work that is already due runs, which leaves the checking state
        // before the first step is reported.
        advance(0ms);
    }

    // Lets each step of the preparation and the checks around it run out.
    void finish() {
        // Time moves in small steps because the session starts a sleep only after the one before
        // it has ended.
        for (int step = 0; step < 5; ++step)
            advance(100ms);
    }

    void drawEveryPhase(bool isQuickPanel, Appearance look) {
        surface = isQuickPanel ? QStringLiteral("quick-panel") : QStringLiteral("main");
        appearance = look == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
        CurrentAppearance::instance().set(look);
        const TranslationDirection englishCatalan(TranslationLanguage{"en"}, TranslationLanguage{"ca"});
        // Stays at supported for the whole run, so even a preparation that ends without an error
        // finds the languages not ready.
        availability[englishCatalan.id()] = AvailabilityStatus::supported;
        makeView(isQuickPanel, englishCatalan, preparingEngine());
        model().editSource(QStringLiteral("Good morning"), TranslationInputOrigin::paste, false);
        advance(100ms);
        check("needs-preparation");

        const QString package = QStringLiteral("apertium-eng-cat");
        // The first report has no number; the next two carry 40 and 100. The last has the longer
        // name, to try the status line with a long text.
        prepare({{package, std::nullopt, QString()},
                 {package, 40, QStringLiteral("cg3")},
                 {package, 100, QStringLiteral("apertium-lex-tools")}},
                packageError(PackageError::installFailed));
        check("checking");
        advance(100ms); // the availability check; then the first step
        check("checking-installing");
        advance(100ms);
        check("checking-downloading");
        advance(100ms);
        check("checking-downloading-long");
        advance(100ms);
        check("failed");

        prepare({{package, std::nullopt, QString()}}, packageError(PackageError::packageKitUnavailable));
        finish();
        check("install-by-hand-without-packagekit");
        prepare({{package, std::nullopt, QString()}}, packageError(PackageError::noAuthorizationPrompt));
        finish();
        check("install-by-hand-without-prompt");

        // Installed without an error, and still not there.
        prepare({}, std::nullopt);
        finish();
        check("not-ready");
        // A bare retry keeps the empty steps and the missing error from the last prepare, so the
        // same outcome comes a second time.
        model().retryTranslation();
        finish();
        check("still-not-ready");
        window.reset();
    }

    QList<PreparationProgress> steps;
    std::optional<TranslationError> end;
    QString surface;
    QString appearance;
};

// One test for each pairing of window and appearance, so each starts from a fresh fixture.
TEST_F(PreparationLayoutTest, MainWindowLight) {
    drawEveryPhase(false, Appearance::light);
}
TEST_F(PreparationLayoutTest, MainWindowDark) {
    drawEveryPhase(false, Appearance::dark);
}
TEST_F(PreparationLayoutTest, QuickPanelLight) {
    drawEveryPhase(true, Appearance::light);
}
TEST_F(PreparationLayoutTest, QuickPanelDark) {
    drawEveryPhase(true, Appearance::dark);
}

} // namespace
} // namespace tolvane::test
