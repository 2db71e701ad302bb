// Windows.ApplicationModel.StartupTask: launch at login for a packaged program.
#pragma once

#include "app/platform/abi/foundation.hpp"

namespace quillet::winrt {

// Looks up a startup task by its identifier, then reads or changes whether it runs at login.
// GetAsync on the factory leads to the task, whose state decides what a request can achieve.
inline constexpr char kStartupTaskClass[] = "Windows.ApplicationModel.StartupTask";

// Two values mean on, 2 and 4, with a disabled one between them. A test such as state >= Enabled
// would wrongly accept DisabledByPolicy, which is 3.
enum class StartupTaskState : INT32 {
    Disabled = 0,
    DisabledByUser = 1,
    Enabled = 2,
    DisabledByPolicy = 3,
    EnabledByPolicy = 4,
};

struct IStartupTask : IInspectable {
    // The result is the state after the request, and it may still be disabled: after
    // DisabledByUser only the user can turn the task on again.
    virtual HRESULT STDMETHODCALLTYPE RequestEnableAsync(IAsyncOperation<StartupTaskState>** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE Disable() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_State(StartupTaskState* value) = 0;
};

struct IStartupTaskStatics : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    // The identifier has to match a startup task declared in the package's manifest.
    virtual HRESULT STDMETHODCALLTYPE GetAsync(HSTRING task_id, IAsyncOperation<IStartupTask*>** operation) = 0;
};

using StartupTaskHandler = AsyncOperationCompletedHandler<IStartupTask*>;

using StartupTaskStateHandler = AsyncOperationCompletedHandler<StartupTaskState>;

}  // namespace quillet::winrt

__CRT_UUID_DECL(quillet::winrt::IStartupTask, 0xf75c23c8, 0xb5f2, 0x4f6c, 0x88, 0xdd, 0x36, 0xcb, 0x1d, 0x59, 0x9d,
                0x17);
__CRT_UUID_DECL(quillet::winrt::IStartupTaskStatics, 0xee5b60bd, 0xa148, 0x41a7, 0xb2, 0x6e, 0xe8, 0xb8, 0x8a, 0x1e,
                0x62, 0xf8);
__CRT_UUID_DECL(quillet::winrt::StartupTaskHandler, 0x741f7697, 0x2452, 0x5c80, 0x83, 0xc6, 0x3b, 0x6f, 0x82, 0x2b,
                0x90, 0x4c);
__CRT_UUID_DECL(quillet::winrt::StartupTaskStateHandler, 0x70a0bf67, 0x19e8, 0x5a86, 0xa3, 0x2e, 0x3c, 0x98, 0x63, 0x82,
                0x5a, 0x04);
