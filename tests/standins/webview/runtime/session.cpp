/*
 * Holds the process's one connection to the relay and brings its frames onto the thread that
 * opened it. A reader thread blocks on the link and posts each frame as work; a message-only
 * window then runs the work from the program's own message loop. The mutex guards the queue and
 * the object counts, which several threads may touch.
 */
#include "tests/standins/webview/runtime/session.hpp"

#include <cstdlib>
#include <thread>

#include "tests/standins/webview/runtime/wine_paths.hpp"

namespace quillet::standin {
namespace {

constexpr wchar_t kWindowClass[] = L"WebViewStandIn";

// A DLL's exports have no other place to find their state.
std::atomic<Session*> the_session;

std::wstring temp_folder() {
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempPathW(std::size(folder), folder);
    return folder;
}

}  // namespace

bool Session::open(LPCWSTR data_folder) {
    // Later calls reuse the first session and do not look at their data folder.
    if (current()) return true;
    const char* port = std::getenv("QUILLET_WEBVIEW_PORT");
    const char* token = std::getenv("QUILLET_WEBVIEW_TOKEN");
    // A missing variable is treated like a relay that does not listen: no session is opened.
    auto link = port && token ? Link::connect(std::atoi(port)) : nullptr;
    if (!link) return false;
    // The greeting goes out before the session is published, so it is the first frame on the link.
    link->send({{"kind", "hello"},
                {"token", token},
                {"dataFolder", linux_path(data_folder)},
                {"tempFolder", linux_path(temp_folder())}});
    the_session = new Session(std::move(link));
    // Started only after the_session is set, because the window procedure finds the session
    // through it.
    std::thread(&Session::read_frames, current()).detach();
    return true;
}

Session* Session::current() {
    return the_session;
}

Session::Session(std::unique_ptr<Link> link) : link_(std::move(link)) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = window_procedure;
    window_class.lpszClassName = kWindowClass;
    RegisterClassW(&window_class);
    // The window belongs to the thread that runs this, so the posted work runs there, and only
    // while that thread dispatches messages.
    window_ = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

void Session::post(std::function<void()> work) {
    {
        const std::scoped_lock lock(mutex_);
        posted_.push_back(std::move(work));
    }
    // One message goes with each queued item, so run_posted can take exactly one without testing
    // for an empty queue.
    PostMessageW(window_, WM_APP, 0, 0);
}

void Session::answer(int id, Head head, std::string_view body) {
    head["kind"] = "answer";
    head["id"] = id;
    send(head, body);
}

bool Session::check_thread(std::string_view method) {
    if (GetCurrentThreadId() == owner_) return true;
    fault(std::string(method) + " was called on the wrong thread");
    return false;
}

void Session::count_object(const std::string& name, int change) {
    const std::scoped_lock lock(mutex_);
    // Entries that reach zero are removed, so the map holds just the kinds still alive: +1, +1, -1
    // leaves 1, and another -1 erases the entry.
    if ((alive_[name] += change) == 0) alive_.erase(name);
}

void Session::report_leaks() {
    // The other threads are gone by now, and one may have taken the lock with it.
    if (listener_) return;
    for (const auto& [name, count] : alive_) {
        fault("Leaked at exit: " + std::to_string(count) + " of " + name);
    }
}

LRESULT Session::window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Messages sent while the window is being created come before the session is published; they
    // take this path and never need it.
    if (message != WM_APP) return DefWindowProcW(window, message, wparam, lparam);
    session().run_posted();
    return 0;
}

void Session::read_frames() {
    while (auto frame = link_->receive()) {
        post([this, frame = std::move(*frame)]() mutable {
            // A copy, since the listener may replace itself.
            if (const auto listener = listener_) return listener(frame);
            // With no listener, as after a controller's Close, the relay still gets an answer and
            // does not wait in vain.
            answer(frame.head.at("id").get<int>(), {{"closed", true}});
        });
    }
}

void Session::run_posted() {
    if (in_callback_) {
        // The real runtime delivers nothing until the handler returns, so the page would hang here.
        fault("A message loop ran inside a web view handler");
    }
    std::unique_lock lock(mutex_);
    const auto work = std::move(posted_.front());
    posted_.pop_front();
    // The work must run unlocked: it may post more work or create objects, and both take this
    // mutex.
    lock.unlock();

    // The former value is restored, so a nested run leaves the flag set for the handler around it.
    const bool outer = std::exchange(in_callback_, true);
    work();
    in_callback_ = outer;
}

}  // namespace quillet::standin
