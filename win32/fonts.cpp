#include "win32/fonts.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "forms/fonts.h"
#include "win32/wide_text.h"

namespace kavro::win32 {
namespace {

bool SystemHasFace(const std::wstring& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    const WindowDc screen(nullptr);
    EnumFontFamiliesExW(
        screen.get(), &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace

int FontPixelHeight(double points, UINT dpi) {
    return static_cast<int>(std::lround(points * dpi / 72.0));
}

std::wstring ChooseFace(std::string_view face, const FaceAvailable& available) {
    std::wstring wide = Widen(face);
    // A bitmap face gives way to its outline substitutes while there are any.
    const bool outlineFirst = forms::IsBitmapFace(face);
    if (!outlineFirst && available(wide)) return wide;
    for (std::string_view substitute : forms::SubstitutesFor(face)) {
        std::wstring candidate = Widen(substitute);
        if (available(candidate)) return candidate;
    }
    if (outlineFirst && available(wide)) return wide;
    // A face with no substitute on this system: the interface font, which
    // every system has in some form, for a script face; the face itself,
    // which GDI maps to its nearest, for any other.
    return face == forms::ScriptFace ? ChooseFace(forms::DefaultFont.face, available) : wide;
}

std::wstring FaceToUse(std::string_view face) {
    // Asking the system for a face means enumerating its fonts: each face the
    // windows name is asked about once, on the windows' thread.
    static std::map<std::string, std::wstring, std::less<>> chosen;
    const auto known = chosen.find(face);
    if (known != chosen.end()) return known->second;
    return chosen.emplace(std::string(face), ChooseFace(face, SystemHasFace)).first->second;
}

UniqueFont MakeFont(const forms::Font& font, UINT dpi, int width) {
    const std::wstring face = FaceToUse(font.face);
    const bool script = font.face == forms::ScriptFace && face != Widen(forms::DefaultFont.face);
    // The family tells GDI what to fall back to where the face is missing;
    // TrueType is asked for, as it scales to every size and narrows.
    const BYTE family = script ? FF_SCRIPT : forms::IsSerifFace(font.face) ? FF_ROMAN : FF_SWISS;
    return UniqueFont(CreateFontW(-FontPixelHeight(font.points, dpi), width, 0, 0,
                                  font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | family, face.c_str()));
}

}  // namespace kavro::win32
