// The connection to the relay. A frame is two little-endian 32-bit sizes, a JSON head and a body of bytes.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quillet::standin {

using Head = nlohmann::json;

struct Frame {
    Head head;
    std::string body;
};

/// Stays open until the process ends.
class Link {
public:
    /// Null when nothing listens on that loopback port.
    [[nodiscard]] static std::unique_ptr<Link> connect(int port);

    /// Any thread. A relay that has gone is not an error: the frame is lost, as with a closed page.
    void send(const Head& head, std::string_view body = {});

    /// Blocks; one thread only. Nothing once the relay has gone.
    [[nodiscard]] std::optional<Frame> receive();

private:
    explicit Link(uintptr_t socket) : socket_(socket) {}

    void write(std::string_view bytes);
    [[nodiscard]] bool read(char* into, size_t size);

    uintptr_t socket_;
    std::mutex sending_;
};

}  // namespace quillet::standin
