// What the web view's events hand to their handlers; a resource request has a file of its own.
#pragma once

#include <vector>

#include "tests/standins/webview/runtime/object.hpp"

namespace quillet::standin {

// One entry of DroppedFiles. The path goes out as a fresh copy that the caller frees, so it may
// outlive this object.
class DroppedFile final : public Object<ICoreWebView2File> {
public:
    explicit DroppedFile(std::wstring path) : path_(std::move(path)) {}

    HRESULT get_Path(LPWSTR* path) override {
        REQUIRE_OWNER_THREAD();
        return hand_out(path_, path);
    }

private:
    std::wstring path_;
};

class DroppedFiles final : public Object<ICoreWebView2ObjectCollectionView> {
public:
    explicit DroppedFiles(std::vector<std::wstring> paths) : paths_(std::move(paths)) {}

    HRESULT get_Count(UINT32* count) override {
        REQUIRE_OWNER_THREAD();
        *count = paths_.size();
        return S_OK;
    }

    // Each call makes a new DroppedFile, so asking twice for the same index gives two objects with
    // equal paths.
    HRESULT GetValueAtIndex(UINT32 index, IUnknown** value) override {
        REQUIRE_OWNER_THREAD();
        // Valid indexes run from 0 to the count minus one: with two paths, index 2 is refused and
        // reported.
        if (index >= paths_.size()) return refuse("GetValueAtIndex was called past the end");
        return hand_out(make<DroppedFile>(paths_[index]), value);
    }

private:
    std::vector<std::wstring> paths_;
};

// Carries one web message and the paths dropped with it. QueryInterface answers for both listed
// revisions of the interface with the same pointer.
class MessageArgs final
    : public Object<ICoreWebView2WebMessageReceivedEventArgs2, ICoreWebView2WebMessageReceivedEventArgs> {
public:
    MessageArgs(std::wstring source, std::wstring json, std::vector<std::wstring> paths)
        : source_(std::move(source)), json_(std::move(json)), paths_(std::move(paths)) {}

    HRESULT get_Source(LPWSTR* source) override {
        REQUIRE_OWNER_THREAD();
        return hand_out(source_, source);
    }

    HRESULT get_WebMessageAsJson(LPWSTR* json) override {
        REQUIRE_OWNER_THREAD();
        return hand_out(json_, json);
    }

    // Builds a new collection on each call, with its own copy of the paths, so a handler may keep
    // it after these arguments are gone.
    HRESULT get_AdditionalObjects(ICoreWebView2ObjectCollectionView** objects) override {
        REQUIRE_OWNER_THREAD();
        // A plain message may come with no collection at all.
        return hand_out(paths_.empty() ? ComPtr<DroppedFiles>() : make<DroppedFiles>(paths_), objects);
    }

private:
    std::wstring source_;
    std::wstring json_;
    std::vector<std::wstring> paths_;
};

// Carries data both ways: the handler reads the address and may set the cancel flag, which
// cancelled() gives back to the C++ side. Without a call to put_Cancel the navigation counts as
// not cancelled.
class NavigationStartingArgs final : public Object<ICoreWebView2NavigationStartingEventArgs> {
public:
    explicit NavigationStartingArgs(std::wstring uri) : uri_(std::move(uri)) {}

    HRESULT get_Uri(LPWSTR* uri) override {
        REQUIRE_OWNER_THREAD();
        return hand_out(uri_, uri);
    }

    HRESULT put_Cancel(BOOL cancel) override {
        REQUIRE_OWNER_THREAD();
        // Nonzero values become true, and the last call wins: a later FALSE takes back an earlier
        // TRUE.
        cancelled_ = cancel;
        return S_OK;
    }

    [[nodiscard]] bool cancelled() const { return cancelled_; }

private:
    std::wstring uri_;
    bool cancelled_ = false;
};

// Adds no method to those of Object, but is still a counted object with an owner thread, like the
// other arguments.
class ContentLoadingArgs final : public Object<ICoreWebView2ContentLoadingEventArgs> {};

// Holds the outcome as plain values. The status stays an int until the getter casts it to the
// enumeration, with no check of its range, so the creator must pass a number that the enumeration
// knows.
class NavigationCompletedArgs final : public Object<ICoreWebView2NavigationCompletedEventArgs> {
public:
    NavigationCompletedArgs(bool success, int status) : success_(success), status_(status) {}

    HRESULT get_IsSuccess(BOOL* success) override {
        REQUIRE_OWNER_THREAD();
        *success = success_;
        return S_OK;
    }

    HRESULT get_WebErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* status) override {
        REQUIRE_OWNER_THREAD();
        *status = static_cast<COREWEBVIEW2_WEB_ERROR_STATUS>(status_);
        return S_OK;
    }

private:
    bool success_;
    int status_;
};

// Starts as not handled; the handler's last put_Handled decides what handled() tells the C++ side.
class NewWindowArgs final : public Object<ICoreWebView2NewWindowRequestedEventArgs> {
public:
    HRESULT put_Handled(BOOL handled) override {
        REQUIRE_OWNER_THREAD();
        handled_ = handled;
        return S_OK;
    }

    [[nodiscard]] bool handled() const { return handled_; }

private:
    bool handled_ = false;
};

// Like the navigation status, the kind is cast unchecked, so it must already be a value of the COM
// enumeration.
class ProcessFailedArgs final : public Object<ICoreWebView2ProcessFailedEventArgs> {
public:
    explicit ProcessFailedArgs(int kind) : kind_(kind) {}

    HRESULT get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* kind) override {
        REQUIRE_OWNER_THREAD();
        *kind = static_cast<COREWEBVIEW2_PROCESS_FAILED_KIND>(kind_);
        return S_OK;
    }

private:
    int kind_;
};

}  // namespace quillet::standin
