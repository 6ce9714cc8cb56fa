/*
 * Subclasses a control so that its answer to WM_GETOBJECT is a COM object wrapped around the
 * system's standard one. CorrectAccessible installs the subclass and hands it the corrections on
 * the heap; AnswerGetObject builds a new wrapper for each request for the client area, and frees
 * the corrections as the window goes. The wrapper puts in its own name, description and role for
 * the control itself, and passes other questions on to the object it wraps. A client may hold a
 * wrapper longer than the window lives, so the two share no memory.
 */
#include "win32/accessible_control.h"

#include <commctrl.h>
#include <oleacc.h>

#include <atomic>
#include <memory>
#include <string_view>
#include <utility>

#include "forms/announcements.h"
#include "win32/handles.h"
#include "win32/wide_text.h"

namespace kavro::win32 {
namespace {

using Corrections = AccessibleCorrections;

// IID_IAccessible is data exported by oleacc.dll, which the import library
// leaves unreachable to code built without dllimport: __uuidof carries it.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The system's description of the control, with its name and role replaced;
// every other question goes to the system's description unchanged. Only the
// interfaces it implements itself are handed out: one of the system's
// object would lead back to that object, not to this one, against COM's
// identity rule. Clients enumerate children through IAccessible without
// IEnumVARIANT.
class CorrectedAccessible final : public IAccessible, public IOleWindow {
  public:
    // `standard` must not be null: the forwarding methods call through it unchecked.
    CorrectedAccessible(ComPtr<IAccessible> standard, const Corrections& corrections)
        : standard_(std::move(standard)), corrections_(corrections) {}
    // A copy would carry a second reference count and a second identity for what clients take to
    // be one object.
    CorrectedAccessible(const CorrectedAccessible&) = delete;
    CorrectedAccessible& operator=(const CorrectedAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        // IAccessible and IOleWindow each bring their own IUnknown base. Both IUnknown and
        // IDispatch are answered through the IAccessible side, so a client comparing IUnknown
        // pointers gets the same one each time.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
        } else if (iid == __uuidof(IOleWindow)) {
            *object = static_cast<IOleWindow*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        // The pointer handed out is a reference the client must release.
        AddRef();
        return S_OK;
    }

    // IOleWindow: the control's window, as the system's object knows it.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        ComPtr<IOleWindow> standardWindow;
        if (FAILED(standard_->QueryInterface(__uuidof(IOleWindow), standardWindow.put_void()))) {
            return E_FAIL;
        }
        return standardWindow->GetWindow(window);
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the object, and references_ with it, is gone after
        // `delete this`. The atomic decrement lets just one thread see zero.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
    }

    // IAccessible: the corrections.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // Any other child id, such as an item of a list, is the system's to name.
        if (!IsSelf(child)) return standard_->get_accName(child, name);
        // A fixed name wins outright, before the system is asked; nameSpoken matters only when it
        // is empty.
        if (!corrections_.name.empty()) return Answer(corrections_.name, name);
        const HRESULT result = standard_->get_accName(child, name);
        // Success alone does not promise a string: a control without a name may give S_FALSE and
        // null, which is passed on as it is.
        if (!corrections_.nameSpoken || FAILED(result) || *name == nullptr) return result;
        // Takes over the system's string, so that it is freed once Answer has put the new one in
        // its place. Its length comes from the BSTR itself, not from a search for a terminator.
        const UniqueBstr standardName(*name);
        return Answer(Widen(forms::SpokenText(Narrow(std::wstring_view(
                          standardName.get(), SysStringLen(standardName.get()))))),
                      name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!IsSelf(child) || corrections_.description.empty()) {
            return standard_->get_accDescription(child, description);
        }
        return Answer(corrections_.description, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // Role 0 stands for no correction, so the system's role is kept.
        if (!IsSelf(child) || corrections_.role == 0) return standard_->get_accRole(child, role);
        if (role == nullptr) return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = corrections_.role;
        return S_OK;
    }

    // IAccessible: the rest, as the system answers.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override {
        // Child objects come back unwrapped: the corrections reach the control itself, not its
        // children.
        return standard_->get_accChild(child, dispatch);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        // The name goes to the system's object only. Where corrections_.name is set, get_accName
        // keeps answering with that.
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

  private:
    // Private, so that the object can only live on the heap and end through Release.
    ~CorrectedAccessible() = default;

    // Gives the caller a new BSTR, which the caller frees. Empty text still yields a valid, empty
    // string, so null here can only mean that memory ran out.
    static HRESULT Answer(const std::wstring& text, BSTR* answer) {
        if (answer == nullptr) return E_INVALIDARG;
        *answer = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return *answer != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    ComPtr<IAccessible> standard_;
    // A copy, not a pointer to the subclass's corrections: those are deleted at WM_NCDESTROY,
    // while a client may still be asking this object.
    Corrections corrections_;
    // Starts at one, the creator's own reference, which AnswerGetObject gives back.
    std::atomic<ULONG> references_{1};
};

// `data` is the Corrections pointer that CorrectAccessible stored. It stays valid for every
// message up to and including WM_NCDESTROY.
LRESULT CALLBACK AnswerGetObject(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR data) {
    auto* corrections = reinterpret_cast<Corrections*>(data);
    // The object id is a 32-bit number, and OBJID_CLIENT is negative: 0xFFFFFFFC, or -4. In a
    // 64-bit lParam it may arrive without its sign extended, as 0x00000000FFFFFFFC; cut to a LONG,
    // both forms compare equal.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        ComPtr<IAccessible> standard;
        // If the system makes no object, the message falls through to DefSubclassProc and the
        // control answers uncorrected.
        if (SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                                standard.put_void()))) {
            auto* corrected = new CorrectedAccessible(std::move(standard), *corrections);
            // The result holds its own reference to the object.
            const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam,
                                                     static_cast<IAccessible*>(corrected));
            // Gives back the creator's reference. If LresultFromObject took none, the count falls
            // from one to zero and the object is deleted here.
            corrected->Release();
            return result;
        }
    } else if (message == WM_NCDESTROY) {
        // WM_NCDESTROY is the last message a window gets, so nothing reads the corrections after
        // this. The message itself still goes on to the control's own procedure below.
        RemoveWindowSubclass(control, AnswerGetObject, 0);
        delete corrections;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

// Call once for each control, on the thread that owns it: subclassing does not work across
// threads, and the subclass keeps a single pointer under id 0.
void CorrectAccessible(HWND control, AccessibleCorrections corrections) {
    // Owned here until the subclass is in place, so that a failure frees them and leaves the
    // control as it was.
    auto owned = std::make_unique<Corrections>(std::move(corrections));
    if (SetWindowSubclass(control, AnswerGetObject, 0, reinterpret_cast<DWORD_PTR>(owned.get()))) {
        // The subclass owns them now, and frees them as the control goes.
        [[maybe_unused]] Corrections* ownedBySubclass = owned.release();
    }
}

}  // namespace kavro::win32
