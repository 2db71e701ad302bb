#include "hook/streams.hpp"

#include "base/handle_io.hpp"
#include "base/utf8.hpp"

namespace quillet::hook {

std::string read_input_text() {
    std::string text = read_to_end(GetStdHandle(STD_INPUT_HANDLE));
    if (!is_valid_utf8(text)) text.clear();
    return text;
}

bool print_line(std::string_view text) {
    return write_all(GetStdHandle(STD_OUTPUT_HANDLE), std::string(text) + '\n').has_value();
}

}  // namespace quillet::hook
