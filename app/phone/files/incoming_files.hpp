#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/platform/file.hpp"
#include "base/clock.hpp"
#include "base/guarded.hpp"

namespace quillet::phone {

/// The files that are on their way from a phone, at most four. Each grows under a temporary name and gets its own only
/// when it is whole. Any thread; every call blocks on the disk.
class IncomingFiles {
public:
    using Creator = std::function<Result<File>(const Path&)>;

    /// `downloads` is asked for every file, as the user may move that folder.
    IncomingFiles(std::function<std::optional<Path>()> downloads, const Clock& clock, Creator create = create_new)
        : downloads_(std::move(downloads)), clock_(clock), create_(std::move(create)) {}

    /// Gives the token by which the other two calls know the file.
    [[nodiscard]] Result<std::string> begin(std::string_view name, std::uint64_t size);

    /// A chunk that is too long changes nothing. One that cannot be written discards the file.
    [[nodiscard]] Result<void> append(std::string_view token, std::string_view chunk);

    /// Where the file now lies, marked as coming from the Internet; it never takes another's place. Nothing when it was
    /// not whole or could not be kept, and then nothing is left of it.
    [[nodiscard]] std::optional<Path> end(std::string_view token, bool whole);

private:
    /// Removes its temporary file, unless that has been given its name.
    struct IncomingFile {
        ~IncomingFile();

        Path temporary;
        std::string name;
        std::optional<File> file;
        std::uint64_t remaining = 0;
        SteadyTime last_use;
    };

    [[nodiscard]] static Result<File> create_new(const Path& path) { return File::open(path, File::Mode::create_new); }

    const std::function<std::optional<Path>()> downloads_;
    const Clock& clock_;
    const Creator create_;
    /// By token.
    Guarded<std::map<std::string, IncomingFile, std::less<>>> files_;
};

}  // namespace quillet::phone
