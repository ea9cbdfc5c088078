/*
 * Builds a setting's row from a label column and a box of controls, and leaves their arrangement
 * to SettingsRowLayout. The outer column holds that layout first and the note, if there is one,
 * below it. The status label exists only when the constructor was given a status, while controls
 * and notes come later.
 */
#include "settings/blocks/SettingsRow.h"

#include "settings/blocks/SettingsRowLayout.h"
#include "settings/blocks/SettingsSupportingText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tolvane {

SettingsRow::SettingsRow(const QString& title, const std::optional<QString>& status,
                         const std::optional<QString>& description, QWidget* parent)
    : QWidget(parent), m_column(new QVBoxLayout(this)) {
    using Token = TolvanePalette::Token;
    m_column->setContentsMargins(16, 12, 16, 12);
    m_column->setSpacing(8);

    auto* label = new QWidget(this);
    auto* labelColumn = new QVBoxLayout(label);
    labelColumn->setContentsMargins(0, 0, 0, 0);
    labelColumn->setSpacing(2);
    auto* titleText = new TolvaneLabel(2, Token::primaryText, label);
    titleText->setText(title);
    titleText->setWordWrap(true);
    labelColumn->addWidget(titleText);
    if (status) {
        m_status = new TolvaneLabel(12, Token::secondaryText, label);
        m_status->setText(*status);
        m_status->setWordWrap(true);
        labelColumn->addWidget(m_status);
    }
    if (description) labelColumn->addWidget(new SettingsSupportingText(*description, Token::secondaryText, label));

    auto* controls = new QWidget(this);
    controls->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_controls = new QHBoxLayout(controls);
    m_controls->setContentsMargins(0, 0, 0, 0);
    m_controls->setSpacing(8);

    auto* row = new SettingsRowLayout;
    // The order matters: SettingsRowLayout takes its first child as the label and its second as
    // the controls.
    row->addWidget(label);
    row->addWidget(controls);
    m_column->addLayout(row);
}

void SettingsRow::addControl(QWidget* control) {
    m_controls->addWidget(control, 0, Qt::AlignVCenter);
}

void SettingsRow::setStatus(const QString& status) {
    // A row built without a status has no label to update, so the call does nothing.
    if (m_status) m_status->setText(status);
}

void SettingsRow::setNote(QWidget* note) {
    // Without this return, setting the current note again would schedule it for deletion and then
    // put it back.
    if (note == m_note) return;
    if (m_note) {
        m_column->removeWidget(m_note);
        m_note->hide();
        // Deletion waits for the event loop, so a note can be replaced from within one of its own
        // signals.
        m_note->deleteLater();
    }
    m_note = note;
    if (m_note) {
        m_note->setParent(this);
        m_column->addWidget(m_note);
        m_note->show();
    }
}

} // namespace tolvane
