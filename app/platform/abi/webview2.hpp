// The part of WebView2's binary interface that Quillet calls; MinGW has no header for it.
//
// The order of the methods is the layout of the virtual table. An interface ends at its last method in use.
// An LPWSTR* receives a CoTaskMemAlloc string that the receiver frees.
#pragma once

#include <windows.h>

#include <eventtoken.h>
#include <objidl.h>

#include "app/platform/abi/unused_slots.hpp"

// Describes to the compiler, by hand, the virtual tables and interface ids through which the
// program and the WebView2 runtime call each other. Control begins at the exported functions typed
// at the end: a completion handler receives an environment, the environment makes a controller for
// a window, and `get_CoreWebView2` leads from there to the view. The view takes handlers for its
// events, and each `Invoke` gets an argument object to read or answer. Numbered revisions derive
// from earlier ones and are reached through QueryInterface. The compiler cannot compare the layout
// with the runtime, so a slot too many or too few shifts every later call.
struct COREWEBVIEW2_COLOR {
    BYTE A;
    BYTE R;
    BYTE G;
    BYTE B;
};

// Passed to `put_MemoryUsageTargetLevel`. The fixed INT32 base, here and in the enums below, keeps
// each value at the four bytes that the binary interface expects.
enum COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL : INT32 {
    COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL_NORMAL = 0,
    COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL_LOW = 1,
};

enum COREWEBVIEW2_MOVE_FOCUS_REASON : INT32 {
    COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC = 0,
};

// The runtime can report numbers beyond the three named here. INT32 as the underlying type makes
// such a value valid to hold, so code that branches on the kind needs a default case.
enum COREWEBVIEW2_PROCESS_FAILED_KIND : INT32 {
    COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED = 0,
    COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED = 1,
    COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE = 2,
};

// Names a single value out of many, so `get_WebErrorStatus` may well yield an unnamed one.
// Cancelling a navigation through `put_Cancel` ends in a completed event with this status, which
// therefore need not mean that a page is broken.
enum COREWEBVIEW2_WEB_ERROR_STATUS : INT32 {
    COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED = 14,
};

enum COREWEBVIEW2_WEB_RESOURCE_CONTEXT : INT32 {
    COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL = 0,
};

// Declared ahead because the handlers below take a pointer to the view, while the view's own
// methods take pointers to those handlers.
struct ICoreWebView2;

// Obtained from `GetDeferral` to answer a request after the handler has returned. The request
// stays pending until `Complete` is called, so paths that end in an error must call it too.
struct ICoreWebView2Deferral : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Complete() = 0;
};
// Attaches the interface id to the type, which is what `__uuidof` yields. `ComPtr::as` asks for an
// interface by this id and `ComObject` compares incoming ids with it, so a wrong digit does not
// fail to compile: the query is refused, or answers for a different interface.
__CRT_UUID_DECL(ICoreWebView2Deferral, 0xc10e7f7b, 0xb585, 0x46f0, 0xa6, 0x23, 0x8b, 0xef, 0xbf, 0x3e, 0x4e, 0xe0);

// A cursor over name and value pairs. Ask `get_HasCurrentHeader` before the first read, since the
// collection may be empty; then alternate `GetCurrentHeader` and `MoveNext` until the latter
// reports FALSE. Each read hands out two strings, and both have to be freed.
struct ICoreWebView2HttpHeadersCollectionIterator : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCurrentHeader(LPWSTR* name, LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_HasCurrentHeader(BOOL* has_current) = 0;
    virtual HRESULT STDMETHODCALLTYPE MoveNext(BOOL* has_next) = 0;
};
__CRT_UUID_DECL(ICoreWebView2HttpHeadersCollectionIterator, 0x0702fc30, 0xf43b, 0x47bb, 0xab, 0x52, 0xa4, 0x2c, 0xb5,
                0x52, 0xad, 0x9f);

