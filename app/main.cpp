#include "app/QuitOnSignal.h"
#include "core/BetaGuidance.h"
#include "core/TranslationLanguageCatalog.h"
#include "core/TranslationLibrary.h"
#include "core/TranslationViewModel.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/gui/LiveClipboard.h"
#include "platform/gui/PointerEventProbe.h"
#include "shell/MainWindow.h"
#include "window/ContentView.h"
#include "window/LiveTranslation.h"

#include <QApplication>

using namespace tolvane;

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    QApplication::setDesktopFileName(QStringLiteral("tolvane"));
    quitApplicationOnTerminationSignals();

    TranslationViewHost host;
    host.clipboard = liveClipboard();
    host.isPointerEvent = livePointerEventProbe();
    auto model = std::make_unique<TranslationViewModel>(
        TranslationViewModel::Surface::main, TranslationLibrary::shared(),
        TranslationPairMemory(UserDefaults::standard()), LiveTranslation::dependencies(), std::move(host),
        DiagnosticsStore::shared(), Clock::live());
    auto* view = new ContentView(
        std::move(model), TranslationLanguageCatalog::shared(),
        LanguageMenuPresenter::live([] { BetaGuidance::shared().show(GuidancePage::languages); }));

    MainWindow mainWindow(view);
    mainWindow.show();
    // Opening Tolvane is almost always followed by typing or pasting: start in the editor.
    view->model().setSourceFocused(true);

    return QApplication::exec();
}
