// The main program's start-up as main.cpp runs it, on the application folder given, ending once
// the main window is shown.
//
//   bench_qel_startup <application folder>
#include "ShownWindowQuit.h"
#include "common/base/ProgramLocale.h"
#include "qel/shell/app/AppPictures.h"
#include "qel/shell/app/QelApp.h"
#include "qel/shell/dialogs/MessageDialog.h"


int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    CQelApp::SetAppPath(argv[1]);
    QApplication application(argc, argv);
    SetProgramNumericLocale();
    QApplication::setWindowIcon(AppIcon());
    const MessageHandler previous = InstallMessageDialog();
    QuitWhenMainWindowShown();
    const int code = theApp.Run();
    SetMessageHandler(previous);
    return code;
}
