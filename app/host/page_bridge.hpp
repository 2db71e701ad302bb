#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/core/commands.hpp"
#include "app/core/events.hpp"
#include "app/core/main_thread.hpp"
#include "app/host/assets.hpp"
#include "app/host/page_protocol.hpp"

namespace quillet::host {

/// Everything that the page can do: load its files, call commands and hear events. It knows nothing of the web view,
/// which feeds it.
///
/// Commands start in the order of their calls, each as a job of its own and never inside the web view's handler, so a
/// command may open a dialog. Main thread only, except for `emit_to_island`. The bridge outlives the commands in flight
/// and the main thread's last job.
class PageBridge final : public Events {
public:
    using Sender = std::function<void(std::string_view json)>;
    using ResponseHandler = std::move_only_function<void(PageResponse)>;

    PageBridge(MainThread& main_thread, const CommandTable& commands, Assets assets);

    void emit_to_island(std::string_view event, const Json& payload) override;

    /// A new document has taken over. Replies owed to the one before are dropped, for its call ids start again.
    void page_opened(Sender send);
    /// There is no document until the next `page_opened`.
    void page_closed();

    /// Takes a web message of the page. One that is no call is ignored.
    void receive(std::string_view json);

    /// Answers a request exactly once, on the main thread; for a file, before it returns.
    void serve(PageRequest request, ResponseHandler respond);

private:
    void dispatch(PageCall call, Responder respond);
    void serve_call(std::string command, PageRequest request, ResponseHandler respond);
    [[nodiscard]] PageResponse file_response(std::string_view method, std::string_view path) const;

    MainThread& main_thread_;
    const CommandTable& commands_;
    Assets assets_;
    Sender send_;
    std::uint64_t page_number_ = 0;
};

}  // namespace quillet::host