struct ICoreWebView2HttpRequestHeaders : IUnknown {
    // Five placeholders fill slots 3 to 7, so that `GetIterator` lands on slot 8. Only their
    // number and position matter to the layout, not their signatures.
    QUILLET_UNUSED_SLOT(3);
    QUILLET_UNUSED_SLOT(4);
    QUILLET_UNUSED_SLOT(5);
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    virtual HRESULT STDMETHODCALLTYPE GetIterator(ICoreWebView2HttpHeadersCollectionIterator** value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2HttpRequestHeaders, 0xe86cac0e, 0x5523, 0x465c, 0xb5, 0x36, 0x8f, 0xb9, 0xfc, 0x8c, 0x8c,
                0x60);

// Getters and setters alternate in the table and only the getters are declared, which is why they
// sit at the odd slots 3, 5, 7 and 9.
struct ICoreWebView2WebResourceRequest : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
    QUILLET_UNUSED_SLOT(4);
    virtual HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* method) = 0;
    QUILLET_UNUSED_SLOT(6);
    // The body arrives as a stream with a reference for the caller to release. A request without a
    // body, such as a plain GET, gives a null stream, so test the pointer as well as the result.
    virtual HRESULT STDMETHODCALLTYPE get_Content(IStream** content) = 0;
    QUILLET_UNUSED_SLOT(8);
    virtual HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpRequestHeaders** headers) = 0;
};
__CRT_UUID_DECL(ICoreWebView2WebResourceRequest, 0x97055cd4, 0x512c, 0x4264, 0x8b, 0x5f, 0xe3, 0xf4, 0x46, 0xce, 0xa6,
                0xa5);

// Has no methods of its own here because the program only carries it: `CreateWebResourceResponse`
// makes one and `put_Response` takes it.
struct ICoreWebView2WebResourceResponse : IUnknown {};
__CRT_UUID_DECL(ICoreWebView2WebResourceResponse, 0xaafcc94f, 0xfa27, 0x48fd, 0x97, 0xdf, 0x83, 0x0e, 0xf7, 0x5a, 0xae,
                0xc9);

// Serves one intercepted request. Set the response before `Invoke` returns, or take a deferral
// first, set it later and then complete the deferral. If no response is set, the request goes on
// as if it had not been intercepted.
struct ICoreWebView2WebResourceRequestedEventArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** request) = 0;
    QUILLET_UNUSED_SLOT(4);
    virtual HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* response) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) = 0;
};
__CRT_UUID_DECL(ICoreWebView2WebResourceRequestedEventArgs, 0x453e667f, 0x12c7, 0x49d4, 0xbe, 0x6d, 0xdd, 0xbe, 0x79,
                0x56, 0xf5, 0x7a);

// One kind of object that a page can send along with a message. It comes out of `GetValueAtIndex`
// as a bare IUnknown, and has to be queried for this interface before the path can be read.
struct ICoreWebView2File : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Path(LPWSTR* value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2File, 0xf2c19559, 0x6bc1, 0x4583, 0xa7, 0x57, 0x90, 0x02, 0x1b, 0xe9, 0xaf, 0xec);

// Valid indexes run from 0 to the count minus 1. The elements may be of different kinds, so a
// failed query for one interface says nothing about its neighbours.
struct ICoreWebView2ObjectCollectionView : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Count(UINT32* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetValueAtIndex(UINT32 index, IUnknown** value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2ObjectCollectionView, 0x0f36fd87, 0x4f69, 0x4415, 0x98, 0xda, 0x88, 0x8f, 0x89, 0xfb, 0x9a,
                0x33);

struct ICoreWebView2WebMessageReceivedEventArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* value) = 0;
    // Gives the message as JSON text whatever its type was: if the page posts the string hi, the
    // result is "hi" with its quotes, four characters rather than two.
    virtual HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2WebMessageReceivedEventArgs, 0x0f99a40c, 0xe962, 0x4207, 0x9e, 0x92, 0xe3, 0xd5, 0x42,
                0xef, 0xf8, 0x49);

