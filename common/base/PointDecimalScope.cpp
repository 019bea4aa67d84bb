#include "common/base/PointDecimalScope.h"

#include <langinfo.h>

#include <cstring>

namespace {

// The thread's numbers already look as in the C locale: a point and no thousands separator.
bool WritesPlainPoint()
{
    return std::strcmp(nl_langinfo(RADIXCHAR), ".") == 0 && *nl_langinfo(THOUSEP) == '\0';
}

}  // namespace

PointDecimalScope::PointDecimalScope() noexcept
{
    if (WritesPlainPoint())
        return;
    const locale_t base = duplocale(uselocale(locale_t{}));
    if (base == locale_t{})
        return;
    own_ = newlocale(LC_NUMERIC_MASK, "C", base);
    if (own_ == locale_t{}) {
        freelocale(base);
        return;
    }
    previous_ = uselocale(own_);
}

PointDecimalScope::~PointDecimalScope()
{
    if (own_ == locale_t{})
        return;
    uselocale(previous_);
    freelocale(own_);
}
