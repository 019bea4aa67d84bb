/*
 * Resets only LC_NUMERIC to "C"; setlocale affects the whole process.
 */
#include "common/base/ProgramLocale.h"

#include <clocale>

void SetProgramNumericLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}
