// The Configuration Manager and the performance counters; system_libraries.def gives these functions their real names.

#include <windows.h>

#include <cfgmgr32.h>
#include <pdh.h>
#include <pdhmsg.h>

#include <cstring>

#include "tests/standins/winrt/guids.hpp"

// C linkage keeps the names unmangled, so the .def file can refer to them. It also ignores the
// namespace, so each name must be unique in the library.
#define STANDIN_EXPORT extern "C" __declspec(dllexport)

namespace quillet::standin {
namespace {

// Both keys are compared as text with what `node_property` builds: the GUID as `guid_text` writes
// it, a space and the property number.
constexpr char kContainerIdKey[] = "8C7ED206-3F8A-4827-B3AB-AE9E1FAEFC6C 2";
constexpr char kBatteryKey[] = "104EA319-6EE2-4701-BD47-8DDBF425BBE5 2";

Place nodes() {
    return look_at("/DeviceNodes");
}

Place engines() {
    return look_at("/GpuEngines");
}

// Builds the list form that Windows uses: a zero after each id and one more at the end. Ids `A`
// and `BC` take 2 + 3 + 1 = 6 characters, and an empty list takes 1.
std::wstring node_ids() {
    std::wstring ids;
    for (const Json& node : nodes().value)
        ids += widen(text_at(node, "Id")) + L'\0';
    return ids + L'\0';
}

template <class Value>
CONFIGRET copy_property(const Value& value, BYTE* buffer, ULONG* size) {
    // Stores the needed size and compares the old one in a single step, so the caller learns the
    // size even on failure. For a one-byte value and a size of 0, it sets 1 and reports a small
    // buffer.
    if (std::exchange(*size, sizeof value) < sizeof value) return CR_BUFFER_SMALL;
    std::memcpy(buffer, &value, sizeof value);
    return CR_SUCCESS;
}

}  // namespace

STANDIN_EXPORT CONFIGRET device_id_list_size(ULONG* length, PCWSTR, ULONG flags) {
    // Just the flags are recorded. The length counts characters, not bytes, and includes the final
    // zero.
    record_call("/DeviceNodes", Json::array({flags}));
    *length = static_cast<ULONG>(node_ids().size());
    return CR_SUCCESS;
}

STANDIN_EXPORT CONFIGRET device_id_list(PCWSTR, wchar_t* buffer, ULONG length, ULONG) {
    const std::wstring ids = node_ids();
    // The scene is looked at again here, so the list may have grown since its size was asked for.
    if (length < ids.size()) return CR_BUFFER_SMALL;
    std::ranges::copy(ids, buffer);
    return CR_SUCCESS;
}

STANDIN_EXPORT CONFIGRET locate_node(DEVINST* node, PCWSTR id, ULONG) {
    const Json all = nodes().value;
    // A node's handle is its index in the scene's list, so it stays valid only while the order of
    // that list does. Ids are compared without regard to case.
    for (*node = 0; *node < all.size(); ++*node) {
        if (lstrcmpiW(widen(text_at(all[*node], "Id")).c_str(), id) == 0) return CR_SUCCESS;
    }
    return CR_NO_SUCH_DEVNODE;
}

STANDIN_EXPORT CONFIGRET node_property(DEVINST index, const DEVPROPKEY* key, DEVPROPTYPE*, BYTE* buffer, ULONG* size,
                                       ULONG) {
    const Place all = nodes();
    if (index >= all.value.size()) return CR_NO_SUCH_DEVNODE;
    const Place node = all.at(index);
    const std::string name = guid_text(key->fmtid) + ' ' + std::to_string(key->pid);
    if (GUID container; name == kContainerIdKey && SUCCEEDED(give_guid(node / "ContainerId", &container))) {
        return copy_property(container, buffer, size);
    }
    // Tests for presence, not for the value, so a battery at 0 is still reported.
    if (name == kBatteryKey && node.says("Battery"))
        return copy_property((node / "Battery").value.get<BYTE>(), buffer, size);
    return CR_NO_SUCH_VALUE;
}

// The query handle is an `Alive`, so a query that is never closed shows up as still held.
STANDIN_EXPORT PDH_STATUS open_query(PCWSTR, DWORD_PTR, Alive** query) {
    *query = new Alive(engines().path);
    return ERROR_SUCCESS;
}

// The counter is the query's own pointer under another name. It must not be freed separately;
// closing the query ends both.
STANDIN_EXPORT PDH_STATUS add_counter(Alive* query, PCWSTR path, DWORD_PTR, Alive** counter) {
    record_call(engines().path, Json::array({narrow(path)}));
    *counter = query;
    return engines().value.is_null() ? PDH_CSTATUS_NO_OBJECT : ERROR_SUCCESS;
}

STANDIN_EXPORT PDH_STATUS collect_query(Alive*) {
    // Anything but an array counts as having no data yet, so a scene can let the counter be added
    // and the collection fail.
    return engines().value.is_array() ? ERROR_SUCCESS : PDH_NO_DATA;
}

STANDIN_EXPORT PDH_STATUS counter_array(Alive*, DWORD format, DWORD* size, DWORD* count,
                                        PDH_FMT_COUNTERVALUE_ITEM_W* items) {
    if (format != PDH_FMT_DOUBLE) return PDH_INVALID_ARGUMENT;
    const Json all = engines().value;
    std::size_t needed = 0;
    // Counts the bytes of the UTF-8 name, which are never fewer than its UTF-16 units, so the room
    // suffices for other scripts too. With items of 24 bytes, as on 64-bit Windows, an engine
    // named `abc` needs 24 + 4 * 2 = 32 bytes.
    for (const Json& engine : all)
        needed += sizeof *items + (text_at(engine, "Name").size() + 1) * sizeof(wchar_t);
    *count = static_cast<DWORD>(all.size());
    // A first call with size 0 gets the needed size and `PDH_MORE_DATA`. Without engines nothing
    // is needed, and it succeeds at once.
    if (std::exchange(*size, static_cast<DWORD>(needed)) < needed) return PDH_MORE_DATA;

    // The names lie behind the last item in the caller's buffer, and the items point to them, so
    // they live as long as that buffer.
    auto* names = reinterpret_cast<wchar_t*>(items + all.size());
    for (const Json& engine : all) {
        const std::wstring name = widen(text_at(engine, "Name")) + L'\0';
        *items++ = {names, {.CStatus = engine.value("Status", DWORD{}), .doubleValue = engine.value("Value", 0.0)}};
        // Moves past the copied name and its zero, to where the next name starts.
        names = std::ranges::copy(name, names).out;
    }
    return ERROR_SUCCESS;
}

STANDIN_EXPORT PDH_STATUS close_query(Alive* query) {
    delete query;
    return ERROR_SUCCESS;
}

}  // namespace quillet::standin
