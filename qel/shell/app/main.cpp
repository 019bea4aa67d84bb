#include "common/base/ProgramLocale.h"
#include "common/qtromanian/ScopedRomanianUi.h"
#include "qel/shell/app/AppPictures.h"
#include "qel/shell/app/QelApp.h"
#include "qel/shell/dialogs/MessageDialog.h"

#include <QtWidgets/QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    SetProgramNumericLocale();
    // Calendars and Qt's own dialogs speak Romanian whatever the desktop's language.
    const ScopedRomanianUi romanianUi;
    QApplication::setWindowIcon(AppIcon());
    // Messages go to the "Mesaj" dialog from here on, the start-up's own included.
    const MessageHandler previous = InstallMessageDialog();
    const int code = theApp.Run();
    SetMessageHandler(previous);
    return code;
}
