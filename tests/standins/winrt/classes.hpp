// The static and factory interfaces of each class that the stand-in plays, given the class's place in the scene.
#pragma once

#include "app/platform/com.hpp"
#include "tests/standins/winrt/scene.hpp"

namespace quillet::standin {

[[nodiscard]] ComPtr<IUnknown> bitmap_decoder_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> bitmap_transform_factory(const Place& place);
[[nodiscard]] ComPtr<IUnknown> ocr_engine_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> storage_file_statics(const Place& place);
[[nodiscard]] ComPtr<IUnknown> startup_task_statics(const Place& place);

}  // namespace quillet::standin
