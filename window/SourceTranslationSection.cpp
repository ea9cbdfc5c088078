/*
 * Lays out the source half of the panel and hands the host's state to its parts. The column holds
 * a gap for the picker, which is placed by hand, and gives the remaining height to one grid cell
 * shared by placeholder and editor. setFields() passes a full set of values on to all three, and
 * the section keeps no copy.
 */
#include "window/SourceTranslationSection.h"

#include "window/LanguagePicker.h"
#include "window/design/TolvaneLabel.h"
#include "window/TranslationSourceEditor.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int margin = 12;

} // namespace

SourceTranslationSection::SourceTranslationSection(TranslationLanguageCatalog& catalog, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(16);

    // The picker lies over the first row, its focus ring reaching into the margins.
    m_picker = new LanguagePicker(LanguagePicker::Side::source, catalog, this);
    // The picker is not in the column, so this gap is what keeps the editor from starting at the
    // picker's row.
    column->addSpacing(LanguagePicker::labelHeight);

    // The placeholder lies under the editor, which draws no background, at its first line.
    auto* editorArea = new QGridLayout;
    editorArea->setContentsMargins(0, 0, 0, 0);
    m_placeholder = new TolvaneLabel(5, TolvanePalette::Token::placeholderText, this);
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_placeholder->setContentsMargins(0, 1, 0, 0);
    m_placeholder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_editor = new TranslationSourceEditor(this);
    editorArea->addWidget(m_placeholder, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    editorArea->addWidget(m_editor, 0, 0);
    m_editor->raise();
    column->addLayout(editorArea, 1);
}

void SourceTranslationSection::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout moves the picker, so each resize must. At a width of 300 it is given 276 from x =
    // 12.
    m_picker->setGeometry(m_picker->frameFor(QPoint(margin, margin), width() - 2 * margin));
}

void SourceTranslationSection::setFields(const Fields& fields) {
    // The direction goes in first, so that the frame below is worked out with the new languages
    // set.
    m_picker->setDirection(fields.direction);
    m_picker->setGeometry(m_picker->frameFor(QPoint(margin, margin), width() - 2 * margin));
    m_picker->setCanSwap(fields.canSwap);
    m_picker->setEnabled(!fields.isBusy);

    // Only a truly empty text shows it: a space already is text.
    m_placeholder->setVisible(fields.sourceText.isEmpty());
    m_placeholder->setText(fields.direction.source.inputPlaceholder());

    m_editor->setText(fields.sourceText);
    m_editor->setFocused(fields.sourceFocused);
    // Leaving on Tab and the hint that mentions Tab both follow isReplacing, so they change
    // together.
    m_editor->setLeavesOnTab(fields.isReplacing);
    m_editor->setHint(fields.isReplacing ? std::optional<QString>(QString::fromUtf8(replacingHint))
                                         : std::nullopt);
}

} // namespace tolvane
