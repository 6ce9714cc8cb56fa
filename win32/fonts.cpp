#include "win32/fonts.h"

#include <cmath>

#include "win32/wide_text.h"

namespace kavro::win32 {
namespace {

constexpr std::string_view ScriptFace = "BrushScript BT";
// Nearest first: the same brush script under its other names, then the
// script faces that come with Windows.
constexpr const wchar_t* ScriptFallbacks[] = {L"Brush Script MT", L"Brush Script Std",
                                              L"Segoe Script", L"Script MT Bold"};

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

std::wstring FaceToUse(std::string_view face) {
    std::wstring wide = Widen(face);
    if (face != ScriptFace || SystemHasFace(wide)) return wide;
    for (const wchar_t* fallback : ScriptFallbacks) {
        if (SystemHasFace(fallback)) return fallback;
    }
    // None at all: the font mapper then picks any face of the script family.
    return {};
}

UniqueFont MakeFont(const forms::Font& font, UINT dpi) {
    const std::wstring face = FaceToUse(font.face);
    const BYTE family = font.face == ScriptFace ? FF_SCRIPT : FF_DONTCARE;
    return UniqueFont(CreateFontW(-FontPixelHeight(font.points, dpi), 0, 0, 0,
                                  font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | family, face.c_str()));
}

}  // namespace kavro::win32
