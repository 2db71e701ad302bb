/*
 * Plays device enumeration from the scene. The picker is activated to get a string list, the
 * caller appends property keys to it, and the list goes into the device query along with a
 * selector. The query yields device information objects, whose property map hands out typed values
 * by key.
 */
#include "app/platform/abi/enumeration.hpp"

#include <activation.h>

#include "tests/standins/winrt/classes.hpp"
#include "tests/standins/winrt/generics.hpp"
#include "tests/standins/winrt/guids.hpp"

namespace quillet::standin {
namespace {

using namespace winrt;
using PropertyMap = IMapView<HSTRING, IInspectable*>;

// Pairs the member name that a scene uses with the type that get_Type reports. A value under
// another name, such as "Boolean", gets the zero PropertyType.
constexpr std::pair<std::string_view, PropertyType> kTypes[] = {
    {"UInt8", PropertyType::UInt8},
    {"UInt16", PropertyType::UInt16},
    {"Int32", PropertyType::Int32},
    {"UInt32", PropertyType::UInt32},
};

/// Written as `{"UInt16": 7}`. It refuses to be read as another type, and tells only a number's.
struct PropertyValue final : RuntimeObject<IPropertyValue> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_Type(PropertyType* type) override {
        const auto* row = std::ranges::find_if(kTypes, [&](const auto& known) { return place().says(known.first); });
        *type = row == std::end(kTypes) ? PropertyType{} : row->second;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUInt8(UINT8* value) override { return read("UInt8", value); }
    HRESULT STDMETHODCALLTYPE GetUInt16(UINT16* value) override { return read("UInt16", value); }
    HRESULT STDMETHODCALLTYPE GetInt32(INT32* value) override { return read("Int32", value); }
    HRESULT STDMETHODCALLTYPE GetUInt32(UINT32* value) override { return read("UInt32", value); }
    HRESULT STDMETHODCALLTYPE GetBoolean(bool* value) override { return read("Boolean", value); }
    HRESULT STDMETHODCALLTYPE GetString(HSTRING* value) override { return read("String", value); }
    // Does not go through read: the text is parsed as a GUID, so an absent or malformed one fails
    // with the parser's error and not with a type mismatch.
    HRESULT STDMETHODCALLTYPE GetGuid(GUID* value) override { return give_guid(place() / "Guid", value); }

    template <class T>
    HRESULT read(std::string_view type, T* value) {
        // For {"UInt16": 7}, GetUInt16 gives 7 and GetInt32 gives TYPE_E_TYPEMISMATCH; no number
        // is converted to another width.
        return place().says(type) ? answer(type, value) : TYPE_E_TYPEMISMATCH;
    }
};

struct Properties final : GenericObject<PropertyMap, IInspectable> {
    using GenericObject::GenericObject;

    HRESULT STDMETHODCALLTYPE Lookup(HSTRING key, IInspectable** value) override {
        // A key that the scene lacks is an error, not a null value with success.
        return place().value.contains(text_of(key)) ? answer<PropertyValue>(text_of(key), value) : E_INVALIDARG;
    }
};

struct DeviceInformation final : RuntimeObject<IDeviceInformation> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_Id(HSTRING* id) override { return answer("Id", id); }
    HRESULT STDMETHODCALLTYPE get_Name(HSTRING* name) override { return answer("Name", name); }
    HRESULT STDMETHODCALLTYPE get_Properties(PropertyMap** map) override {
        return answer<Properties>("Properties", map);
    }
};

// Has both interfaces because the picker hands it out as a vector to fill, and the query takes it
// back as an iterable.
struct StringList final : RuntimeObject<StringVector, StringIterable> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE Append(HSTRING text) override {
        texts.push_back(text_of(text));
        return S_OK;
    }

    // Read directly by the device query, in the order of the appends and with duplicates kept.
    std::vector<std::string> texts;
};

/// A query is answered by the member that is named as its selector.
struct DeviceInformationStatics final : RuntimeObject<IDeviceInformationStatics2> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE FindAllAsyncWithKindAqsFilterAndAdditionalProperties(
        HSTRING selector, StringIterable* keys, DeviceInformationKind kind,
        IAsyncOperation<IVectorView<IDeviceInformation*>*>** operation) override {
        // The iterable must be a StringList from this file, as the cast is unchecked. The keys and
        // kind go along with the call; the selector alone names the member that answers.
        return answer_call<DeviceInformation>(text_of(selector), operation, static_cast<StringList*>(keys)->texts,
                                              kind);
    }
};

struct DevicePicker final : RuntimeObject<IDevicePicker> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_RequestedProperties(StringVector** list) override {
        // Makes a new list at each call, so the caller must pass on the same list that it filled.
        return give<StringList>(place(), list);
    }
};

struct DevicePickerFactory final : RuntimeObject<IActivationFactory> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable** picker) override {
        // The place is handed down unchanged from factory to picker to list, as none of them reads
        // a member of it.
        return give<DevicePicker>(place(), picker);
    }
};

}  // namespace

ComPtr<IUnknown> device_information_statics(const Place& place) {
    return make_com<DeviceInformationStatics>(place);
}

ComPtr<IUnknown> device_picker_factory(const Place& place) {
    return make_com<DevicePickerFactory>(place);
}

}  // namespace quillet::standin
