#include "base/command_line.hpp"

#include <algorithm>

#include "base/text.hpp"

namespace quillet {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kBlanks = " \t";

/// No quoting keeps cmd.exe from expanding "%name%". So each "%" is followed by an empty slice of a variable that
/// always exists, which leaves no name between two of them.
constexpr std::string_view kBatchPercent = "%%cd:~,%";

bool holds_any(std::string_view text, std::string_view set) {
    return text.find_first_of(set) != std::string_view::npos;
}

/// Between quotes, with `inner_quote` for each quote. Backslashes are doubled where a quote follows them.
std::string enclose(std::string_view text, std::string_view inner_quote) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : text) {
        if (c == '"') {
            quoted.append(backslashes, '\\').append(inner_quote);
        } else {
            quoted += c;
        }
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    quoted.append(backslashes, '\\') += '"';
    return quoted;
}

/// Plain words stay bare, because batch files compare them with their options. An inner quote is doubled, as cmd.exe
/// knows no backslash escape and would take the rest for unquoted.
std::string quote_batch_argument(std::string_view argument) {
    const auto is_plain = [](char c) { return is_ascii_alnum(c) || R"(-_.:/\)"sv.contains(c); };
    if (!argument.empty() && !argument.ends_with('\\') && std::ranges::all_of(argument, is_plain)) {
        return std::string(argument);
    }
    return replace_all(enclose(argument, R"("")"), "%", kBatchPercent);
}

/// A program's path has no escapes: it just ends at the next quote.
Result<std::string> quote_program(std::string_view program) {
    if (holds_any(program, "\"\r\n\0"sv)) return fail("the program's path is not valid");
    return '"' + std::string(program) + '"';
}

std::string take_program(std::string_view& line) {
    std::string program;
    for (bool quoted = false; !line.empty() && (quoted || !kBlanks.contains(line.front())); line.remove_prefix(1)) {
        if (line.front() == '"') {
            quoted = !quoted;
        } else {
            program += line.front();
        }
    }
    return program;
}

/// Takes a run of backslashes, and the quote after it if they escape that.
void take_backslashes(std::string_view& line, std::string& argument) {
    const std::size_t count = std::min(line.find_first_not_of('\\'), line.size());
    line.remove_prefix(count);
    const bool before_quote = line.starts_with('"');
    argument.append(before_quote ? count / 2 : count, '\\');
    if (before_quote && count % 2 == 1) {
        argument += '"';
        line.remove_prefix(1);
    }
}

std::string take_argument(std::string_view& line) {
    std::string argument;
    for (bool quoted = false; !line.empty() && (quoted || !kBlanks.contains(line.front()));) {
        if (line.front() == '\\') {
            take_backslashes(line, argument);
        } else if (quoted && line.starts_with(R"("")")) {
            argument += '"';
            line.remove_prefix(2);
        } else if (line.front() == '"') {
            quoted = !quoted;
            line.remove_prefix(1);
        } else {
            argument += line.front();
            line.remove_prefix(1);
        }
    }
    return argument;
}

}  // namespace

std::string quote_argument(std::string_view argument) {
    if (!argument.empty() && !holds_any(argument, " \t\n\v\"")) return std::string(argument);
    return enclose(argument, R"(\")");
}

Result<std::string> build_command_line(std::string_view program, std::span<const std::string> arguments) {
    ASSIGN_OR_RETURN(std::string line, quote_program(program));
    for (const std::string& argument : arguments) {
        if (argument.contains('\0')) return fail("an argument holds a NUL character");
        line.append(" ").append(quote_argument(argument));
    }
    return line;
}

Result<std::string> build_batch_command_line(std::string_view interpreter, std::string_view script,
                                             std::span<const std::string> arguments) {
    ASSIGN_OR_RETURN(std::string line, quote_program(interpreter));
    ASSIGN_OR_RETURN(const std::string quoted_script, quote_program(script));
    // Whatever the registry says: no AutoRun command, slices of variables work, "!" is plain, and exactly the outermost
    // quotes are taken off the command.
    line.append(R"( /d /e:on /v:off /s /c ")").append(replace_all(quoted_script, "%", kBatchPercent));
    for (const std::string& argument : arguments) {
        if (holds_any(argument, "\r\n\0"sv)) return fail("an argument cannot be passed to a batch file");
        line.append(" ").append(quote_batch_argument(argument));
    }
    return line + '"';
}

std::vector<std::string> split_command_line(std::string_view line) {
    std::vector<std::string> words{take_program(line)};
    for (std::size_t start = 0; (start = line.find_first_not_of(kBlanks)) != std::string_view::npos;) {
        line.remove_prefix(start);
        words.push_back(take_argument(line));
    }
    return words;
}

std::vector<std::string> split_search_path(std::string_view list) {
    std::vector<std::string> entries(1);
    bool quoted = false;
    for (const char c : list) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            entries.emplace_back();
        } else {
            entries.back() += c;
        }
    }
    return entries;
}

}  // namespace quillet
