// White's contrast to a colour, as the web's readability rules measure it (4.5 to 1 reads as
// text on a screen, 7 to 1 as small print), for the tests of what prints on white paper.
#pragma once

#include <cmath>
#include <cstdint>

// `colour` is 0x00BBGGRR.
inline double ContrastToWhite(std::uint32_t colour)
{
    double luminance = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double c = static_cast<double>((colour >> (8 * i)) & 0xFF) / 255;
        luminance += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return 1.05 / (luminance + 0.05);
}
