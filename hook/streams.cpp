#include "hook/streams.hpp"

#include <array>

#include "base/handle_io.hpp"
#include "base/utf8.hpp"

namespace quillet::hook {

std::string read_some(HANDLE stream) {
    constexpr DWORD kChunkBytes = 8'192;
    std::array<char, kChunkBytes> chunk;
    DWORD count = 0;
    if (!ReadFile(stream, chunk.data(), kChunkBytes, &count, nullptr)) return {};
    return std::string(chunk.data(), count);
}

std::string read_to_end(HANDLE stream) {
    std::string bytes;
    for (std::string chunk = read_some(stream); !chunk.empty(); chunk = read_some(stream))
        bytes += chunk;
    return bytes;
}

std::string read_input_text() {
    std::string text = read_to_end(GetStdHandle(STD_INPUT_HANDLE));
    if (!is_valid_utf8(text)) text.clear();
    return text;
}

bool print_line(std::string_view text) {
    return write_all(GetStdHandle(STD_OUTPUT_HANDLE), std::string(text) + '\n').has_value();
}

}  // namespace quillet::hook
