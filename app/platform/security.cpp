#include "app/platform/security.hpp"

#include <aclapi.h>
#include <sddl.h>

#include <fmt/format.h>

#include "app/platform/errors.hpp"
#include "app/platform/files.hpp"
#include "app/platform/native_path.hpp"
#include "base/wide.hpp"

namespace quillet {

Result<SecurityDescriptor> parse_security_descriptor(std::string_view text) {
    SecurityDescriptor descriptor;
    RETURN_IF_ERROR(check_win32(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        widen(text).c_str(), SDDL_REVISION_1, descriptor.put(), nullptr)));
    return descriptor;
}

Result<SecurityDescriptor> private_dir_descriptor() {
    ASSIGN_OR_RETURN(const std::string user, current_user_sid());
    return parse_security_descriptor(fmt::format("D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;{})", user));
}

Result<void> make_private_dir(const Path& path) {
    RETURN_IF_ERROR(create_folders(path));
    ASSIGN_OR_RETURN(const SecurityDescriptor descriptor, private_dir_descriptor());

    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL list = nullptr;
    if (!GetSecurityDescriptorDacl(descriptor.get(), &present, &list, &defaulted) || !present || !list) {
        return fail("security descriptor has no DACL");
    }
    return check_win32_code(SetNamedSecurityInfoW(native_path(path).data(), SE_FILE_OBJECT,
                                                  DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                                  nullptr, nullptr, list, nullptr));
}

}  // namespace quillet
