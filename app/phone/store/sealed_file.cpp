#include "app/phone/store/sealed_file.hpp"

#include "app/platform/crypto.hpp"

namespace quillet::phone {

Result<SealedFile::Found> SealedFile::read(const std::function<bool(const Json&)>& take) {
    damaged_bytes_.reset();
    ASSIGN_OR_RETURN(std::optional<std::string> bytes, file_.read());
    if (!bytes) return Found::nothing;
    const Result<Json> content = read_json(unseal_for_user(*bytes).value_or(""));
    if (content && take(*content)) return Found::content;
    damaged_bytes_ = std::move(bytes);
    return Found::damage;
}

Result<void> SealedFile::write(const Json& content) {
    const std::optional<std::string> sealed = seal_for_user(write_json(content));
    if (!sealed) return fail(seal_refused_);
    if (damaged_bytes_) RETURN_IF_ERROR(file_.set_aside(*damaged_bytes_));
    damaged_bytes_.reset();
    return file_.write(*sealed);
}

}  // namespace quillet::phone
