// What the windows draw with, apart from any window: a face for every face
// the data names, every stored picture, the marble drawn at the screen's
// scale; and how a failed step is described.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "win32/fonts.h"
#include "win32/handles.h"
#include "win32/pictures.h"
#include "win32/system_error.h"

namespace kavro::win32::testing {
namespace {

struct FaceCase {
    const char* face;
    std::vector<std::wstring> onTheSystem;
    const wchar_t* chosen;
};

TEST(FailureTest, NamesTheStepAndTheSystemsReason) {
    const std::string known =
        kavro::win32::DescribeFailure("the window KavroForm1 could not be created", 1411);
    EXPECT_EQ(known.rfind("the window KavroForm1 could not be created: ", 0), 0u) << known;
    EXPECT_TRUE(known.ends_with(". (error 1411)")) << "no line break kept: " << known;
    // A code the system has no message for still gives the number.
    EXPECT_EQ(kavro::win32::DescribeFailure("the step", 0x2000'FFFF), "the step (error 536936447)");
}

TEST(FaceTest, AMissingFaceGivesWayToItsNearestSubstitute) {
    const FaceCase cases[] = {
        {"BrushScript BT", {L"BrushScript BT", L"Kaushan Script"}, L"BrushScript BT"},
        {"BrushScript BT", {L"Kaushan Script", L"Segoe Script"}, L"Segoe Script"},
        {"BrushScript BT", {L"Kaushan Script"}, L"Kaushan Script"},
        {"BrushScript BT", {}, L"MS Sans Serif"},
        {"BrushScript BT", {L"Microsoft Sans Serif"}, L"Microsoft Sans Serif"},
        {"MS Serif", {}, L"MS Serif"},
        // The bitmap faces give way to an outline substitute where there is one.
        {"MS Serif", {L"MS Serif", L"Liberation Serif"}, L"Liberation Serif"},
        {"MS Serif", {L"MS Serif"}, L"MS Serif"},
        {"MS Sans Serif", {L"MS Sans Serif", L"Microsoft Sans Serif"}, L"Microsoft Sans Serif"},
        {"MS Serif", {L"Times New Roman", L"Liberation Serif"}, L"Liberation Serif"},
        {"MS Sans Serif", {L"Arial", L"Microsoft Sans Serif"}, L"Microsoft Sans Serif"},
        {"Arial", {L"Liberation Sans"}, L"Liberation Sans"},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(ChooseFace(c.face,
                             [&](const std::wstring& face) {
                                 return std::ranges::find(c.onTheSystem, face) !=
                                        c.onTheSystem.end();
                             }),
                  c.chosen);
    }
}

// Every stored picture decodes, at its size for 96 dpi and twice it for
// 192, see-through where it is drawn so (the logo around its letters).
TEST(PictureTest, EveryPictureDecodesAtBothSizes) {
    struct Case {
        forms::Picture picture;
        SIZE size;
        bool alpha;
    };
    for (const Case& c : {Case{forms::Picture::Background, {360, 288}, false},
                          Case{forms::Picture::Logo, {264, 62}, true},
                          Case{forms::Picture::ProcessorCard, {173, 121}, false},
                          Case{forms::Picture::Chart, {414, 233}, false}}) {
        for (const UINT dpi : {96u, 192u}) {
            SCOPED_TRACE(static_cast<int>(c.picture) * 1000 + static_cast<int>(dpi));
            const Bitmap bitmap = LoadPictureBitmap(c.picture, dpi);
            ASSERT_TRUE(bitmap.handle);
            const int scale = dpi == 96 ? 1 : 2;
            EXPECT_EQ(bitmap.size.cx, c.size.cx * scale);
            EXPECT_EQ(bitmap.size.cy, c.size.cy * scale);
            EXPECT_EQ(bitmap.dpi, 96u * scale);
            EXPECT_EQ(bitmap.alpha, c.alpha);
        }
    }
}

struct BackgroundCase {
    const char* what;
    UINT pictureDpi;
    UINT screenDpi;
    POINT probe;
    COLORREF expected;
};

class BackgroundTest : public ::testing::TestWithParam<BackgroundCase> {};

// A marble stand-in, red on its left half and blue on its right, drawn for
// one dpi on a screen of another into a green window of 500 by 400 pixels.
TEST_P(BackgroundTest, PictureIsDrawnOnceAtTheScreensScaleFromTheTopLeft) {
    const BackgroundCase& c = GetParam();
    constexpr COLORREF Red = RGB(255, 0, 0);
    constexpr COLORREF Blue = RGB(0, 0, 255);
    constexpr COLORREF Green = RGB(0, 255, 0);
    const int scale = c.pictureDpi == 96 ? 1 : 2;
    const HDC screen = GetDC(nullptr);
    Bitmap picture;
    picture.size = {360 * scale, 288 * scale};
    picture.dpi = c.pictureDpi;
    picture.handle.reset(CreateCompatibleBitmap(screen, picture.size.cx, picture.size.cy));
    const HDC pictureDc = CreateCompatibleDC(screen);
    const HGDIOBJ oldPicture = SelectObject(pictureDc, picture.handle.get());
    RECT half{0, 0, picture.size.cx / 2, picture.size.cy};
    UniqueBrush red(CreateSolidBrush(Red));
    UniqueBrush blue(CreateSolidBrush(Blue));
    UniqueBrush green(CreateSolidBrush(Green));
    FillRect(pictureDc, &half, red.get());
    OffsetRect(&half, picture.size.cx / 2, 0);
    FillRect(pictureDc, &half, blue.get());
    SelectObject(pictureDc, oldPicture);
    DeleteDC(pictureDc);

    const RECT window{0, 0, 500, 400};
    UniqueBitmap target(CreateCompatibleBitmap(screen, window.right, window.bottom));
    const HDC dc = CreateCompatibleDC(screen);
    const HGDIOBJ oldTarget = SelectObject(dc, target.get());
    FillRect(dc, &window, green.get());
    DrawAtScreenScale(dc, picture, c.screenDpi, window);
    EXPECT_EQ(GetPixel(dc, c.probe.x, c.probe.y), c.expected);
    SelectObject(dc, oldTarget);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

// 360 pixels wide at 96 dpi: 450 at 120 dpi, 540 at 144 from the double
// size, 270 at 72.
INSTANTIATE_TEST_SUITE_P(
    Screens, BackgroundTest,
    ::testing::Values(BackgroundCase{"At96", 96, 96, {350, 10}, RGB(0, 0, 255)},
                      BackgroundCase{"NothingBeyondAt96", 96, 96, {370, 10}, RGB(0, 255, 0)},
                      BackgroundCase{"GrownAt120", 96, 120, {440, 10}, RGB(0, 0, 255)},
                      BackgroundCase{"NotRepeatedAt120", 96, 120, {460, 10}, RGB(0, 255, 0)},
                      BackgroundCase{"LeftHalfAt120", 96, 120, {220, 10}, RGB(255, 0, 0)},
                      BackgroundCase{"DoubleSizeShrunkAt144", 192, 144, {280, 10}, RGB(0, 0, 255)},
                      BackgroundCase{"DoubleSizeCutOffAt144", 192, 144, {10, 390}, RGB(255, 0, 0)},
                      BackgroundCase{"NotStretchedAt72", 96, 72, {300, 10}, RGB(0, 255, 0)}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace kavro::win32::testing
