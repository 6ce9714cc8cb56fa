#include "win32/announcement.h"

#include <oleauto.h>
#include <unknwn.h>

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

// Looked up once, from the system folder alone: older systems lack the
// notification, and a program's own folder must not stand in for it.
const UiAutomation& Functions() {
    static const UiAutomation functions = [] {
        UiAutomation found;
        const HMODULE core =
            LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (core == nullptr) return found;
        found.hostProvider = reinterpret_cast<HostProviderFromHwnd>(
            reinterpret_cast<void*>(GetProcAddress(core, "UiaHostProviderFromHwnd")));
        found.raiseNotification = reinterpret_cast<RaiseNotificationEvent>(
            reinterpret_cast<void*>(GetProcAddress(core, "UiaRaiseNotificationEvent")));
        return found;
    }();
    return functions;
}

}  // namespace

void Announce(HWND window, const std::wstring& text) {
    const UiAutomation& uia = Functions();
    if (uia.hostProvider == nullptr || uia.raiseNotification == nullptr) return;
    IUnknown* provider = nullptr;
    if (FAILED(uia.hostProvider(window, &provider)) || provider == nullptr) return;
    BSTR message = SysAllocString(text.c_str());
    BSTR activity = SysAllocString(L"KAVRO run");
    uia.raiseNotification(provider, ActionCompleted, ImportantMostRecent, message, activity);
    SysFreeString(activity);
    SysFreeString(message);
    provider->Release();
}

}  // namespace kavro::win32
