#include "app/platform/websocket.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <fmt/format.h>

namespace quillet {
namespace {

using namespace std::chrono_literals;

constexpr DWORD kChunkBytes = 65'536;
constexpr auto kGoodbyeTime = 500ms;
constexpr auto kLastReceiveTime = 250ms;

/// The handshake had a time-out, but an open connection may rightly be silent for longer.
void lift_receive_timeout(HINTERNET handle) {
    DWORD none = 0;
    WinHttpSetOption(handle, WINHTTP_OPTION_RECEIVE_TIMEOUT, &none, sizeof none);
}

std::uint32_t close_status(HINTERNET socket) {
    USHORT status = 0;
    char reason[WINHTTP_WEB_SOCKET_MAX_CLOSE_REASON_LENGTH];
    DWORD length = 0;
    WinHttpWebSocketQueryCloseStatus(socket, &status, reason, sizeof reason, &length);
    return status;
}

}  // namespace

/// The receiving thread's side. Nothing is sure to wake a blocked receive, so the thread is never joined: it owns all
/// that it touches, and ends when its call returns.
class WebSocket::Receiver {
public:
    Receiver(HINTERNET socket, std::size_t max_message_bytes, std::function<void()> on_arrival)
        : socket_(socket), max_message_bytes_(max_message_bytes), on_arrival_(std::move(on_arrival)) {}

    void run() {
        for (bool more = true; more;) {
            Arrival arrival = receive();
            more = arrival.kind == Arrival::Kind::text || arrival.kind == Arrival::Kind::binary;
            hand_over(std::move(arrival));
        }
        const std::lock_guard lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }

    std::optional<Arrival> take() {
        const std::lock_guard lock(mutex_);
        changed_.notify_all();
        return std::exchange(waiting_, std::nullopt);
    }

    /// Drops what still comes, until the peer has closed too or the time is up. After this the handle may be closed.
    void finish() {
        const auto ended = [this] { return ended_; };
        std::unique_lock lock(mutex_);
        dropping_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, kGoodbyeTime, ended);
        // Closing the handle cancels a receive that waits, but must not overtake one that is about to begin. With a
        // peer that floods there always is one, so the thread gets time to notice and leave.
        socket_ = nullptr;
        changed_.wait_for(lock, kLastReceiveTime, ended);
    }

private:
    Arrival receive() {
        std::string bytes;
        while (const HINTERNET socket = socket_) {
            DWORD read = 0;
            WINHTTP_WEB_SOCKET_BUFFER_TYPE type{};
            if (const DWORD error = WinHttpWebSocketReceive(socket, chunk_.data(), kChunkBytes, &read, &type)) {
                return {.kind = Arrival::Kind::broken, .code = error};
            }
            if (!socket_) break;
            if (type == WINHTTP_WEB_SOCKET_CLOSE_BUFFER_TYPE) {
                return {.kind = Arrival::Kind::closed, .code = close_status(socket)};
            }
            if (read > max_message_bytes_ - bytes.size()) return {.kind = Arrival::Kind::too_large};
            bytes.append(chunk_.data(), read);
            if (type == WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE) return {Arrival::Kind::text, std::move(bytes)};
            if (type == WINHTTP_WEB_SOCKET_BINARY_MESSAGE_BUFFER_TYPE) return {Arrival::Kind::binary, std::move(bytes)};
        }
        return {.kind = Arrival::Kind::broken, .code = ERROR_INVALID_HANDLE};
    }

    void hand_over(Arrival arrival) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !waiting_ || dropping_; });
            if (dropping_) return;
            waiting_ = std::move(arrival);
        }
        on_arrival_();
    }

    std::atomic<HINTERNET> socket_;
    const std::size_t max_message_bytes_;
    const std::function<void()> on_arrival_;
    std::vector<char> chunk_ = std::vector<char>(kChunkBytes);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Arrival> waiting_;
    bool dropping_ = false;
    bool ended_ = false;
};

Result<std::unique_ptr<WebSocket>> WebSocket::connect(const HttpTarget& target, std::string_view path,
                                                      std::size_t max_message_bytes, std::function<void()> on_arrival) {
    ASSIGN_OR_RETURN(WinHttpCall call, WinHttpCall::open(target, "GET", path));
    RETURN_IF_ERROR(call.check(WinHttpSetOption(call.request(), WINHTTP_OPTION_UPGRADE_TO_WEB_SOCKET, nullptr, 0)));
    ASSIGN_OR_RETURN(const std::uint32_t status, call.exchange());
    if (status != HTTP_STATUS_SWITCH_PROTOCOLS) return fail(fmt::format("{}: {}", target.host, status));

    lift_receive_timeout(call.request());
    WinHttpHandle socket(WinHttpWebSocketCompleteUpgrade(call.request(), 0));
    RETURN_IF_ERROR(call.check(static_cast<bool>(socket)));
    lift_receive_timeout(socket.get());

    auto receiver = std::make_shared<Receiver>(socket.get(), max_message_bytes, std::move(on_arrival));
    try {
        std::thread(&Receiver::run, receiver).detach();
    } catch (const std::system_error& error) {
        return fail(fmt::format("no thread: {}", error.what()));
    }
    return std::unique_ptr<WebSocket>(new WebSocket(std::move(call), std::move(socket), std::move(receiver)));
}

WebSocket::WebSocket(WinHttpCall call, WinHttpHandle socket, std::shared_ptr<Receiver> receiver)
    : call_(std::move(call)), socket_(std::move(socket)), receiver_(std::move(receiver)) {}

WebSocket::~WebSocket() {
    WinHttpWebSocketShutdown(socket_.get(), WINHTTP_WEB_SOCKET_SUCCESS_CLOSE_STATUS, nullptr, 0);
    receiver_->finish();
}

std::optional<WebSocket::Arrival> WebSocket::take() {
    return receiver_->take();
}

bool WebSocket::send_text(std::string_view text) {
    return send(WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE, text);
}

bool WebSocket::send_binary(std::string_view bytes) {
    return send(WINHTTP_WEB_SOCKET_BINARY_MESSAGE_BUFFER_TYPE, bytes);
}

bool WebSocket::send(WINHTTP_WEB_SOCKET_BUFFER_TYPE type, std::string_view bytes) {
    const auto length = static_cast<DWORD>(bytes.size());
    return WinHttpWebSocketSend(socket_.get(), type, const_cast<char*>(bytes.data()), length) == NO_ERROR;
}

}  // namespace quillet