// The base stops at slot 4 and its remaining slot 5 is filled here, which puts
// `get_AdditionalObjects` at 6. Declaring another method in the base means starting this range
// later.
struct ICoreWebView2WebMessageReceivedEventArgs2 : UnusedSlots<ICoreWebView2WebMessageReceivedEventArgs, 5, 5> {
    virtual HRESULT STDMETHODCALLTYPE get_AdditionalObjects(ICoreWebView2ObjectCollectionView** value) = 0;
};
// A revision has an id of its own. An older runtime does not know it and refuses the query, so
// callers need a path for an empty result.
__CRT_UUID_DECL(ICoreWebView2WebMessageReceivedEventArgs2, 0x06fc7ab7, 0xc90c, 0x4297, 0x93, 0x89, 0x33, 0xca, 0x01,
                0xcf, 0x6d, 0x5e);

struct ICoreWebView2NavigationStartingEventArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
    QUILLET_UNUSED_SLOT(4);
    QUILLET_UNUSED_SLOT(5);
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    // Slot 8, after four placeholders. TRUE stops the navigation and leaves the current page in
    // place; it has to be set before the handler returns, as these arguments offer no deferral
    // here.
    virtual HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) = 0;
};
__CRT_UUID_DECL(ICoreWebView2NavigationStartingEventArgs, 0x5b495469, 0xe119, 0x438a, 0x9b, 0x18, 0x76, 0x04, 0xf2,
                0x5f, 0x2e, 0x49);

// Declared without methods since only the fact that the event occurred is used; the type still
// gives the handler's `Invoke` its proper signature.
struct ICoreWebView2ContentLoadingEventArgs : IUnknown {};
__CRT_UUID_DECL(ICoreWebView2ContentLoadingEventArgs, 0x0c8a1275, 0x9b6b, 0x4901, 0x87, 0xad, 0x70, 0xdf, 0x25, 0xba,
                0xfa, 0x6e);

// Read `get_IsSuccess` first: the error status explains a failure and carries no useful
// information after a success.
struct ICoreWebView2NavigationCompletedEventArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_IsSuccess(BOOL* is_success) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WebErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* web_error_status) = 0;
};
__CRT_UUID_DECL(ICoreWebView2NavigationCompletedEventArgs, 0x30d68b7d, 0x20d9, 0x4752, 0xa9, 0xca, 0xec, 0x84, 0x48,
                0xfb, 0xb5, 0xc1);

struct ICoreWebView2NewWindowRequestedEventArgs : IUnknown {
    QUILLET_UNUSED_SLOT(3);
    QUILLET_UNUSED_SLOT(4);
    QUILLET_UNUSED_SLOT(5);
    // TRUE tells the runtime that the host has dealt with the request, so it opens no popup window
    // of its own.
    virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;
};
__CRT_UUID_DECL(ICoreWebView2NewWindowRequestedEventArgs, 0x34acb11c, 0xfc37, 0x4418, 0x91, 0x32, 0xf9, 0xc2, 0x1d,
                0x1e, 0xaf, 0xb9);

struct ICoreWebView2ProcessFailedEventArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2ProcessFailedEventArgs, 0x8155a9a4, 0x1474, 0x4a86, 0x8c, 0xae, 0x15, 0x1b, 0x0f, 0xa6,
                0xb8, 0xca);

// The handler interfaces run the other way: the program implements them and the runtime calls
// them. `Invoke` has to stay at slot 3, directly after IUnknown. Both arguments are lent for the
// call, so code that keeps one must add a reference, and no exception may cross back into the
// runtime.
struct ICoreWebView2NavigationStartingEventHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2NavigationStartingEventArgs* args) = 0;
};
__CRT_UUID_DECL(ICoreWebView2NavigationStartingEventHandler, 0x9adbe429, 0xf36d, 0x432b, 0x9d, 0xdc, 0xf8, 0x88, 0x1f,
                0xbd, 0x76, 0xe3);

