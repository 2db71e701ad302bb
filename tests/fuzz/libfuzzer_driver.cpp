/*
 * Hands each input that libFuzzer makes to the linked fuzzer's `fuzz_one`.
 */
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quillet::fuzz_one({reinterpret_cast<const char*>(data), size});
    return 0;
}
