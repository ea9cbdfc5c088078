#include "app/QuitOnSignal.h"
#include "app/TolvaneApp.h"

#include <QApplication>

using namespace tolvane;

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    QApplication::setDesktopFileName(QStringLiteral("tolvane"));
    quitApplicationOnTerminationSignals();

    TolvaneApp app;
    return QApplication::exec();
}
