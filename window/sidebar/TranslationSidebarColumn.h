#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tolvane {

class TranslationSidebar;

// The main window's sidebar as the layout places it: 232 px wide while shown and no width at all
// while hidden; showing slides it in from 12 px to the left as it fades in. A hidden sidebar cannot
// be clicked, focused or read by a screen reader.
class TranslationSidebarColumn : public QWidget {
    Q_OBJECT
public:
    // Starts hidden; takes the sidebar as its child.
    explicit TranslationSidebarColumn(TranslationSidebar* sidebar, QWidget* parent = nullptr);

    TranslationSidebar* sidebar() const { return m_sidebar; }
    bool isShown() const { return m_shown; }
    
    // Running while the sidebar slides.
    QVariantAnimation& transition() const { return *m_transition; }

    // A pointer action slides the sidebar (0.22 s in, 0.18 s out); the keyboard, a screen reader or
    // Reduce Motion change it at once.
    void setShown(bool shown, bool animated);

    QSize sizeHint() const override;

signals:
    // The column's width changed: whatever lies beside it moves along.
    void widthChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setProgress(qreal progress);
    void placeSidebar();

    TranslationSidebar* m_sidebar;
    QVariantAnimation* m_transition;
    bool m_shown = false;
    qreal m_progress = 0;
};

} // namespace tolvane
