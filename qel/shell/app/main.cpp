#include "qel/shell/app/QelApp.h"
#include "qel/shell/dialogs/MessageDialog.h"

#include <QtGui/QIcon>
#include <QtWidgets/QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/qel/res/app.png")));
    // Messages go to the "Mesaj" dialog from here on, the start-up's own included.
    const MessageHandler previous = InstallMessageDialog();
    const int code = theApp.Run();
    SetMessageHandler(previous);
    return code;
}
