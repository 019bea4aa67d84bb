// The anchor of the start-up benchmark: an empty main window, shown maximised.
#include "ShownWindowQuit.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TARVO"));
    window.showMaximized();
    QuitWhenMainWindowShown();
    return QApplication::exec();
}
