#pragma once

#include <clocale>
#include <string>

namespace tarvo::test {

// Every category of the C library's locale set to ro_RO.UTF-8 (a decimal comma, a point between
// thousands) for the length of a scope, as a Romanian desktop or a host program sets it; the
// locale from before is put back at the end.
class RomanianLocale {
public:
    static constexpr const char* kMissing = "the ro_RO.UTF-8 locale is missing (scripts/install-deps.sh makes it)";

    RomanianLocale()
        : previous_(std::setlocale(LC_ALL, nullptr))
        , active_(std::setlocale(LC_ALL, "ro_RO.UTF-8") != nullptr)
    {
    }
    RomanianLocale(const RomanianLocale&) = delete;
    RomanianLocale& operator=(const RomanianLocale&) = delete;
    ~RomanianLocale() { std::setlocale(LC_ALL, previous_.c_str()); }

    // False when the locale is not installed; the process then keeps the one it had.
    [[nodiscard]] bool Active() const { return active_; }

private:
    std::string previous_;
    bool active_;
};

}  // namespace tarvo::test
