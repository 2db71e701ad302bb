/*
 * Finds the paired Bluetooth devices through the Windows Runtime and asks a Low Energy device for
 * its battery level. For the list, a selector string and a set of property keys go into one query
 * for classic and one for Low Energy devices, and each object found becomes an AepDevice. For the
 * level, control goes from the device to its battery service, on to the level characteristic and
 * then to one byte. A failure in any step of such a chain ends it, whereas a missing property of a
 * single record mostly gets a default. Nothing is kept between calls.
 */
#include "app/system/devices/bluetooth.hpp"

#include <activation.h>

#include <bit>

#include "app/platform/abi/bluetooth.hpp"
#include "app/platform/abi/enumeration.hpp"
#include "app/platform/winrt_async.hpp"
#include "app/system/devices/kinds.hpp"

namespace quillet::system {
namespace {

using namespace winrt;
using Properties = IMapView<HSTRING, IInspectable*>;
using Property = Result<ComPtr<IInspectable>>;

// Windows returns such additional properties when the query names them, so a key that
// read_aep_device looks up must also be in the loop of requested_properties.
constexpr char kContainerId[] = "System.Devices.Aep.ContainerId";
constexpr char kAddress[] = "System.Devices.Aep.DeviceAddress";
constexpr char kIsPaired[] = "System.Devices.Aep.IsPaired";
constexpr char kIsConnected[] = "System.Devices.Aep.IsConnected";
constexpr char kMajorClass[] = "System.Devices.Aep.Bluetooth.Cod.Major";
constexpr char kMinorClass[] = "System.Devices.Aep.Bluetooth.Cod.Minor";
constexpr char kAppearance[] = "System.Devices.Aep.Bluetooth.Le.Appearance";

/// A picker that is never shown lends its list: Windows has no class for a plain list of strings.
Result<ComPtr<StringIterable>> requested_properties() {
    // The results are not checked one by one: call accepts a failed Result as its object, so a
    // failure here surfaces in the loop below.
    const auto picker = call(statics<IActivationFactory>(kDevicePickerClass), &IActivationFactory::ActivateInstance);
    const auto list = call(picker, &IDevicePicker::get_RequestedProperties);
    for (const char* key : {kContainerId, kAddress, kIsPaired, kIsConnected, kMajorClass, kMinorClass, kAppearance}) {
        RETURN_IF_ERROR(perform(list, &StringVector::Append, HString(key)));
    }
    // The query takes an iterable, which is another interface of the same list object.
    return as<StringIterable>(list);
}

// The classic and the Low Energy statics are unrelated interfaces with a method of the same name,
// hence the template. The argument true selects the paired devices.
template <class Statics>
Result<std::string> paired_selector(std::string_view class_name) {
    return call(statics<Statics>(class_name), &Statics::GetDeviceSelectorFromPairingState, true);
}

/// 0, which means no kind in any of the tables, for a number that is absent, negative or of another type.
std::uint32_t aep_number(const Property& value) {
    // The type is asked first because each getter fits one stored type. A property that was not
    // found arrives as a failed Result, gives no type and so ends as 0.
    const auto type = call(value, &IPropertyValue::get_Type);
    if (!type) return 0;
    switch (*type) {
        case PropertyType::UInt8: return call(value, &IPropertyValue::GetUInt8).value_or(0);
        case PropertyType::UInt16: return call(value, &IPropertyValue::GetUInt16).value_or(0);
        case PropertyType::UInt32: return call(value, &IPropertyValue::GetUInt32).value_or(0);
        // A negative number must be stopped before it becomes unsigned: -1 would turn into
        // 4294967295, while max makes it 0.
        case PropertyType::Int32: return std::max(call(value, &IPropertyValue::GetInt32).value_or(0), 0);
        default: return 0;
    }
}

// Gives nothing for a record without an id or one that says it is not paired. Any other property
// may be missing, and the record then stays with an empty name, unconnected or of no known kind.
std::optional<AepDevice> read_aep_device(const ComPtr<IDeviceInformation>& info, bool le) {
    const auto properties = call(info, &IDeviceInformation::get_Properties);
    const auto property = [&](const char* key) { return call(properties, &Properties::Lookup, HString(key)); };

    const auto id = call(info, &IDeviceInformation::get_Id);
    // The selector has already asked for paired devices, so a record that lacks the property
    // counts as paired.
    if (!id || !call(property(kIsPaired), &IPropertyValue::GetBoolean).value_or(true)) return std::nullopt;
    const GUID container = call(property(kContainerId), &IPropertyValue::GetGuid).value_or(GUID{});
    return AepDevice{
        .id = *id,
        .name = call(info, &IDeviceInformation::get_Name).value_or(""),
        .container_id = guid_text(std::bit_cast<Guid>(container)),
        .address = parse_bluetooth_address(call(property(kAddress), &IPropertyValue::GetString).value_or("")),
        .le = le,
        .connected = call(property(kIsConnected), &IPropertyValue::GetBoolean).value_or(false),
        .kind = le ? kind_from_appearance(aep_number(property(kAppearance)))
                   : kind_from_class(aep_number(property(kMajorClass)), aep_number(property(kMinorClass))),
    };
}

// One query for one of the two sorts. The flag picks the selector and is also handed to each
// record, where it decides whether the kind comes from the appearance or from the device class.
Result<std::vector<AepDevice>> bluetooth_devices(bool le) {
    ASSIGN_OR_RETURN(const std::string selector,
                     le ? paired_selector<IBluetoothLEDeviceStatics2>(kBluetoothLEDeviceClass)
                        : paired_selector<IBluetoothDeviceStatics2>(kBluetoothDeviceClass));
    ASSIGN_OR_RETURN(const auto keys, requested_properties());
    // The System.Devices.Aep properties belong to association endpoints, so the query must ask for
    // that kind of object.
    const auto query = call(statics<IDeviceInformationStatics2>(kDeviceInformationClass),
                            &IDeviceInformationStatics2::FindAllAsyncWithKindAqsFilterAndAdditionalProperties,
                            HString(selector), keys.get(), DeviceInformationKind::AssociationEndpoint);
    ASSIGN_OR_RETURN(const auto found, wait_async(query));
    std::vector<AepDevice> records;
    // A record that cannot be used is left out and does not fail the query.
    for (const auto& info : items(found)) {
        if (auto record = read_aep_device(info, le)) records.push_back(*std::move(record));
    }
    return records;
}

// Takes the first battery service. A device without one gives an empty list, on which GetAt fails,
// and that failure is the result. The cached mode is enough here because only the value itself has
// to be fresh.
Result<ComPtr<IGattDeviceService>> battery_service(const ComPtr<IBluetoothLEDevice>& device) {
    ASSIGN_OR_RETURN(const GUID uuid, call(statics<IGattServiceUuidsStatics>(kGattServiceUuidsClass),
                                           &IGattServiceUuidsStatics::get_Battery));
    const auto found = wait_async(
        call(device, &IBluetoothLEDevice3::GetGattServicesForUuidWithCacheModeAsync, uuid, BluetoothCacheMode::Cached));
    return call(call(found, &IGattDeviceServicesResult::get_Services), &IVectorView<IGattDeviceService*>::GetAt, 0u);
}

// Works like battery_service, one level down: the first battery level characteristic of the
// service, or a failure when it has none.
Result<ComPtr<IGattCharacteristic>> level_characteristic(const ComPtr<IGattDeviceService>& service) {
    ASSIGN_OR_RETURN(const GUID uuid, call(statics<IGattCharacteristicUuidsStatics>(kGattCharacteristicUuidsClass),
                                           &IGattCharacteristicUuidsStatics::get_BatteryLevel));
    const auto found = wait_async(call(service, &IGattDeviceService3::GetCharacteristicsForUuidWithCacheModeAsync, uuid,
                                       BluetoothCacheMode::Cached));
    return call(call(found, &IGattCharacteristicsResult::get_Characteristics),
                &IVectorView<IGattCharacteristic*>::GetAt, 0u);
}

}  // namespace

// The order matters to device_list: a group that has a classic record starts with it, and
// merge_name_twins expects the classic half of a headset before its Low Energy half.
Result<std::vector<AepDevice>> paired_records() {
    ASSIGN_OR_RETURN(auto records, bluetooth_devices(false));
    ASSIGN_OR_RETURN(const auto le_records, bluetooth_devices(true));
    records.insert(records.end(), le_records.begin(), le_records.end());
    return records;
}

// Runs on the thread that Devices::start_battery_read makes, which stores a failure as an unknown
// level. The four waits are for the device, the service, the characteristic and the value.
Result<std::uint8_t> read_ble_battery(std::string_view id) {
    ASSIGN_OR_RETURN(const auto device, wait_async(call(statics<IBluetoothLEDeviceStatics>(kBluetoothLEDeviceClass),
                                                        &IBluetoothLEDeviceStatics::FromIdAsync, HString(id))));
    // Reading from a device that has gone would make Windows call it back.
    if (call(device, &IBluetoothLEDevice::get_ConnectionStatus) != BluetoothConnectionStatus::Connected) {
        return fail("not connected");
    }
    ASSIGN_OR_RETURN(const auto service, battery_service(device));
    ASSIGN_OR_RETURN(const auto level, level_characteristic(service));
    // Uncached makes Windows ask the device. The cache could answer with a level from an earlier
    // read.
    const auto read =
        wait_async(call(level, &IGattCharacteristic::ReadValueWithCacheModeAsync, BluetoothCacheMode::Uncached));
    ASSIGN_OR_RETURN(const auto bytes, call(read, &IGattReadResult::get_Value));
    const auto reader =
        call(statics<IDataReaderStatics>(kDataReaderClass), &IDataReaderStatics::FromBuffer, bytes.get());
    // The level is the first byte of the value. An empty value has no byte to read and ends as a
    // failure.
    return call(reader, &IDataReader::ReadByte);
}

}  // namespace quillet::system
