#include "app/launcher/servers/listeners.hpp"

#include <winsock2.h>

#include <iphlpapi.h>
#include <ws2ipdef.h>

#include <algorithm>
#include <bit>

namespace quillet::launcher {
namespace {

/// The table may grow between asking for its size and reading it.
constexpr DWORD kSpareBytes = 1024;
constexpr int kMaxTries = 4;

/// Both tables are a count word and that many rows.
template <class Row>
void add_rows(std::span<const DWORD> table, Listeners& listeners) {
    const std::span<const DWORD> body = table.subspan(1);
    const std::size_t count = std::min<std::size_t>(table.front(), body.size_bytes() / sizeof(Row));
    for (const Row& row : std::span(reinterpret_cast<const Row*>(body.data()), count))
        listeners.ports[row.dwOwningPid].insert(std::byteswap(static_cast<Port>(row.dwLocalPort)));
}

template <class Row>
void add_family(ULONG family, Listeners& listeners) {
    DWORD size = 0;
    const auto read = [&](void* buffer) {
        return GetExtendedTcpTable(buffer, &size, FALSE, family, TCP_TABLE_OWNER_PID_LISTENER, 0);
    };
    // Where the protocol is not installed, nobody listens on it.
    if (read(nullptr) == ERROR_NOT_SUPPORTED) return;
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        size += kSpareBytes;
        std::vector<DWORD> table((size + sizeof(DWORD) - 1) / sizeof(DWORD));
        if (read(table.data()) == NO_ERROR) return add_rows<Row>(table, listeners);
    }
    listeners.complete = false;
}

}  // namespace

Listeners listening_ports() {
    Listeners listeners;
    add_family<MIB_TCPROW_OWNER_PID>(AF_INET, listeners);
    add_family<MIB_TCP6ROW_OWNER_PID>(AF_INET6, listeners);
    return listeners;
}

}  // namespace quillet::launcher
