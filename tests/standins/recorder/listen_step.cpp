#include <winsock2.h>

#include <ws2tcpip.h>

#include "tests/standins/recorder/record.hpp"
#include "tests/standins/recorder/steps.hpp"

namespace quillet::recorder {

void listen_on_port(const Json& step) {
    WSADATA library;
    WSAStartup(MAKEWORD(2, 2), &library);
    // Stays open until the process ends.
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(step.value("port", u_short{0}))};
    inet_pton(AF_INET, std::string(text_at(step, "address")).c_str(), &address.sin_addr);
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0)
        fail("cannot listen");

    // Wine knows a port's owner only once the owner has set an option of the socket and tried to read from it.
    const BOOL on = TRUE;
    setsockopt(listener, SOL_SOCKET, SO_KEEPALIVE, reinterpret_cast<const char*>(&on), sizeof on);
    u_long without_blocking = 1;
    ioctlsocket(listener, FIONBIO, &without_blocking);
    char byte;
    recv(listener, &byte, 1, 0);
    record("listen");
}

}  // namespace quillet::recorder
