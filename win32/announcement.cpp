#include "win32/announcement.h"

#include <commctrl.h>
#include <oleacc.h>
#include <oleauto.h>
#include <unknwn.h>

#include <bit>

#include "win32/handles.h"

namespace kavro::win32 {
namespace {

// From UI Automation's documentation: NotificationKind_ActionCompleted, and
// NotificationProcessing_ImportantMostRecent, which a newer message of the
// same activity replaces.
constexpr int ActionCompleted = 2;
constexpr int ImportantMostRecent = 1;

// The element provider is only handed on and released here: it is taken as
// the IUnknown it derives from.
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);

struct UiAutomation {
    HostProviderFromHwnd hostProvider = nullptr;
    RaiseNotificationEvent raiseNotification = nullptr;
};

// Wine's system library names its version; Windows' does not.
bool RunsUnderWine() {
    const HMODULE system = GetModuleHandleW(L"ntdll.dll");
    return system != nullptr && GetProcAddress(system, "wine_get_version") != nullptr;
}

// Looked up once, from the system folder alone: older systems lack the
// notification, and a program's own folder must not stand in for it.
const UiAutomation& Functions() {
    static const UiAutomation functions = [] {
        UiAutomation found;
        if (RunsUnderWine()) return found;
        const HMODULE core =
            LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (core == nullptr) return found;
        // A function's address comes back typeless; its bits are the
        // function's of the type it is known by.
        found.hostProvider =
            std::bit_cast<HostProviderFromHwnd>(GetProcAddress(core, "UiaHostProviderFromHwnd"));
        found.raiseNotification = std::bit_cast<RaiseNotificationEvent>(
            GetProcAddress(core, "UiaRaiseNotificationEvent"));
        return found;
    }();
    return functions;
}

bool RaiseNotification(HWND window, const std::wstring& text) {
    const UiAutomation& uia = Functions();
    if (uia.hostProvider == nullptr || uia.raiseNotification == nullptr) return false;
    ComPtr<IUnknown> provider;
    if (FAILED(uia.hostProvider(window, provider.put())) || !provider) return false;
    const UniqueBstr message(SysAllocString(text.c_str()));
    const UniqueBstr activity(SysAllocString(L"KAVRO run"));
    return SUCCEEDED(uia.raiseNotification(provider.get(), ActionCompleted, ImportantMostRecent,
                                           message.get(), activity.get()));
}

// Far from the ids of the windows' own controls.
constexpr int LiveRegionId = 0x7A00;

// From the documentation of UI Automation and of oleacc: the LiveSetting
// property, Assertive, which a reader speaks at once, and the annotation
// service that sets it on a window (whose ids oleacc.h only declares).
constexpr GUID LiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr GUID AccPropServicesClass = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID AccPropServicesInterface = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr long Assertive = 2;

// The system's annotation service, or null where there is none or no COM on
// this thread.
ComPtr<IAccPropServices> AnnotationService() {
    ComPtr<IAccPropServices> services;
    if (FAILED(CoCreateInstance(AccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER,
                                AccPropServicesInterface, services.put_void()))) {
        return {};
    }
    return services;
}

// Marks the region as a live one for UI Automation's view of the window;
// without the service it stays a text whose changes are told.
void MarkLive(HWND region) {
    const ComPtr<IAccPropServices> services = AnnotationService();
    if (!services) return;
    VARIANT live{};
    live.vt = VT_I4;
    live.lVal = Assertive;
    services->SetHwndProp(region, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                          LiveSettingProperty, live);
}

// The annotation goes with the window, as the service asks.
void UnmarkLive(HWND region) {
    const ComPtr<IAccPropServices> services = AnnotationService();
    if (!services) return;
    MSAAPROPID property = LiveSettingProperty;
    services->ClearHwndProps(region, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1);
}

// Whatever a tool asks of the live region tells its window that a reader has
// come for the text.
LRESULT CALLBACK LiveRegionProc(HWND region, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR) {
    switch (message) {
        case WM_GETOBJECT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            PostMessageW(GetParent(region), ReaderAskedMessage, 0, 0);
            break;
        case WM_NCDESTROY:
            UnmarkLive(region);
            RemoveWindowSubclass(region, LiveRegionProc, id);
            break;
        default:
            break;
    }
    return DefSubclassProc(region, message, wParam, lParam);
}

// The window's live region: a static control of no size, made on first use.
HWND LiveRegionOf(HWND window) {
    if (const HWND region = GetDlgItem(window, LiveRegionId)) return region;
    const HWND region = CreateWindowExW(
        0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(LiveRegionId)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)), nullptr);
    if (region == nullptr) return nullptr;
    SetWindowSubclass(region, LiveRegionProc, 0, 0);
    MarkLive(region);
    return region;
}

void TellThroughLiveRegion(HWND window, const std::wstring& text) {
    const HWND region = LiveRegionOf(window);
    if (region == nullptr) return;
    SetWindowTextW(region, text.c_str());
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, region, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, region, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace

void Announce(HWND window, const std::wstring& text) {
    if (!RaiseNotification(window, text)) TellThroughLiveRegion(window, text);
}

bool AnnouncesThroughUiAutomation() {
    return Functions().hostProvider != nullptr && Functions().raiseNotification != nullptr;
}

bool ScreenReaderRunning() {
    BOOL running = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running;
}

}  // namespace kavro::win32
