/*
 * Tries the thin layers over Windows: access rights, registry values, error results and COM. The
 * calls go to the real system, so the registry test writes below the current user's key and
 * removes its value at the end. For COM, a small object and nested apartment guards make reference
 * counts and initialisation visible.
 */
#include <windows.h>

#include <sddl.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/platform/com.hpp"
#include "app/platform/errors.hpp"
#include "app/platform/files.hpp"
#include "app/platform/registry.hpp"
#include "app/platform/security.hpp"
#include "base/wide.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet {
namespace {

TEST(Security, APrivateFolderAdmitsThreeAccounts) {
    UniqueLocal<wchar_t*> text;
    ASSERT_TRUE(ConvertSecurityDescriptorToStringSecurityDescriptorW(
        private_dir_descriptor().value().get(), SDDL_REVISION_1, DACL_SECURITY_INFORMATION, text.put(), nullptr));
    // "P" shuts out rights inherited from above, and "OICI" hands these on to files and
    // subfolders. Full access goes to the system, the administrators and the current user.
    EXPECT_EQ(narrow(text.get()),
              "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;" + current_user_sid().value() + ")");
    EXPECT_EQ(process_user_sid(nullptr), std::nullopt);

    const test::TempFolder folder;
    ASSERT_TRUE(make_private_dir(folder / "a/b"));
    EXPECT_TRUE(write_file(folder / "a/b/file", ""));
    // Making a folder that exists succeeds, but a file of that name is a failure.
    EXPECT_TRUE(make_private_dir(folder / "a/b"));
    EXPECT_FALSE(make_private_dir(folder / "a/b/file"));
}

TEST(Registry, KeepsTextAndBytesApart) {
    const RegistryValue value{HKEY_CURRENT_USER, R"(Software\Quillet tests)", "Value"};
    const std::string text = "ş" + std::string(1000, 'x');
    ASSERT_TRUE(write_registry_text(value, text));
    EXPECT_EQ(read_registry_text(value), text);

    // The length is given because the literal would otherwise end at its first zero byte.
    const std::string bytes("\2\0\0", 3);
    ASSERT_TRUE(write_registry_bytes(value, bytes));
    EXPECT_EQ(read_registry_bytes(value), bytes);
    // Writing bytes changed the value's type, so it no longer reads as text.
    EXPECT_FALSE(read_registry_text(value));

    ASSERT_TRUE(remove_registry_value(value));
    EXPECT_EQ(read_registry_bytes(value).error().kind, ErrorKind::not_found);
}

TEST(Errors, AnHresultKeepsItsCallCodeAndKind) {
    const Error error = check_hresult(E_ACCESSDENIED, "Open").error();
    // 0x80070005 wraps the Win32 error 5, so the message is that of ERROR_ACCESS_DENIED.
    EXPECT_EQ(error.text, "Open: " + system_message(ERROR_ACCESS_DENIED) + " (0x80070005)");
    EXPECT_EQ(error.kind, ErrorKind::access_denied);
    EXPECT_TRUE(check_hresult(S_FALSE));
}

// Holds a share of a counter, so that the count outside tells whether the object still lives. Both
// interfaces derive from IUnknown, which makes it possible to get two different IUnknown pointers.
class Probe final : public ComObject<IPersist, IAgileObject> {
public:
    explicit Probe(std::shared_ptr<int> life) : life_(std::move(life)) {}
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID*) override { return E_NOTIMPL; }

private:
    std::shared_ptr<int> life_;
};

TEST(Com, AnObjectHasOneIdentityAndLivesAsLongAsItsReferences) {
    const auto life = std::make_shared<int>();
    ComPtr<IPersist> first = make_com<Probe>(life);
    ComPtr<IAgileObject> second = first.as<IAgileObject>();
    EXPECT_EQ(first.as<IUnknown>().get(), second.as<IUnknown>().get());
    EXPECT_FALSE(first.as<IStream>());
    first = nullptr;
    // One share is the test's and one the object's, which `second` still keeps alive.
    EXPECT_EQ(life.use_count(), 2);
    second = nullptr;
    EXPECT_EQ(life.use_count(), 1);
}

TEST(Com, AGuardLeavesOnlyTheApartmentItJoined) {
    const Apartment outer(Apartment::kSingleThreaded);
    // The thread is already single-threaded, so this guard joins nothing and must undo nothing
    // when it goes.
    EXPECT_TRUE(Apartment(Apartment::kMultiThreaded));
    // S_FALSE means that COM was still initialised; S_OK would show that the guard before had
    // closed the outer apartment.
    EXPECT_EQ(Apartment(Apartment::kSingleThreaded).status(), S_FALSE);
}

}  // namespace
}  // namespace quillet
