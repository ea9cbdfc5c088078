#include "app/QuitOnSignal.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    QApplication::setDesktopFileName(QStringLiteral("tolvane"));
    quitApplicationOnTerminationSignals();

    QWidget mainWindow;
    mainWindow.setObjectName(QStringLiteral("tolvane-main"));
    mainWindow.setWindowTitle(QStringLiteral("Tolvane"));
    mainWindow.resize(728, 366);
    mainWindow.setMinimumSize(640, 320);
    mainWindow.show();

    return QApplication::exec();
}
