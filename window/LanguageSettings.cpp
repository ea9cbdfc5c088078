#include "window/LanguageSettings.h"

#include "core/TranslationLanguageCatalog.h"

#include <QMessageBox>
#include <QPointer>

namespace tolvane {

void openLanguageSettings(QWidget* parent) {
    QPointer<QWidget> owner(parent);
    TranslationLanguageCatalog::openLanguageSettings([owner](const TranslationLanguageCatalog::ManualSettingsAlert& alert) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Tolvane"), alert.messageText, QMessageBox::NoButton,
                        owner);
        box.setInformativeText(alert.informativeText);
        box.addButton(alert.button, QMessageBox::AcceptRole);
        box.exec();
    });
}

} // namespace tolvane
