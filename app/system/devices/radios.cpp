/*
 * Reads and switches the Wi-Fi and Bluetooth radios and describes the current wireless network.
 * Radios are listed anew for each request and filtered by kind, so no handle is kept between
 * calls. Reading and switching treat all radios of a kind as one. The network comes from a
 * separate query for connection profiles, in which a missing detail leaves a default and does not
 * cause a failure.
 */
#include "app/system/devices/radios.hpp"

#include <activation.h>

#include <algorithm>

#include "app/platform/abi/connectivity.hpp"
#include "app/platform/abi/radios.hpp"
#include "app/platform/winrt_async.hpp"

namespace quillet::system {
namespace {

using namespace winrt;

Result<std::vector<ComPtr<IRadio>>> radios_of_kind(Radio kind) {
    ASSIGN_OR_RETURN(const auto all,
                     wait_async(call(statics<IRadioStatics>(kRadioClass), &IRadioStatics::GetRadiosAsync)));
    const RadioKind wanted = kind == Radio::wifi ? RadioKind::WiFi : RadioKind::Bluetooth;
    std::vector<ComPtr<IRadio>> radios = items(all);
    // A radio whose kind cannot be read does not equal the wanted one either, and is dropped.
    std::erase_if(radios, [&](const auto& radio) { return call(radio, &IRadio::get_Kind) != wanted; });
    return radios;
}

// Any state other than On, or one that cannot be read, counts as not on.
bool any_radio_on(const std::vector<ComPtr<IRadio>>& radios) {
    return std::ranges::any_of(radios,
                               [](const auto& radio) { return call(radio, &IRadio::get_State) == RadioState::On; });
}

// Fails when no wireless network is connected, since the list is then empty and has no first
// element.
Result<ComPtr<IConnectionProfile>> wireless_profile() {
    const auto made =
        call(statics<IActivationFactory>(kConnectionProfileFilterClass), &IActivationFactory::ActivateInstance);
    ASSIGN_OR_RETURN(const auto filter, as<IConnectionProfileFilter>(made));
    // Both conditions have to be set before the search, which takes the filter as its argument.
    RETURN_IF_ERROR(perform(filter, &IConnectionProfileFilter::put_IsConnected, true));
    RETURN_IF_ERROR(perform(filter, &IConnectionProfileFilter::put_IsWlanConnectionProfile, true));
    const auto profiles = wait_async(call(statics<INetworkInformationStatics2>(kNetworkInformationClass),
                                          &INetworkInformationStatics2::FindConnectionProfilesAsync, filter.get()));
    return call(profiles, &IVectorView<IConnectionProfile*>::GetAt, 0u);
}

std::string network_name(const ComPtr<IConnectionProfile>& profile) {
    const auto details = call(profile, &IConnectionProfile2::get_WlanConnectionProfileDetails);
    const std::string ssid = call(details, &IWlanConnectionProfileDetails::GetConnectedSsid).value_or("");
    // Without a network name from the wireless details, the name of the profile stands in.
    return ssid.empty() ? call(profile, &IConnectionProfile::get_ProfileName).value_or("") : ssid;
}

}  // namespace

// With two radios, one on and one off, the answer is on. An empty list is told apart first,
// because it would otherwise read as off.
Result<RadioPower> radio_power(Radio kind) {
    ASSIGN_OR_RETURN(const auto radios, radios_of_kind(kind));
    if (radios.empty()) return RadioPower::no_radio;
    return any_radio_on(radios) ? RadioPower::on : RadioPower::off;
}

bool switch_radios(Radio kind, bool on) {
    // Windows wants access to be requested before a radio's state is set.
    const auto access = wait_async(call(statics<IRadioStatics>(kRadioClass), &IRadioStatics::RequestAccessAsync));
    if (access != RadioAccessStatus::Allowed) return false;
    const auto radios = radios_of_kind(kind);
    // Without this test the loop would have nothing to do and an absent radio would be reported as
    // switched.
    if (!radios || radios->empty()) return false;

    const RadioState state = on ? RadioState::On : RadioState::Off;
    bool all_switched = true;
    for (const auto& radio : *radios) {
        // A refusal does not end the loop, so the remaining radios are still switched, though the
        // result is false.
        if (wait_async(call(radio, &IRadio::SetStateAsync, state)) != RadioAccessStatus::Allowed) all_switched = false;
    }
    return all_switched;
}

Wifi connected_wifi() {
    const auto profile = wireless_profile();
    // The caller has found the radio on, so having no network is an ordinary state and not an
    // error.
    if (!profile) return {.on = true};
    const auto bars = call(call(profile, &IConnectionProfile2::GetSignalBars), &IReference<UINT8>::get_Value);
    const auto level = call(profile, &IConnectionProfile::GetNetworkConnectivityLevel);
    return {
        .on = true,
        .name = network_name(*profile),
        .bars = wifi_bars(bars.value_or(0)),
        .online = level == NetworkConnectivityLevel::InternetAccess,
    };
}

}  // namespace quillet::system
