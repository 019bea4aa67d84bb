#include "common/base/ProgramLocale.h"
#include "common/db/DbLibrary.h"
#include "common/qtromanian/ScopedRomanianUi.h"
#include "velpatch/MainFrm.h"
#include "velpatch/SplashFrm.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetProgramNumericLocale();
    // Qt's own dialogs (the folder chooser, message boxes) speak Romanian whatever the desktop's language.
    const ScopedRomanianUi romanianUi;
    QApplication::setApplicationDisplayName(QStringLiteral("Velpatch"));
    // Database errors are shown in the window; the updater keeps no error log of its own.
    SetErrorLogFile("", "");

    auto splash = std::make_unique<TSplashFrm>();
    splash->show();
    QApplication::processEvents();
    splash->repaint();

    TmainFrm mainFrm;
    splash->hide();
    splash.reset();
    mainFrm.show();
    return QApplication::exec();
}
