// Preloaded into Wine, this leads every domain name to the home's own loopback address, where a test's server answers
// for it. The program keeps its real host names, and still cannot reach anything outside.
#include <dlfcn.h>
#include <netdb.h>
#include <stdlib.h>
#include <string.h>

#include <arpa/inet.h>

namespace {

constexpr int kHttpsPort = 443;
/// Listening here needs no privilege. internet.ts has the same number.
constexpr int kStandInPort = 44'300;

template <class Function>
Function* real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

bool is_domain(const char* host) {
    in_addr address;
    return host && strchr(host, '.') && inet_pton(AF_INET, host, &address) == 0;
}

}  // namespace

extern "C" int getaddrinfo(const char* host, const char* service, const addrinfo* hints, addrinfo** result) {
    if (is_domain(host) && !(host = getenv("INTERNET_ADDRESS"))) return EAI_NONAME;
    return real<decltype(getaddrinfo)>("getaddrinfo")(host, service, hints, result);
}

// Wine's server makes the connections, so it needs this library as well.
extern "C" int connect(int socket, const sockaddr* address, socklen_t length) {
    sockaddr_in moved;
    if (address->sa_family == AF_INET && length >= sizeof moved) {
        memcpy(&moved, address, sizeof moved);
        if (moved.sin_port == htons(kHttpsPort)) moved.sin_port = htons(kStandInPort);
        address = reinterpret_cast<const sockaddr*>(&moved);
        length = sizeof moved;
    }
    return real<decltype(connect)>("connect")(socket, address, length);
}
