#pragma once

#include "settings/SettingsCommands.h"
#include "settings/SettingsValues.h"

#include <QWidget>

class QAbstractButton;

namespace tolvane {

// The application's mark, name and version, its credits, the guide, update and bug-report
// actions, and the footnote with the acknowledgements and the privacy link.
class SettingsAboutPane final : public QWidget {
    Q_OBJECT
public:
    static constexpr int maximumWidth = 444;

    // `updateSite` and `supportAddress` are named in the rows' descriptions; an empty update site
    // means this build does not check for updates.
    SettingsAboutPane(SettingsCommands commands, const QString& updateSite, const QString& supportAddress,
                      QWidget* parent = nullptr);

    void update(const SettingsValues& values);

    // The Updates row's sentence.
    static QString updatesDescription(const QString& updateSite);

    QWidget* identity() const { return m_identity; }
    QAbstractButton* guideButton() const { return m_guide; }
    QAbstractButton* updatesButton() const { return m_updates; }
    QAbstractButton* supportButton() const { return m_support; }

private:
    SettingsCommands m_commands;
    QWidget* m_identity;
    QAbstractButton* m_guide;
    QAbstractButton* m_updates;
    QAbstractButton* m_support;
};

} // namespace tolvane
