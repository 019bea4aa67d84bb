#pragma once

#include <cstdint>

// A colour in the Windows 0x00BBGGRR form, as the dialogs and the stored colours give it.
using ColorRef = std::uint32_t;

// Required fields: light yellow while empty, light green once filled.
inline constexpr ColorRef kRequiredEmptyColor = 0xCEFFFF;
inline constexpr ColorRef kRequiredFilledColor = 0xCAFFCA;
inline constexpr ColorRef kBlackColor = 0x000000;
inline constexpr ColorRef kWhiteColor = 0xFFFFFF;

[[nodiscard]] constexpr int ColorRefRed(ColorRef c) { return static_cast<int>(c & 0xFFu); }
[[nodiscard]] constexpr int ColorRefGreen(ColorRef c) { return static_cast<int>((c >> 8) & 0xFFu); }
[[nodiscard]] constexpr int ColorRefBlue(ColorRef c) { return static_cast<int>((c >> 16) & 0xFFu); }
[[nodiscard]] constexpr ColorRef MakeColorRef(int red, int green, int blue)
{
    return static_cast<ColorRef>(red & 0xFF) | (static_cast<ColorRef>(green & 0xFF) << 8)
        | (static_cast<ColorRef>(blue & 0xFF) << 16);
}
