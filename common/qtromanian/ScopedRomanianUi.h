#pragma once

#include "common/qtromanian/ScopedRomanianQtTexts.h"

#include <QLocale>

// While this object lives, the widgets that Qt draws speak Romanian whatever the desktop's
// language: the default locale gives calendars their Romanian month and day names and Monday
// as the first day of the week, and the Romanian texts translate Qt's dialogs, context menus and
// standard buttons. The programs hold one for their whole run, made before their first widget
// (a widget keeps the default locale it was made with).
//
// The numbers the program shows are written by its own formatting, not by QLocale, and Qt's
// QString::number keeps the C locale: the default locale does not change them.
class ScopedRomanianUi {
public:
    ScopedRomanianUi();
    ~ScopedRomanianUi();
    ScopedRomanianUi(const ScopedRomanianUi&) = delete;
    ScopedRomanianUi& operator=(const ScopedRomanianUi&) = delete;

private:
    QLocale previousLocale_;
    ScopedRomanianQtTexts texts_;
};
