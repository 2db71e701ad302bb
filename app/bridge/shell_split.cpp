#include "app/bridge/shell_split.hpp"

#include <utility>

namespace quillet::bridge {
namespace {

constexpr std::string_view kEscapedInDoubleQuotes = "\"\\$`";

/// Works on bytes: every character with a meaning is ASCII.
class Splitter {
public:
    explicit Splitter(std::string_view text) : rest_(text) {}

    std::optional<ShellSplit> split() && {
        while (!rest_.empty()) {
            const char c = take();
            if (c != '"' && c != '\'') {
                read_unquoted(c);
            } else if (!read_quoted(c)) {
                return std::nullopt;
            }
        }
        end_command();
        return std::move(split_);
    }

private:
    /// A space stands in for what follows the text.
    [[nodiscard]] char peek() const { return rest_.empty() ? ' ' : rest_.front(); }

    char take() {
        const char c = peek();
        if (!rest_.empty()) rest_.remove_prefix(1);
        return c;
    }

    void read_unquoted(char c) {
        if (c == ' ' || c == '\t') {
            end_word();
        } else if (c == '\n' || c == '\r' || c == ';' || c == '|' || (c == '&' && !in_redirection())) {
            end_command();
            // In "a &&> b" the second "&" still belongs to the operator.
            if (c == '&' && peek() == '&') take();
        } else if (c != '\\') {
            append_unescaped(c);
        } else if (const char escaped = take(); escaped != '\n') {
            append(escaped);
        }
    }

    /// For the "&" of "2>&1" and of "&> file".
    [[nodiscard]] bool in_redirection() const { return peek() == '>' || word_.ends_with('>') || word_.ends_with('<'); }

    /// False when the closing quote is missing.
    bool read_quoted(char quote) {
        started_ = true;
        while (!rest_.empty()) {
            const char c = take();
            if (c == quote) return true;
            if (quote == '\'') {
                append(c);
            } else if (c == '\\' && kEscapedInDoubleQuotes.contains(peek())) {
                append(take());
            } else {
                append_unescaped(c);
            }
        }
        return false;
    }

    void append_unescaped(char c) {
        if (c == '`' || (c == '$' && peek() == '(')) split_.substitution = true;
        append(c);
    }

    void append(char c) {
        word_ += c;
        started_ = true;
    }

    void end_word() {
        if (std::exchange(started_, false)) words_.push_back(std::exchange(word_, {}));
    }

    void end_command() {
        end_word();
        if (!words_.empty()) split_.commands.push_back(std::exchange(words_, {}));
    }

    std::string_view rest_;
    ShellSplit split_;
    Words words_;
    std::string word_;
    /// The word exists, even if it is empty.
    bool started_ = false;
};

}  // namespace

std::optional<ShellSplit> split_shell_command(std::string_view text) {
    return Splitter(text).split();
}

}  // namespace quillet::bridge
