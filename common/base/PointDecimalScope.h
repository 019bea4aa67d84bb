#pragma once

#include <locale.h>

// While alive, the calling thread reads and writes numbers with a decimal point: its LC_NUMERIC
// is "C", every other category stays as the thread had it. Database drivers format and read
// numbers through the C library (psqlODBC writes a numeric column fetched as text with the
// locale's decimal comma), and a library runs inside host programs that keep their own locale;
// this scope changes only the calling thread, for the length of a call, and puts its locale
// back afterwards. Nothing is changed when LC_NUMERIC already writes a plain point.
class PointDecimalScope {
public:
    PointDecimalScope() noexcept;
    PointDecimalScope(const PointDecimalScope&) = delete;
    PointDecimalScope& operator=(const PointDecimalScope&) = delete;
    ~PointDecimalScope();

private:
    locale_t previous_{};
    locale_t own_{};
};
