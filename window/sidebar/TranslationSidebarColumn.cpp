#include "window/sidebar/TranslationSidebarColumn.h"

#include "window/design/TolvaneMotion.h"
#include "window/sidebar/TranslationSidebar.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include <cmath>

namespace tolvane {

namespace {

constexpr UnitCurve slideCurve({0.25, 1}, {0.5, 1});
constexpr int showMilliseconds = 220;
constexpr int hideMilliseconds = 180;
// How far to the left a hidden sidebar waits.
constexpr qreal slideDistance = 12;

} // namespace

TranslationSidebarColumn::TranslationSidebarColumn(TranslationSidebar* sidebar, QWidget* parent)
    : QWidget(parent), m_sidebar(sidebar), m_transition(new QVariantAnimation(this)) {
    m_sidebar->setParent(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_transition->setEasingCurve(slideCurve.easing());
    connect(m_transition, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setProgress(value.toReal()); });
    connect(m_transition, &QVariantAnimation::finished, this, [this] { setProgress(m_shown ? 1 : 0); });
    setProgress(0);
}

QSize TranslationSidebarColumn::sizeHint() const {
    return {width(), m_sidebar->sizeHint().height()};
}

void TranslationSidebarColumn::setShown(bool shown, bool animated) {
    m_transition->stop();
    m_shown = shown;
    // A sidebar on its way out takes no clicks.
    m_sidebar->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    const qreal target = shown ? 1 : 0;
    if (!animated || m_progress == target) {
        setProgress(target);
        return;
    }
    m_transition->setDuration(shown ? showMilliseconds : hideMilliseconds);
    m_transition->setStartValue(m_progress);
    m_transition->setEndValue(target);
    m_transition->start();
}

void TranslationSidebarColumn::setProgress(qreal progress) {
    m_progress = progress;
    const int oldWidth = width();
    setFixedWidth(int(std::round(TranslationSidebar::sidebarWidth * progress)));
    // Hidden means gone for the pointer, the focus chain and screen readers alike.
    m_sidebar->setVisible(progress > 0);
    if (progress > 0 && progress < 1) {
        auto* fade = qobject_cast<QGraphicsOpacityEffect*>(m_sidebar->graphicsEffect());
        if (!fade) {
            fade = new QGraphicsOpacityEffect(m_sidebar);
            m_sidebar->setGraphicsEffect(fade);
        }
        fade->setOpacity(progress);
    } else {
        // Drawn directly once still: the effect renders the whole sidebar off screen.
        m_sidebar->setGraphicsEffect(nullptr);
    }
    placeSidebar();
    if (width() != oldWidth) emit widthChanged();
}

void TranslationSidebarColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeSidebar();
}

void TranslationSidebarColumn::placeSidebar() {
    // The column clips its child, so the sidebar slides in from under its left edge.
    m_sidebar->setGeometry(int(std::round(-slideDistance * (1 - m_progress))), 0,
                           TranslationSidebar::sidebarWidth, height());
}

} // namespace tolvane
