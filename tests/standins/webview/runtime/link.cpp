/*
 * Carries frames to and from the relay over a loopback TCP socket. send serialises the head and
 * writes sizes, head and body in that order; receive reads them back in the same order. TCP keeps
 * no message borders, so write and read loop until the bytes are through or the connection fails.
 */
#include "tests/standins/webview/runtime/link.hpp"

#include <winsock2.h>

#include <array>

namespace quillet::standin {
namespace {

using Sizes = std::array<uint32_t, 2>;

/// Wine touches every page of a buffer on each call, however little it moves.
int piece(size_t size) {
    // At most 1 MiB per call, which also keeps the result within an int: 3 MiB take at least three
    // calls.
    return static_cast<int>(std::min<size_t>(size, 1 << 20));
}

}  // namespace

std::unique_ptr<Link> Link::connect(int port) {
    WSADATA winsock;
    if (WSAStartup(MAKEWORD(2, 2), &winsock) != 0) return nullptr;
    // Not inheritable, or a child of the program would keep the connection open after its end.
    const SOCKET socket =
        WSASocketW(AF_INET, SOCK_STREAM, 0, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closesocket(socket);
        return nullptr;
    }
    const BOOL on = TRUE;
    // Without this, a small body written after its head could wait until the head is acknowledged.
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    return std::unique_ptr<Link>(new Link(socket));
}

void Link::send(const Head& head, std::string_view body) {
    // Invalid UTF-8 is replaced; by default dump would throw on it.
    const std::string text = head.dump(-1, ' ', false, Head::error_handler_t::replace);
    const Sizes sizes{static_cast<uint32_t>(text.size()), static_cast<uint32_t>(body.size())};
    // One lock spans both writes, so frames sent from two threads cannot mix.
    const std::scoped_lock lock(sending_);
    write(std::string(reinterpret_cast<const char*>(sizes.data()), sizeof sizes) + text);
    write(body);
}

std::optional<Frame> Link::receive() {
    Sizes sizes{};
    if (!read(reinterpret_cast<char*>(sizes.data()), sizeof sizes)) return std::nullopt;
    std::string text(sizes[0], '\0');
    std::string body(sizes[1], '\0');
    // A frame cut off in the middle is dropped whole. A size of zero succeeds without touching the
    // socket.
    if (!read(text.data(), text.size()) || !read(body.data(), body.size())) return std::nullopt;
    return Frame{Head::parse(text), std::move(body)};
}

void Link::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const int sent = ::send(socket_, bytes.data(), piece(bytes.size()), 0);
        // After a failure the rest is given up silently, as the relay has gone.
        if (sent <= 0) return;
        bytes.remove_prefix(sent);
    }
}

bool Link::read(char* into, size_t size) {
    for (size_t done = 0; done < size;) {
        const int received = recv(socket_, into + done, piece(size - done), 0);
        // Zero means that the other side closed the connection, a negative value that it failed.
        if (received <= 0) return false;
        done += received;
    }
    return true;
}

}  // namespace quillet::standin
