// What the runtime's objects share: the link, the thread that owns them, and the count of those alive.
#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <map>

#include "tests/standins/webview/runtime/link.hpp"

namespace quillet::standin {

/// One per process, never destroyed, so that it can still report at exit. Owner thread only, unless noted.
class Session {
public:
    /// Connects to the relay that the environment names and makes the calling thread the owner. False without a relay.
    [[nodiscard]] static bool open(LPCWSTR data_folder);

    /// Any thread. Null before `open`.
    [[nodiscard]] static Session* current();

    /// Any thread. Runs `work` from the owner's message loop.
    void post(std::function<void()> work);

    /// Any thread.
    void send(const Head& head, std::string_view body = {}) { link_->send(head, body); }
    void fault(std::string_view text) { send({{"kind", "fault"}, {"text", text}}); }

    /// Answers the relay's frame with this id.
    void answer(int id, Head head = Head::object(), std::string_view body = {});

    /// Any thread. Reports `method` unless this is the owner thread.
    [[nodiscard]] bool check_thread(std::string_view method);

    /// Who gets the relay's frames; nobody, when empty.
    void listen(std::function<void(Frame&)> listener) { listener_ = std::move(listener); }

    /// Any thread.
    void count_object(const std::string& name, int change);

    /// Silent while a web view is open: a program that ends abruptly has had no chance to let go.
    void report_leaks();

private:
    explicit Session(std::unique_ptr<Link> link);

    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void read_frames();
    void run_posted();

    std::unique_ptr<Link> link_;
    DWORD owner_ = GetCurrentThreadId();
    HWND window_ = nullptr;
    std::function<void(Frame&)> listener_;
    bool in_callback_ = false;

    std::mutex mutex_;
    std::deque<std::function<void()>> posted_;
    std::map<std::string, int> alive_;
};

[[nodiscard]] inline Session& session() {
    return *Session::current();
}

}  // namespace quillet::standin
