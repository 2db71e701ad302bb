/*
 * Supplies two of the controls that a device can be activated for: its topology and its kernel
 * streaming control. The topology leads to a single connector, which tells the id of the device at
 * its other end; a property request is passed to act, whose status is the whole reply. Methods
 * that return E_NOTIMPL leave their out parameters untouched.
 */
#include "tests/standins/winrt/audio.hpp"

// It needs the COM headers before it.
#include <devicetopology.h>

#include "tests/standins/winrt/guids.hpp"

namespace quillet::standin {
namespace {

struct Connector final : SceneObject<IConnector> {
    using SceneObject::SceneObject;

    // The id comes from the scene as text, and the caller frees it with CoTaskMemFree.
    HRESULT STDMETHODCALLTYPE GetDeviceIdConnectedTo(LPWSTR* id) override {
        return give_text(place() / "DeviceIdConnectedTo", id);
    }
    HRESULT STDMETHODCALLTYPE GetType(ConnectorType*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDataFlow(DataFlow*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ConnectTo(IConnector*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Disconnect() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsConnected(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetConnectedTo(IConnector**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetConnectorIdConnectedTo(LPWSTR*) override { return E_NOTIMPL; }
};

struct DeviceTopology final : SceneObject<IDeviceTopology> {
    using SceneObject::SceneObject;

    HRESULT STDMETHODCALLTYPE GetConnector(UINT index, IConnector** connector) override {
        // There is one connector, so an index of 1 or more is E_INVALIDARG. Index 0 still fails
        // with ERROR_NOT_FOUND when the scene gives none.
        return index == 0 ? give_object<Connector>(place() / "Connector", connector) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE GetConnectorCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSubunitCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSubunit(UINT, ISubUnit**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPartById(UINT, IPart**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDeviceId(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSignalPath(IPart*, IPart*, BOOL, IPartsList**) override { return E_NOTIMPL; }
};

struct KsControl final : SceneObject<IKsControl> {
    using SceneObject::SceneObject;

    HRESULT STDMETHODCALLTYPE KsProperty(PKSPROPERTY request, ULONG size, void*, ULONG data_size,
                                         ULONG* used) override {
        *used = 0;
        // The request is identified by its property set as text, its id and its flags. The two
        // sizes go along, but the contents of the buffer do not. The request is dereferenced, so
        // it must not be null.
        return act("KsProperty", guid_text(request->Set), request->Id, request->Flags, size, data_size);
    }
    HRESULT STDMETHODCALLTYPE KsMethod(PKSMETHOD, ULONG, void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE KsEvent(PKSEVENT, ULONG, void*, ULONG, ULONG*) override { return E_NOTIMPL; }
};

}  // namespace

ComPtr<IUnknown> device_topology(const Place& place) {
    return make_com<DeviceTopology>(place);
}

ComPtr<IUnknown> kernel_streaming_control(const Place& place) {
    return make_com<KsControl>(place);
}

}  // namespace quillet::standin
