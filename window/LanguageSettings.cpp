/*
 * Hands the request to the catalog, along with a callback that shows manual instructions as an
 * alert.
 */
#include "window/LanguageSettings.h"

#include "core/TranslationLanguageCatalog.h"
#include "window/design/TolvaneAlert.h"

#include <QPointer>

namespace tolvane {

void openLanguageSettings(QWidget* parent) {
    // Guarded: if the parent is gone when the callback runs, the alert gets a null window.
    QPointer<QWidget> owner(parent);
    TranslationLanguageCatalog::openLanguageSettings(
        [owner](const TranslationLanguageCatalog::ManualSettingsAlert& alert) {
            TolvaneAlert::present(alert.messageText, alert.informativeText,
                                  owner ? owner->window() : nullptr);
        });
}

} // namespace tolvane
