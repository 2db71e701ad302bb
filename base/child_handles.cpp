#include "base/child_handles.hpp"

#include "base/system_error.hpp"

namespace quillet {

Result<ChildHandles> ChildHandles::of(StandardHandles handles) {
    for (const HANDLE handle : handles) {
        if (!SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) return fail(last_error());
    }
    auto list = std::make_unique<List>();
    list->handles = handles;
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<std::byte> storage(size);
    auto* const attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size)) return fail(last_error());
    // From here on, the list's destructor deletes the attributes. The move keeps them where they are.
    list->storage = std::move(storage);
    if (!UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, list->handles.data(),
                                   sizeof list->handles, nullptr, nullptr)) {
        return fail(last_error());
    }
    return ChildHandles(std::move(list));
}

ChildHandles::List::~List() {
    if (!storage.empty()) DeleteProcThreadAttributeList(reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data()));
}

STARTUPINFOEXW ChildHandles::startup() const {
    const StandardHandles& handles = list_->handles;
    return {.StartupInfo = {.cb = sizeof(STARTUPINFOEXW),
                            .dwFlags = STARTF_USESTDHANDLES,
                            .hStdInput = handles[0],
                            .hStdOutput = handles[1],
                            .hStdError = handles[2]},
            .lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list_->storage.data())};
}

}  // namespace quillet
