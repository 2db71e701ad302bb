#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/platform/winhttp.hpp"

namespace quillet {

/// A WebSocket client that receives in the background, one message ahead of its owner: a peer that floods it fills
/// nothing but the network's buffers. It has no time-out for silence; that is the owner's to judge. One thread at a
/// time.
class WebSocket {
public:
    struct Arrival {
        /// Nothing follows any of the last three.
        enum class Kind { text, binary, closed, too_large, broken };

        Kind kind = Kind::broken;
        std::string bytes;
        /// The peer's status for `closed`, the system's error for `broken`.
        std::uint32_t code = 0;
    };

    /// Blocks for the handshake. `on_arrival` is called on another thread whenever there is something to `take`, and
    /// perhaps once more after the socket is gone, so it must own what it uses.
    [[nodiscard]] static Result<std::unique_ptr<WebSocket>> connect(const HttpTarget& target, std::string_view path,
                                                                    std::size_t max_message_bytes,
                                                                    std::function<void()> on_arrival);

    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;
    /// Says goodbye, and waits less than a second for the peer's.
    ~WebSocket();

    /// The next whole message, or the connection's end. Does not wait.
    [[nodiscard]] std::optional<Arrival> take();

    /// These block until the network has taken the message. After a failure the connection is of no more use.
    [[nodiscard]] bool send_text(std::string_view text);
    [[nodiscard]] bool send_binary(std::string_view bytes);

private:
    class Receiver;

    WebSocket(WinHttpCall call, WinHttpHandle socket, std::shared_ptr<Receiver> receiver);

    [[nodiscard]] bool send(WINHTTP_WEB_SOCKET_BUFFER_TYPE type, std::string_view bytes);

    WinHttpCall call_;
    WinHttpHandle socket_;
    const std::shared_ptr<Receiver> receiver_;
};

}  // namespace quillet
