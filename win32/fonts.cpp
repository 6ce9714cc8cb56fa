#include "win32/fonts.h"

#include <array>
#include <cmath>

#include "win32/wide_text.h"

namespace kavro::win32 {
namespace {

constexpr std::string_view ScriptFace = "BrushScript BT";
// Nearest first: the same brush script under its other names, the script
// faces that come with Windows, then a free brush script that Linux
// distributions package and Wine finds through fontconfig.
constexpr std::array<const wchar_t*, 5> ScriptFallbacks{
    L"Brush Script MT", L"Brush Script Std", L"Segoe Script", L"Script MT Bold", L"Kaushan Script"};

bool SystemHasFace(const std::wstring& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

}  // namespace

int FontPixelHeight(double points, UINT dpi) {
    return static_cast<int>(std::lround(points * dpi / 72.0));
}

std::wstring ChooseFace(std::string_view face, const FaceAvailable& available) {
    std::wstring wide = Widen(face);
    if (face != ScriptFace || available(wide)) return wide;
    for (const wchar_t* fallback : ScriptFallbacks) {
        if (available(fallback)) return fallback;
    }
    return Widen(forms::DefaultFont.face);
}

std::wstring FaceToUse(std::string_view face) { return ChooseFace(face, SystemHasFace); }

UniqueFont MakeFont(const forms::Font& font, UINT dpi, int width) {
    const std::wstring face = FaceToUse(font.face);
    const bool script = font.face == ScriptFace && face != Widen(forms::DefaultFont.face);
    return UniqueFont(CreateFontW(
        -FontPixelHeight(font.points, dpi), width, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
        FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
        DEFAULT_PITCH | (script ? FF_SCRIPT : FF_DONTCARE), face.c_str()));
}

}  // namespace kavro::win32
