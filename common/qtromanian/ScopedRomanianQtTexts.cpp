#include "common/qtromanian/ScopedRomanianQtTexts.h"

#include "common/qtromanian/RomanianQtTextTable.h"

#include <QCoreApplication>

namespace {

// A standard button's text tells whether the Romanian texts are installed already.
bool QtSpeaksRomanian()
{
    // When this already reads as the table's Romanian, some translator serving the table is
    // installed.
    constexpr char kContext[] = "QPlatformTheme";
    constexpr char kSource[] = "Cancel";
    return QCoreApplication::translate(kContext, kSource) == QString::fromUtf8(FindRomanianQtText(kContext, kSource));
}

}  // namespace

ScopedRomanianQtTexts::ScopedRomanianQtTexts()
{
    // Nothing is installed without an application, or when Qt already speaks Romanian.
    if (QCoreApplication::instance() && !QtSpeaksRomanian())
        installed_ = QCoreApplication::installTranslator(&texts_);
    // The fitter is installed only with the translator, so the one flag tells the destructor to
    // remove both.
    if (installed_)
        QCoreApplication::instance()->installEventFilter(&fileDialogs_);
}

ScopedRomanianQtTexts::~ScopedRomanianQtTexts()
{
    if (!installed_)
        return;
    // The application may be gone by now; the filter is removed only from one that still exists.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(&fileDialogs_);
    QCoreApplication::removeTranslator(&texts_);
}
