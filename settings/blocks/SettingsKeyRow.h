#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace tolvane {

// One line of the Quick Panel key reference: what a key does, and the keys. It is read out as one
// element: `spoken` when given, otherwise the action and the keys in words.
class SettingsKeyRow final : public QWidget {
    Q_OBJECT
public:
    SettingsKeyRow(const QString& action, const QString& keys, const std::optional<QString>& spoken,
                   QWidget* parent = nullptr);

    // What a screen reader says for the row.
    static QString accessibleLabel(const QString& action, const QString& keys,
                                   const std::optional<QString>& spoken);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_action;
    QString m_keys;
};

} // namespace tolvane
