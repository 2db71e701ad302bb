#pragma once

#include "app/core/feature.hpp"
#include "app/phone/files/incoming_files.hpp"
#include "app/shelf/shelf_store.hpp"

namespace quillet::phone {

/// The disk's and the clipboard's end of the file line, which the page itself holds to the phone.
class PhoneFiles final : public Feature {
public:
    PhoneFiles(shelf::ShelfStore& shelf, const Clock& clock, Log& log);

    void register_commands(CommandTable& table) override;

private:
    [[nodiscard]] Result<void> receive_part(const Args& args);
    [[nodiscard]] std::optional<std::string> finish(std::string_view token, bool whole);
    [[nodiscard]] Json shelf_about(std::string_view id);
    [[nodiscard]] Result<RawBytes> shelf_part(const Args& args);

    shelf::ShelfStore& shelf_;
    Log& log_;
    IncomingFiles incoming_;
};

}  // namespace quillet::phone
