// The yardsticks for an idle Tolvane: a plain Qt Widgets window showing a label, nothing else; with
// the argument "editor", a plain window whose focused text field shows a blinking caret instead.
#include <QApplication>
#include <QLabel>
#include <QTextEdit>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const bool editor = application.arguments().contains(QStringLiteral("editor"));
    QWidget* window = editor ? static_cast<QWidget*>(new QTextEdit) : new QLabel(QStringLiteral("Plain label"));
    window->setWindowTitle(QStringLiteral("Plain label"));
    window->resize(400, 200);
    window->show();
    window->setFocus();
    const int status = QApplication::exec();
    delete window;
    return status;
}
