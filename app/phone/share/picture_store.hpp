#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/phone/share/link.hpp"
#include "app/platform/https.hpp"

namespace quillet::phone {

inline constexpr std::size_t kMostSharedBytes = 10 * 1024 * 1024;

/// The two errors that the page has words of its own for.
inline constexpr std::string_view kTooBig = "size";
inline constexpr std::string_view kTooMany = "many";

struct SharedPicture {
    /// A MIME type.
    std::string_view type;
    std::string bytes;
};

/// The web service's store of sealed pictures, which it cannot open. Blocks on the network; any thread.
class PictureStore {
public:
    PictureStore(std::string_view service_host, Https https) : host_(service_host), https_(std::move(https)) {}

    /// Seals the picture under a fresh key and uploads it. The link's `name` and `of` are left to the caller.
    [[nodiscard]] Result<Link> upload(SharedPicture picture) const;
    /// A picture that is gone already counts as taken down.
    [[nodiscard]] Result<void> take_down(const Link& link) const;

    /// The key stands in the fragment, which a browser keeps to itself.
    [[nodiscard]] std::string address_of(const Link& link) const;

private:
    const std::string host_;
    const Https https_;
};

}  // namespace quillet::phone
