#pragma once

#include "app/platform/abi/data_reader.hpp"
#include "tests/standins/winrt/generics.hpp"

namespace quillet::standin {

/// Written as an array of bytes.
struct Buffer final : RuntimeObject<winrt::IBuffer> {
    using RuntimeObject::place;
    using RuntimeObject::RuntimeObject;
};

}  // namespace quillet::standin
