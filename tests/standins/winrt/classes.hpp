// The static and factory interfaces of each class that the stand-in plays, given the class's place in the scene.
#pragma once

#include "app/platform/com.hpp"
#include "tests/standins/winrt/scene.hpp"

namespace quillet::standin {

// Each function returns the object that activation hands to the caller, who then queries it for
// the interface it needs. DllGetActivationFactory refuses a null place before it calls one of
// these, so they can build without a check. A new function also needs a row in the kClasses table,
// or activation never reaches it.
[[nodiscard]] ComPtr<IUnknown> bitmap_decoder_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> bitmap_transform_factory(const Place& place);
[[nodiscard]] ComPtr<IUnknown> bluetooth_device_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> bluetooth_le_device_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> data_reader_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> device_information_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> device_picker_factory(const Place& place);
// Takes two rows in kClasses, for the service and the characteristic UUIDs; the place passed in
// tells them apart.
[[nodiscard]] ComPtr<IUnknown> gatt_uuids_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> known_bindings_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> media_manager_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> network_information_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> notification_listener_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> ocr_engine_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> profile_filter_factory(const Place& place);
[[nodiscard]] ComPtr<IUnknown> radio_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> startup_task_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> storage_file_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> toast_manager_statics(const Place& place);

}  // namespace quillet::standin
