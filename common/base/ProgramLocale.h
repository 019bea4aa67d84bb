#pragma once

// Called by a program once its QApplication is made. QApplication takes every locale category
// of the C library from the environment; the program keeps the desktop's texts, sorting and
// dates but sets LC_NUMERIC back to "C", so that the code it loads (database drivers, libzip,
// shapelib) reads and writes numbers with a decimal point as the formats they handle require.
// A library never calls this: it would change its host's locale.
void SetProgramNumericLocale();
