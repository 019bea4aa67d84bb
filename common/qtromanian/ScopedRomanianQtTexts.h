#pragma once

#include "common/qtromanian/QtFileDialogFitter.h"
#include "common/qtromanian/RomanianQtTexts.h"

// Installs the Romanian texts into the application while this object lives, unless Qt speaks
// Romanian already (a program that installed them for its whole run): the report library does
// this around its own dialogs, whatever program hosts it. With them, the file dialogs that Qt
// makes itself get the program's dates and whole columns (QtFileDialogFitter).
class ScopedRomanianQtTexts {
public:
    ScopedRomanianQtTexts();
    ~ScopedRomanianQtTexts();
    ScopedRomanianQtTexts(const ScopedRomanianQtTexts&) = delete;
    ScopedRomanianQtTexts& operator=(const ScopedRomanianQtTexts&) = delete;

private:
    RomanianQtTexts texts_;
    QtFileDialogFitter fileDialogs_;
    bool installed_ = false;
};
