/*
 * Writes the download to disk, opens it again in a mode that freezes it, and starts it only if the
 * bytes read back have the offer's hash. The file stays open until the function returns, so past
 * the start of the installer.
 */
#include "app/shell/update/installer.hpp"

#include "app/platform/crypto.hpp"
#include "app/platform/files.hpp"
#include "app/platform/process.hpp"
#include "base/encoding.hpp"

namespace quillet::shell {
namespace {

// The folder may be gone, since the update thread removes it at each start.
Result<void> keep(const Path& path, std::string_view bytes) {
    RETURN_IF_ERROR(create_folders(*path.parent()));
    return write_file(path, bytes);
}

}  // namespace

Result<void> start_installer(const Offer& offer, std::string_view download, const Path& folder) {
    const Path path = folder / offer.file;
    if (const Result<void> kept = keep(path, download); !kept) return fail("could not keep it: " + kept.error().text);

    // Held until the installer runs, so that nobody can swap the file once it has been checked.
    ASSIGN_OR_RETURN(const File file, File::open(path, File::Mode::read_frozen));
    // One byte more than offered, so that a longer file shows: for a size of 1000, reading 1001
    // bytes means it is too long. A shorter one fails on its hash.
    ASSIGN_OR_RETURN(const std::string bytes, file.read_at(0, offer.size + 1));
    if (bytes.size() > offer.size || hex_decode(offer.sha256) != sha256(bytes)) {
        return fail("the download is not what was signed");
    }

    const Result<void> started = spawn_child({.program = path.text(), .args = {"/S", "/UPDATE", "/R"}});
    if (!started) return fail("the installer didn't start: " + started.error().text);
    return {};
}

}  // namespace quillet::shell
