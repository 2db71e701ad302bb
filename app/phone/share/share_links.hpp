#pragma once

#include "app/core/feature.hpp"
#include "app/phone/share/picture_store.hpp"
#include "app/phone/store/sealed_list.hpp"
#include "app/shelf/shelf_store.hpp"

namespace quillet::phone {

/// Shares pictures of the shelf through links, and remembers those in links.dat until they end.
class ShareLinks final : public Feature {
public:
    struct Needs {
        std::string_view service_host;
        Path config_dir;
        Https https;
        shelf::ShelfStore& shelf;
        const Clock& clock;
        Log& log;
    };

    explicit ShareLinks(const Needs& needs);

    void register_commands(CommandTable& table) override;

private:
    [[nodiscard]] Result<void> share_make(std::string_view shelf_id);
    [[nodiscard]] Json share_list();
    [[nodiscard]] bool share_copy(std::string_view id);
    [[nodiscard]] bool share_delete(std::string_view id);

    /// An earlier link while that is still worth handing out, else a new one.
    [[nodiscard]] Result<Link> link_for(const Path& picture);
    [[nodiscard]] std::optional<Link> find(std::string_view id);

    // Both leave out the links that have ended.
    [[nodiscard]] std::vector<Link> load_links();
    [[nodiscard]] Result<void> save_links(const std::function<void(std::vector<Link>&)>& edit);
    void drop_ended(std::vector<Link>& links) const;

    shelf::ShelfStore& shelf_;
    const Clock& clock_;
    Log& log_;
    const PictureStore store_;
    /// Newest first.
    SealedList<Link> links_;
};

}  // namespace quillet::phone
