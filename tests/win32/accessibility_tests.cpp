// What an accessibility tool reads of each control: the same texts as on
// Linux, a name for every control, and COM's identity rules kept.
#include <windows.h>
// After windows.h, which it builds on.
#include <oleacc.h>

#include <string>

#include "accessible_object.h"
#include "forms/announcements.h"
#include "forms/form2.h"
#include "forms/frm_about.h"
#include "win32/wide_text.h"
#include "window_testing.h"

namespace kavro::win32::testing {
namespace {

// Read as on Linux: the rating's marks in words, the chart's bars as text,
// the addresses and the version named for what they are.
TEST_F(WindowTest, AScreenReaderHearsTheSameTextsAsOnLinux) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    nextScore = 87'123;
    Click(MainControl("Command1"));
    const HWND rating = MainControl("Label1");
    ASSERT_EQ(Text(rating), "\u00B1 \u00BBPentium 450");
    EXPECT_EQ(AccessibleText(rating, false), "\u00B1 above Pentium 450");
    EXPECT_EQ(AccessibleText(MainControl("Label3(0)"), false), "87123");

    OpenEveryWindow();
    const forms::Control& chart = *forms::FindControl(forms::form2::Form, "Image1");
    EXPECT_EQ(AccessibleText(program->Statistics()->Control("Image1"), true),
              forms::DescriptionOf(chart));
    for (const char* label : {"Label4", "Label5", "Label6"}) {
        EXPECT_EQ(AccessibleText(program->AboutDialog()->Control(label), false),
                  forms::FindControl(forms::frm_about::Form, label)->accessibleName);
    }
    CoUninitialize();
}

TEST_F(WindowTest, EveryControlHasItsNameForAccessibilityTools) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    for (FormWindow* window : OpenEveryWindow()) {
        SCOPED_TRACE(std::string(window->Data().name));
        for (const forms::Control& control : window->Data().controls) {
            SCOPED_TRACE(std::string(control.name));
            const HWND child = window->Control(control.name);
            const ComPtr<IAccessible> accessible = AccessibleOf(child);
            ASSERT_TRUE(accessible);
            const std::string expected = control.accessibleName.empty()
                                             ? forms::CaptionWithoutAccessKey(Text(child))
                                             : std::string(control.accessibleName);
            EXPECT_EQ(AccessibleText(*accessible.get(), false), expected);
            // COM's identity rule: every interface the object hands out
            // leads back to the same IUnknown, and to the window.
            IUnknown* identity = nullptr;
            ASSERT_EQ(accessible->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)),
                      S_OK);
            for (const IID& iid : {__uuidof(IOleWindow), __uuidof(IEnumVARIANT)}) {
                IUnknown* other = nullptr;
                if (FAILED(accessible->QueryInterface(iid, reinterpret_cast<void**>(&other)))) {
                    continue;
                }
                IUnknown* otherIdentity = nullptr;
                other->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&otherIdentity));
                EXPECT_EQ(otherIdentity, identity);
                if (otherIdentity != nullptr) otherIdentity->Release();
                other->Release();
            }
            IOleWindow* ole = nullptr;
            ASSERT_EQ(
                accessible->QueryInterface(__uuidof(IOleWindow), reinterpret_cast<void**>(&ole)),
                S_OK);
            HWND shown = nullptr;
            EXPECT_EQ(ole->GetWindow(&shown), S_OK);
            EXPECT_EQ(shown, child);
            ole->Release();
            identity->Release();
        }
    }
    CoUninitialize();
}

}  // namespace
}  // namespace kavro::win32::testing
