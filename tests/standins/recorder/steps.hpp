// What the recorder can do. Each function gets its step's JSON object; README.md lists the members.
#pragma once

#include "base/json.hpp"

namespace quillet::recorder {

void read_input(const Json& step);
void print_text(const Json& step);
void exit_with_code(const Json& step);
void stay(const Json& step);
void launch(const Json& step);
void listen_on_port(const Json& step);
void show_window(const Json& step);
void look(const Json& step);
void move_pointer(const Json& step);
void set_button(const Json& step);
void press_keys(const Json& step);
void hold_hotkey(const Json& step);
void post_message(const Json& step);
void copy(const Json& step);
void read_clipboard(const Json& step);

}  // namespace quillet::recorder
