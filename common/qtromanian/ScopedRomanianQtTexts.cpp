#include "common/qtromanian/ScopedRomanianQtTexts.h"

#include "common/qtromanian/RomanianQtTextTable.h"

#include <QCoreApplication>

namespace {

// A standard button's text tells whether the Romanian texts are installed already.
bool QtSpeaksRomanian()
{
    constexpr char kContext[] = "QPlatformTheme";
    constexpr char kSource[] = "Cancel";
    return QCoreApplication::translate(kContext, kSource) == QString::fromUtf8(FindRomanianQtText(kContext, kSource));
}

}  // namespace

ScopedRomanianQtTexts::ScopedRomanianQtTexts()
{
    if (QCoreApplication::instance() && !QtSpeaksRomanian())
        installed_ = QCoreApplication::installTranslator(&texts_);
}

ScopedRomanianQtTexts::~ScopedRomanianQtTexts()
{
    if (installed_)
        QCoreApplication::removeTranslator(&texts_);
}