struct ICoreWebView2ContentLoadingEventHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2ContentLoadingEventArgs* args) = 0;
};
__CRT_UUID_DECL(ICoreWebView2ContentLoadingEventHandler, 0x364471e7, 0xf2be, 0x4910, 0xbd, 0xba, 0xd7, 0x20, 0x77, 0xd5,
                0x1c, 0x4b);

struct ICoreWebView2NavigationCompletedEventHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2NavigationCompletedEventArgs* args) = 0;
};
__CRT_UUID_DECL(ICoreWebView2NavigationCompletedEventHandler, 0xd33a35bf, 0x1c49, 0x4f98, 0x93, 0xab, 0x00, 0x6e, 0x05,
                0x33, 0xfe, 0x1c);

struct ICoreWebView2ProcessFailedEventHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2ProcessFailedEventArgs* args) = 0;
};
__CRT_UUID_DECL(ICoreWebView2ProcessFailedEventHandler, 0x79e0aea4, 0x990b, 0x42d9, 0xaa, 0x1d, 0x0f, 0xcc, 0x2e, 0x5b,
                0xc7, 0xf1);

struct ICoreWebView2WebMessageReceivedEventHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args) = 0;
};
__CRT_UUID_DECL(ICoreWebView2WebMessageReceivedEventHandler, 0x57213f19, 0x00e6, 0x49fa, 0x8e, 0x07, 0x89, 0x8e, 0xa0,
                0x1e, 0xcb, 0xd2);

struct ICoreWebView2NewWindowRequestedEventHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2NewWindowRequestedEventArgs* args) = 0;
};
__CRT_UUID_DECL(ICoreWebView2NewWindowRequestedEventHandler, 0xd4c185fe, 0xc81c, 0x4989, 0x97, 0xaf, 0x2d, 0x3f, 0xa7,
                0xab, 0x56, 0x51);

// Called only for requests that match a filter added with `AddWebResourceRequestedFilter`;
// registering the handler alone brings no calls.
struct ICoreWebView2WebResourceRequestedEventHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2WebResourceRequestedEventArgs* args) = 0;
};
__CRT_UUID_DECL(ICoreWebView2WebResourceRequestedEventHandler, 0xab00b74c, 0x15f1, 0x4646, 0x80, 0xe8, 0xe7, 0x63, 0x41,
                0xd2, 0x5d, 0x71);

// Each setting takes a pair of slots, the getter at the odd number and the setter at the even one
// after it. Hence the setters in use stand at 10, 12, 16, 18 and 20.
struct ICoreWebView2Settings : IUnknown {
    QUILLET_UNUSED_SLOT(3);
    QUILLET_UNUSED_SLOT(4);
    QUILLET_UNUSED_SLOT(5);
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    QUILLET_UNUSED_SLOT(9);
    virtual HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL is_status_bar_enabled) = 0;
    QUILLET_UNUSED_SLOT(11);
    virtual HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL are_dev_tools_enabled) = 0;
    QUILLET_UNUSED_SLOT(13);
    QUILLET_UNUSED_SLOT(14);
    QUILLET_UNUSED_SLOT(15);
    virtual HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL allowed) = 0;
    QUILLET_UNUSED_SLOT(17);
    virtual HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL enabled) = 0;
    QUILLET_UNUSED_SLOT(19);
    virtual HRESULT STDMETHODCALLTYPE put_IsBuiltInErrorPageEnabled(BOOL enabled) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Settings, 0xe562e4f0, 0xd7fa, 0x43ac, 0x8d, 0x71, 0xc0, 0x51, 0x50, 0x49, 0x9f, 0x00);

