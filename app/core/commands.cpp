/*
 * Finds the handler for a page call by name and runs it on the thread kind it was registered for.
 * On each of these paths `run` turns the handler's result or exception into the one reply that the
 * responder gets.
 */
#include "app/core/commands.hpp"

#include "base/fatal.hpp"

namespace quillet {

void CommandTable::add(std::string name, Command command) {
    const bool added = commands_.emplace(std::move(name), std::move(command)).second;
    ensure(added, "a command is registered twice");
}

void CommandTable::invoke_handler(PageCall call, Responder respond) const {
    const auto found = commands_.find(call.command);
    if (found == commands_.end()) return respond(fail(fmt::format("Command {} not found", call.command)));

    // A posted answer keeps this reference and `this`, so the table must outlive queued calls.
    // Adding to a `std::map` does not move its entries.
    const Command& command = found->second;
    auto answer = [this, &command, call = std::move(call), respond = std::move(respond)]() mutable {
        respond(run(command, call));
    };
    switch (command.runs) {
        case Runs::main: return answer();
        case Runs::task: return runtime_.post(std::move(answer));
        case Runs::pool: return runtime_.post_blocking(std::move(answer));
    }
}

Reply CommandTable::run(const Command& command, const PageCall& call) const {
    try {
        return command.handler(Args(call));
    } catch (const ArgumentError& error) {
        // A bad argument is answered with its own text even where `failure` is set, and is not
        // logged here.
        return fail(error.what());
    } catch (const std::exception& error) {
        log_.write_log("command {} failed: {}", call.command, error.what());
        return command.failure ? *command.failure : fail(error.what());
    }
}

}  // namespace quillet
