#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QAbstractButton;

namespace tolvane {

// A row of joined segments of which one is selected, bound to a value it does not own: choosing a
// segment asks for it through `chosen`; the owner selects it with `setSelected` once applied.
// Each segment is its own button, so keyboard and screen-reader users reach every choice.
class SettingsSegmentedPicker final : public QWidget {
    Q_OBJECT
public:
    // `title` names the picker for screen readers; it is not drawn.
    SettingsSegmentedPicker(const QString& title, const QStringList& segments, QWidget* parent = nullptr);

    int selected() const { return m_selected; }
    void setSelected(int index);
    QAbstractButton* segment(int index) const { return m_segments.value(index); }

signals:
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QAbstractButton*> m_segments;
    int m_selected = -1;
};

} // namespace tolvane
