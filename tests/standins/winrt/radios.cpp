/*
 * Plays the machine's radios and network connections with answers from the scene. The three
 * functions at the end make the entry objects, from which a caller reaches lists of radios or
 * connection profiles through asynchronous operations. Getters just answer, while methods and
 * setters also record their call. Setting a radio's state is the one action here that writes back
 * to the scene.
 */
#include "app/platform/abi/radios.hpp"

#include <activation.h>

#include "app/platform/abi/connectivity.hpp"
#include "tests/standins/winrt/classes.hpp"
#include "tests/standins/winrt/generics.hpp"

namespace quillet::standin {
namespace {

using namespace winrt;

struct Radio final : RuntimeObject<IRadio> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE SetStateAsync(RadioState state, IAsyncOperation<RadioAccessStatus>** operation) override {
        // The state changes only if the scene's answer is `Allowed`; with another answer, or a
        // direction such as `$fail`, it stays as it was. A radio at `/Radios/0` would write
        // `/Radios/0/State`. This comes before the operation is handed out, so the new state is in
        // the scene by the time a caller can see it complete. A radio made as a snapshot goes on
        // answering its old state.
        if (member(place().value, "SetState") == Json(RadioAccessStatus::Allowed)) change("State", state);
        return answer_call("SetState", operation, state);
    }
    HRESULT STDMETHODCALLTYPE get_State(RadioState* state) override { return answer("State", state); }
    HRESULT STDMETHODCALLTYPE get_Kind(RadioKind* kind) override { return answer("Kind", kind); }
};

struct RadioStatics final : RuntimeObject<IRadioStatics> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE GetRadiosAsync(IAsyncOperation<IVectorView<IRadio*>*>** operation) override {
        return answer_call<Radio>("GetRadios", operation);
    }
    // Independent of `SetStateAsync`: a scene may grant access here and still deny the change
    // itself.
    HRESULT STDMETHODCALLTYPE RequestAccessAsync(IAsyncOperation<RadioAccessStatus>** operation) override {
        return answer_call("RequestAccess", operation);
    }
};

struct WlanDetails final : RuntimeObject<IWlanConnectionProfileDetails> {
    using RuntimeObject::RuntimeObject;

    // Answered like a getter although it is a method, so it does not appear among the recorded
    // calls.
    HRESULT STDMETHODCALLTYPE GetConnectedSsid(HSTRING* ssid) override { return answer("GetConnectedSsid", ssid); }
};

struct Profile final : RuntimeObject<IConnectionProfile, IConnectionProfile2> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_ProfileName(HSTRING* name) override { return answer("ProfileName", name); }
    HRESULT STDMETHODCALLTYPE GetNetworkConnectivityLevel(NetworkConnectivityLevel* level) override {
        return answer("GetNetworkConnectivityLevel", level);
    }
    HRESULT STDMETHODCALLTYPE get_WlanConnectionProfileDetails(IWlanConnectionProfileDetails** details) override {
        return answer<WlanDetails>("WlanConnectionProfileDetails", details);
    }
    // The bars come boxed in an object of their own, which the caller must release like the
    // others.
    HRESULT STDMETHODCALLTYPE GetSignalBars(IReference<UINT8>** bars) override { return answer("GetSignalBars", bars); }
};

// Records what it is set to and filters nothing.
struct ProfileFilter final : RuntimeObject<IConnectionProfileFilter> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE put_IsConnected(bool value) override { return act("IsConnected", value); }
    HRESULT STDMETHODCALLTYPE put_IsWlanConnectionProfile(bool value) override {
        return act("IsWlanConnectionProfile", value);
    }
};

struct ProfileFilterFactory final : RuntimeObject<IActivationFactory> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable** filter) override {
        // The filter shares the factory's place, so its settings are recorded directly under that
        // path.
        return give<ProfileFilter>(place(), filter);
    }
};

struct NetworkInformation final : RuntimeObject<INetworkInformationStatics2> {
    using RuntimeObject::RuntimeObject;

    // The filter is ignored, so a scene must list just the profiles that should be found. If it
    // lists two, both come back, however the filter was set.
    HRESULT STDMETHODCALLTYPE FindConnectionProfilesAsync(
        IConnectionProfileFilter*, IAsyncOperation<IVectorView<IConnectionProfile*>*>** operation) override {
        return answer_call<Profile>("FindConnectionProfiles", operation);
    }
};

}  // namespace

ComPtr<IUnknown> radio_statics(const Place& place) {
    return make_com<RadioStatics>(place);
}

ComPtr<IUnknown> profile_filter_factory(const Place& place) {
    return make_com<ProfileFilterFactory>(place);
}

ComPtr<IUnknown> network_information_statics(const Place& place) {
    return make_com<NetworkInformation>(place);
}

}  // namespace quillet::standin
