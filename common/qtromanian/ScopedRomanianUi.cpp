#include "common/qtromanian/ScopedRomanianUi.h"

namespace {

// Makes Romanian the default locale; gives back the one it replaces.
QLocale MakeRomanianDefault()
{
    QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
    return previous;
}

}  // namespace

ScopedRomanianUi::ScopedRomanianUi() : previousLocale_(MakeRomanianDefault())
{
}

ScopedRomanianUi::~ScopedRomanianUi()
{
    QLocale::setDefault(previousLocale_);
}
