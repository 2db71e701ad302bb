#include <cmath>

#include <fmt/format.h>

#include "base/encoding.hpp"
#include "base/json.hpp"
#include "base/utf8.hpp"

namespace quillet {
namespace {

enum class Layout { compact, pretty };

constexpr std::size_t kIndentWidth = 2;

void append_escape(std::string& out, char c) {
    constexpr std::string_view kMeanings = "\"\\\b\f\n\r\t";
    constexpr std::string_view kLetters = "\"\\bfnrt";
    out += '\\';
    if (const std::size_t found = kMeanings.find(c); found != std::string_view::npos) {
        out += kLetters[found];
    } else {
        out.append("u00").append(hex_text({&c, 1}));
    }
}

void append_string(std::string& out, std::string_view text) {
    if (!is_valid_utf8(text)) return append_string(out, lossy_utf8(text));
    out += '"';
    std::size_t written = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\') continue;
        out += text.substr(written, at - written);
        append_escape(out, c);
        written = at + 1;
    }
    out += text.substr(written);
    out += '"';
}

/// The shortest digits that read back as the same value, and never in the form of an integer.
void append_double(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    const std::string digits = fmt::to_string(value);
    out += digits;
    if (digits.find_first_of(".e") == std::string::npos) out += ".0";
}

template <class J>
class Writer {
public:
    explicit Writer(Layout layout) : layout_(layout) {}

    std::string write(const J& value) && {
        write_value(value, 0);
        return std::move(out_);
    }

private:
    void write_value(const J& value, std::size_t depth) {
        using Kind = typename J::value_t;
        switch (value.type()) {
            case Kind::object: write_list('{', '}', value, depth); break;
            case Kind::array: write_list('[', ']', value, depth); break;
            case Kind::string: append_string(out_, value.template get_ref<const std::string&>()); break;
            case Kind::boolean: out_ += value.template get<bool>() ? "true" : "false"; break;
            case Kind::number_integer: out_ += std::to_string(value.template get<std::int64_t>()); break;
            case Kind::number_unsigned: out_ += std::to_string(value.template get<std::uint64_t>()); break;
            case Kind::number_float: append_double(out_, value.template get<double>()); break;
            default: out_ += "null";
        }
    }

    void write_list(char open, char close, const J& list, std::size_t depth) {
        out_ += open;
        for (auto item = list.begin(); item != list.end(); ++item) {
            if (item != list.begin()) out_ += ',';
            start_line(depth + 1);
            if (list.is_object()) {
                append_string(out_, item.key());
                out_ += layout_ == Layout::pretty ? ": " : ":";
            }
            write_value(*item, depth + 1);
        }
        if (!list.empty()) start_line(depth);
        out_ += close;
    }

    void start_line(std::size_t depth) {
        if (layout_ == Layout::pretty) out_.append("\n").append(depth * kIndentWidth, ' ');
    }

    Layout layout_;
    std::string out_;
};

}  // namespace

std::string write_json(const Json& value) {
    return Writer<Json>(Layout::compact).write(value);
}

std::string write_json(const SortedJson& value) {
    return Writer<SortedJson>(Layout::compact).write(value);
}

std::string write_pretty_json(const Json& value) {
    return Writer<Json>(Layout::pretty).write(value);
}

}  // namespace quillet
