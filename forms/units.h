// Twips, the unit every place in the window data is written in, turned into
// pixels. Qt works in device-independent pixels (96 dots per inch) and
// scales them itself; Win32 works in the window's own pixels at its DPI.
#pragma once

namespace kavro::forms {

inline constexpr int TwipsPerInch = 1440;
// Device-independent pixels: 15 twips to a pixel.
inline constexpr int StandardDpi = 96;

// `twips` in pixels at `dpi`, rounded to the nearest pixel, halves away from
// zero.
constexpr int TwipsToPixels(int twips, int dpi = StandardDpi) {
    const long long scaled = static_cast<long long>(twips) * dpi;
    const long long half = TwipsPerInch / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / TwipsPerInch
                                        : -((-scaled + half) / TwipsPerInch));
}

// `pixels` at 96 dpi in pixels at `dpi`, rounded as TwipsToPixels rounds.
constexpr int ScaledPixels(int pixels, int dpi) {
    return TwipsToPixels(pixels * (TwipsPerInch / StandardDpi), dpi);
}

// From this dpi up (one and a half times the standard) the pictures drawn at
// twice their size are shown, so that none is blown up from the small one.
inline constexpr int DoubleSizePictureDpi = 144;

// The scale the pictures shown on a screen of `dpi` were drawn at: 1 or 2.
constexpr int PictureScaleAt(int dpi) { return dpi >= DoubleSizePictureDpi ? 2 : 1; }

}  // namespace kavro::forms
