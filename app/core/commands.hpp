#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "app/core/args.hpp"
#include "app/core/log.hpp"
#include "app/core/task_runtime.hpp"
#include "base/json.hpp"
#include "base/result.hpp"

namespace quillet {

/// The result of a command that answers with bytes instead of JSON.
struct RawBytes {
    std::string bytes;
};

using Reply = Result<std::variant<Json, RawBytes>>;

/// Takes a call's one reply, on whichever thread ran the command.
using Responder = std::move_only_function<void(Reply)>;

/// The commands that the page can call. Features register theirs before the first call; after that the table is only
/// read.
///
/// A handler takes `const Args&`, or nothing. It returns nothing (the page gets null), anything that converts to
/// `Json`, `RawBytes`, or a `Result` of one of those, whose error text is then the call's error.
class CommandTable {
public:
    enum class Runs { main, task, pool };

    CommandTable(TaskRuntime& runtime, Log& log) : runtime_(runtime), log_(log) {}

    /// Runs on the main thread, where every later call waits for it: keep it short.
    template <class Handler>
    void on_main(std::string name, Handler handler) {
        add(std::move(name), {Runs::main, wrap(std::move(handler))});
    }

    /// Runs on a worker of the task runtime, beside other calls.
    template <class Handler>
    void on_task(std::string name, Handler handler) {
        add(std::move(name), {Runs::task, wrap(std::move(handler))});
    }

    /// Runs in the blocking pool, beside other calls. When the handler throws, the call is answered with `failure`, or
    /// else with the exception's text as its error.
    template <class Handler>
    void on_pool(std::string name, Handler handler, std::optional<Reply> failure = std::nullopt) {
        add(std::move(name), {Runs::pool, wrap(std::move(handler)), std::move(failure)});
    }

    /// Answers the call exactly once. Call on the main thread; a main command has answered when this returns.
    void invoke_handler(PageCall call, Responder respond) const;

private:
    struct Command {
        Runs runs;
        std::function<Reply(const Args&)> handler;
        std::optional<Reply> failure;
    };

    void add(std::string name, Command command);
    [[nodiscard]] Reply run(const Command& command, const PageCall& call) const;

    static Reply to_reply(RawBytes bytes) { return bytes; }

    template <class T>
    static Reply to_reply(T value) {
        return Reply::value_type(std::in_place_type<Json>, std::move(value));
    }

    template <class T>
    static Reply to_reply(Result<T> result) {
        if (!result) return fail(std::move(result).error());
        if constexpr (std::is_void_v<T>) {
            return to_reply(nullptr);
        } else {
            return to_reply(*std::move(result));
        }
    }

    template <class Handler>
    static std::function<Reply(const Args&)> wrap(Handler handler) {
        if constexpr (std::is_invocable_v<const Handler&>) {
            return wrap([handler = std::move(handler)](const Args&) { return handler(); });
        } else {
            return [handler = std::move(handler)](const Args& args) {
                if constexpr (std::is_void_v<decltype(handler(args))>) {
                    handler(args);
                    return to_reply(nullptr);
                } else {
                    return to_reply(handler(args));
                }
            };
        }
    }

    TaskRuntime& runtime_;
    Log& log_;
    std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace quillet