// Skips the revision in between, which occupies slots 21 and 22. Its own pair follows: a
// placeholder at 23 and the setter at 24. The range covers other revisions, while the macro marks
// unused slots of this one.
struct ICoreWebView2Settings3 : UnusedSlots<ICoreWebView2Settings, 21, 22> {
    QUILLET_UNUSED_SLOT(23);
    virtual HRESULT STDMETHODCALLTYPE put_AreBrowserAcceleratorKeysEnabled(BOOL value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Settings3, 0xfdb5ab74, 0xaf33, 0x4854, 0x84, 0xf0, 0x0a, 0x63, 0x1d, 0xeb, 0x5e, 0xba);

// Four slots, 25 to 28, belong to the revision passed over, so the setter here is at 30.
struct ICoreWebView2Settings5 : UnusedSlots<ICoreWebView2Settings3, 25, 28> {
    QUILLET_UNUSED_SLOT(29);
    virtual HRESULT STDMETHODCALLTYPE put_IsPinchZoomEnabled(BOOL value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Settings5, 0x183e7052, 0x1d03, 0x43a0, 0xab, 0x99, 0x98, 0xe0, 0x43, 0xb6, 0x6b, 0x39);

// Derives directly from the revision before it, because no slots lie between them: that one ends
// at 30 and this one starts at 31.
struct ICoreWebView2Settings6 : ICoreWebView2Settings5 {
    QUILLET_UNUSED_SLOT(31);
    virtual HRESULT STDMETHODCALLTYPE put_IsSwipeNavigationEnabled(BOOL value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Settings6, 0x11cb3acd, 0x9bc8, 0x43b8, 0x83, 0xbf, 0xf4, 0x07, 0x53, 0x71, 0x4f, 0x87);

// The numbers in the placeholders are absolute, so they double as a check: a method's slot is one
// more than the placeholder above it, or than the method above it. To put another method to use,
// replace the placeholder with that number and leave its neighbours alone.
struct ICoreWebView2 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** settings) = 0;
    QUILLET_UNUSED_SLOT(4);
    virtual HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) = 0;
    QUILLET_UNUSED_SLOT(6);
    // Fills in a token that identifies the registration. The matching method to remove a handler
    // occupies the next slot, 8, and is only a placeholder here; the same holds for the other
    // events, so handlers stay registered as long as the view does.
    virtual HRESULT STDMETHODCALLTYPE add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* event_handler,
                                                             EventRegistrationToken* token) = 0;
    QUILLET_UNUSED_SLOT(8);
    virtual HRESULT STDMETHODCALLTYPE add_ContentLoading(ICoreWebView2ContentLoadingEventHandler* event_handler,
                                                         EventRegistrationToken* token) = 0;
    QUILLET_UNUSED_SLOT(10);
    QUILLET_UNUSED_SLOT(11);
    QUILLET_UNUSED_SLOT(12);
    QUILLET_UNUSED_SLOT(13);
    QUILLET_UNUSED_SLOT(14);
    virtual HRESULT STDMETHODCALLTYPE add_NavigationCompleted(
        ICoreWebView2NavigationCompletedEventHandler* event_handler, EventRegistrationToken* token) = 0;
    QUILLET_UNUSED_SLOT(16);
    QUILLET_UNUSED_SLOT(17);
    QUILLET_UNUSED_SLOT(18);
    QUILLET_UNUSED_SLOT(19);
    QUILLET_UNUSED_SLOT(20);
    QUILLET_UNUSED_SLOT(21);
    QUILLET_UNUSED_SLOT(22);
    QUILLET_UNUSED_SLOT(23);
    QUILLET_UNUSED_SLOT(24);
    virtual HRESULT STDMETHODCALLTYPE add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler* event_handler,
                                                        EventRegistrationToken* token) = 0;
    QUILLET_UNUSED_SLOT(26);
    QUILLET_UNUSED_SLOT(27);
    QUILLET_UNUSED_SLOT(28);
    QUILLET_UNUSED_SLOT(29);
    QUILLET_UNUSED_SLOT(30);
    QUILLET_UNUSED_SLOT(31);
    // The argument must be valid JSON, so a plain string needs its quotes and escapes; otherwise
    // the call fails and nothing is posted.
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR web_message_as_json) = 0;
    QUILLET_UNUSED_SLOT(33);
    virtual HRESULT STDMETHODCALLTYPE add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* handler,
                                                             EventRegistrationToken* token) = 0;
    QUILLET_UNUSED_SLOT(35);
    QUILLET_UNUSED_SLOT(36);
    QUILLET_UNUSED_SLOT(37);
    QUILLET_UNUSED_SLOT(38);
    QUILLET_UNUSED_SLOT(39);
    QUILLET_UNUSED_SLOT(40);
    QUILLET_UNUSED_SLOT(41);
    QUILLET_UNUSED_SLOT(42);
    QUILLET_UNUSED_SLOT(43);
    virtual HRESULT STDMETHODCALLTYPE add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler* event_handler,
                                                             EventRegistrationToken* token) = 0;
    QUILLET_UNUSED_SLOT(45);
    QUILLET_UNUSED_SLOT(46);
    QUILLET_UNUSED_SLOT(47);
    QUILLET_UNUSED_SLOT(48);
    QUILLET_UNUSED_SLOT(49);
    QUILLET_UNUSED_SLOT(50);
    QUILLET_UNUSED_SLOT(51);
    QUILLET_UNUSED_SLOT(52);
    QUILLET_UNUSED_SLOT(53);
    QUILLET_UNUSED_SLOT(54);
    virtual HRESULT STDMETHODCALLTYPE add_WebResourceRequested(
        ICoreWebView2WebResourceRequestedEventHandler* event_handler, EventRegistrationToken* token) = 0;
    QUILLET_UNUSED_SLOT(56);
    // Selects by URI pattern, with * and ? as wildcards, which requests raise the event registered
    // above. It should be in place before `Navigate`, or the first requests pass by unseen.
    virtual HRESULT STDMETHODCALLTYPE
    AddWebResourceRequestedFilter(LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT resource_context) = 0;
};
__CRT_UUID_DECL(ICoreWebView2, 0x76eceacb, 0x0462, 0x4d94, 0xac, 0x83, 0x42, 0x3a, 0x67, 0x93, 0x77, 0x5e);

