// Windows.Networking.Connectivity: the network in use.
#pragma once

#include "app/platform/abi/foundation.hpp"

namespace quillet::winrt {

inline constexpr char kConnectionProfileFilterClass[] = "Windows.Networking.Connectivity.ConnectionProfileFilter";
inline constexpr char kNetworkInformationClass[] = "Windows.Networking.Connectivity.NetworkInformation";

enum class NetworkConnectivityLevel : INT32 { InternetAccess = 3 };

struct IWlanConnectionProfileDetails : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE GetConnectedSsid(HSTRING* value) = 0;
};

struct IConnectionProfile : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_ProfileName(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNetworkConnectivityLevel(NetworkConnectivityLevel* value) = 0;
};

struct IConnectionProfile2 : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    virtual HRESULT STDMETHODCALLTYPE get_WlanConnectionProfileDetails(IWlanConnectionProfileDetails** value) = 0;
    QUILLET_UNUSED_SLOT(10);
    virtual HRESULT STDMETHODCALLTYPE GetSignalBars(IReference<UINT8>** value) = 0;
};

struct IConnectionProfileFilter : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE put_IsConnected(bool value) = 0;
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    QUILLET_UNUSED_SLOT(9);
    virtual HRESULT STDMETHODCALLTYPE put_IsWlanConnectionProfile(bool value) = 0;
};

struct INetworkInformationStatics2 : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE FindConnectionProfilesAsync(
        IConnectionProfileFilter* filter, IAsyncOperation<IVectorView<IConnectionProfile*>*>** value) = 0;
};

}  // namespace quillet::winrt

__CRT_UUID_DECL(quillet::winrt::IWlanConnectionProfileDetails, 0x562098cb, 0xb35a, 0x4bf1, 0xa8, 0x84, 0xb7, 0x55, 0x7e,
                0x88, 0xff, 0x86);
__CRT_UUID_DECL(quillet::winrt::IConnectionProfile, 0x71ba143c, 0x598e, 0x49d0, 0x84, 0xeb, 0x8f, 0xeb, 0xae, 0xdc,
                0xc1, 0x95);
__CRT_UUID_DECL(quillet::winrt::IConnectionProfile2, 0xe2045145, 0x4c9f, 0x400c, 0x91, 0x50, 0x7e, 0xc7, 0xd6, 0xe2,
                0x88, 0x8a);
__CRT_UUID_DECL(quillet::winrt::IConnectionProfileFilter, 0x204c7cc8, 0xbd2d, 0x4e8d, 0xa4, 0xb3, 0x45, 0x5e, 0xc3,
                0x37, 0x38, 0x8a);
__CRT_UUID_DECL(quillet::winrt::INetworkInformationStatics2, 0x459ced14, 0x2832, 0x49b6, 0xba, 0x6e, 0xe2, 0x65, 0xf0,
                0x47, 0x86, 0xa8);
