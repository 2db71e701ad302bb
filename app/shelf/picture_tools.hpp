#pragma once

#include "app/core/feature.hpp"
#include "app/shelf/picture_files.hpp"
#include "app/shelf/shelf_store.hpp"
#include "app/shelf/words.hpp"

namespace quillet::shelf {

/// The commands for pictures on the shelf: their bytes and their words go to the page, and edited copies come back.
class PictureTools final : public Feature {
public:
    PictureTools(ShelfStore& store, Log& log) : store_(store), log_(log) {}

    void register_commands(CommandTable& table) override;

private:
    [[nodiscard]] Result<RawBytes> bytes(std::string_view id);
    [[nodiscard]] std::optional<std::vector<Word>> words(std::string_view id);
    [[nodiscard]] Result<std::string> copy_text(std::string_view id);
    [[nodiscard]] Result<std::string> save(const Args& args);

    ShelfStore& store_;
    Log& log_;
};

}  // namespace quillet::shelf