// The range takes up where the base ends, at 57, and fills 61 slots, 58 to 118. With the
// placeholder at 119 the setter comes to 120. If slot 58 were declared in the base and this range
// left as it is, the setter would move to 121 and the call would reach a different method.
struct ICoreWebView2_19 : UnusedSlots<ICoreWebView2, 58, 118> {
    QUILLET_UNUSED_SLOT(119);
    // The level holds until it is set again; a view lowered while hidden must be put back to
    // normal when it is shown.
    virtual HRESULT STDMETHODCALLTYPE put_MemoryUsageTargetLevel(COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2_19, 0x6921f954, 0x79b0, 0x437f, 0xa9, 0x97, 0xc8, 0x58, 0x11, 0x89, 0x7c, 0x68);

struct ICoreWebView2Controller : IUnknown {
    QUILLET_UNUSED_SLOT(3);
    virtual HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL is_visible) = 0;
    QUILLET_UNUSED_SLOT(5);
    // Takes edges within the parent window, not a width and height: {10, 20, 110, 70} makes a view
    // of 100 by 50. The rectangle is passed by value.
    virtual HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) = 0;
    QUILLET_UNUSED_SLOT(7);
    virtual HRESULT STDMETHODCALLTYPE put_ZoomFactor(double zoom_factor) = 0;
    QUILLET_UNUSED_SLOT(9);
    QUILLET_UNUSED_SLOT(10);
    QUILLET_UNUSED_SLOT(11);
    virtual HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON reason) = 0;
    QUILLET_UNUSED_SLOT(13);
    QUILLET_UNUSED_SLOT(14);
    QUILLET_UNUSED_SLOT(15);
    QUILLET_UNUSED_SLOT(16);
    QUILLET_UNUSED_SLOT(17);
    QUILLET_UNUSED_SLOT(18);
    QUILLET_UNUSED_SLOT(19);
    QUILLET_UNUSED_SLOT(20);
    QUILLET_UNUSED_SLOT(21);
    QUILLET_UNUSED_SLOT(22);
    // To be called when the parent window moves, since the runtime places some of its own popups
    // by screen position and does not follow the parent by itself.
    virtual HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() = 0;
    // Shuts the view down at once, whoever still holds references. The view and controller cannot
    // be used afterwards, so this comes last.
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** core_web_view2) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Controller, 0x4d00c0d1, 0x9434, 0x4eb6, 0x80, 0x78, 0x86, 0x97, 0xa5, 0x60, 0x33, 0x4f);

