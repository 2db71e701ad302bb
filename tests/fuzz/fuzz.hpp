#pragma once

#include <string_view>

namespace quillet {

/// What each fuzzer defines. It is given any bytes, keeps nothing between calls, and states with `ensure` what must
/// hold. A crash, an exception and a sanitizer's report are findings too.
void fuzz_one(std::string_view input);

}  // namespace quillet