struct ICoreWebView2Controller2 : ICoreWebView2Controller {
    QUILLET_UNUSED_SLOT(26);
    // An alpha of 0 lets what lies behind the view show through, and 255 is opaque; values in
    // between are refused. The structure's order is alpha, red, green, blue, unlike a COLORREF.
    virtual HRESULT STDMETHODCALLTYPE put_DefaultBackgroundColor(COREWEBVIEW2_COLOR value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Controller2, 0xc979903e, 0xd4ca, 0x4228, 0x92, 0xeb, 0x47, 0xee, 0x3f, 0xa9, 0x6e, 0xab);

// Receives the outcome of `CreateCoreWebView2Controller`, which returns before the controller
// exists. Check `error_code` before touching `result`, and take a reference to keep it.
struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error_code, ICoreWebView2Controller* result) = 0;
};
__CRT_UUID_DECL(ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, 0x6c4819f3, 0xc9b7, 0x4260, 0x81, 0x27, 0xc9,
                0xf5, 0xbd, 0xe7, 0xf6, 0x8c);

struct ICoreWebView2Environment : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
        HWND parent_window, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) = 0;
    // Only builds the response; it takes effect through `put_Response`. All headers go into one
    // string, separated by line breaks.
    virtual HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, INT32 status_code,
                                                                LPCWSTR reason_phrase, LPCWSTR headers,
                                                                ICoreWebView2WebResourceResponse** response) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Environment, 0xb96d755e, 0x0319, 0x4e92, 0xa2, 0x96, 0x23, 0x43, 0x6f, 0x46, 0xa1, 0xfc);

struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error_code, ICoreWebView2Environment* result) = 0;
};
__CRT_UUID_DECL(ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, 0x4e8a3389, 0xc9d8, 0x4bd2, 0xb6, 0xb5,
                0x12, 0x4f, 0xee, 0x6c, 0xc1, 0x4d);

// Implemented by the program and read by the runtime, so all eight methods are declared and none
// is a placeholder, which would end the process when called. A getter must give out a fresh
// CoTaskMemAlloc copy of its string, because the caller frees it.
struct ICoreWebView2EnvironmentOptions : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) = 0;
};
__CRT_UUID_DECL(ICoreWebView2EnvironmentOptions, 0x2fde08a8, 0x1e9a, 0x4766, 0x8c, 0x05, 0x95, 0xa9, 0xce, 0xb9, 0xd1,
                0xc5);

// Exports of WebView2Loader.dll.
using GetAvailableCoreWebView2BrowserVersionStringFn = HRESULT(STDAPICALLTYPE*)(LPCWSTR browser_folder,
                                                                                LPWSTR* version);
using CreateCoreWebView2EnvironmentWithOptionsFn =
    HRESULT(STDAPICALLTYPE*)(LPCWSTR browser_folder, LPCWSTR user_data_folder, ICoreWebView2EnvironmentOptions* options,
                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler);

// Export of the runtime's EmbeddedBrowserWebView.dll.
using CreateWebViewEnvironmentWithOptionsInternalFn =
    HRESULT(STDAPICALLTYPE*)(bool check_running_instance, INT32 runtime_type, LPCWSTR user_data_folder,
                             IUnknown* options, ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler);
