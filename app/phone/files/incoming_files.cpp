/*
 * Receives files in pieces under one lock-guarded map, keyed by token. A file starts as a ".part"
 * file in a Quillet folder under Downloads, and its entry counts down the bytes still owed. Once
 * nothing is owed, the file is flushed, closed and renamed, in that order. Dropping an entry by
 * any route deletes its temporary file, so the early returns need no cleanup of their own.
 */
#include "app/phone/files/incoming_files.hpp"

#include "app/phone/files/file_names.hpp"
#include "app/platform/crypto.hpp"
#include "app/platform/files.hpp"
#include "base/encoding.hpp"

namespace quillet::phone {
namespace {

using namespace std::chrono_literals;

// 8 GiB, or 8,589,934,592 bytes. The shift is done in 64 bits because the value does not fit in an
// int.
constexpr std::uint64_t kMostFileBytes = std::uint64_t{8} << 30;
constexpr std::size_t kMostAtOnce = 4;
constexpr std::size_t kTokenBytes = 8;
/// A page that is reloaded never ends the files that it began.
constexpr auto kAbandonedAfter = 10min;

/// The rename itself decides whether a name is free, so a file that appears meanwhile is safe.
std::optional<Path> move_to_free_name(const Path& temporary, std::string_view name) {
    // If "photo.jpg" is taken, the next try is "photo (2).jpg". Any other error ends the loop,
    // since a new number would not cure it.
    for (std::uint64_t number = 1;; ++number) {
        Path path = *temporary.parent() / numbered_name(name, number);
        const Result<void> moved = rename_file(temporary, path, IfExists::fail);
        if (moved) return path;
        if (moved.error().kind != ErrorKind::already_exists) return std::nullopt;
    }
}

/// Windows then warns before it runs the file. Not every file system can keep the mark.
void mark_as_from_internet(const Path& path) {
    // Written as an alternate data stream of the file, where zone 3 means the Internet. A failure
    // is ignored and the file is kept unmarked.
    std::ignore = write_file(Path(path.text() + ":Zone.Identifier"), "[ZoneTransfer]\r\nZoneId=3\r\n");
}

}  // namespace

IncomingFiles::IncomingFile::~IncomingFile() {
    // Closed first, as an open handle can keep Windows from deleting the file.
    file.reset();
    if (!temporary.empty()) std::ignore = remove_file(temporary);
}

Result<std::string> IncomingFiles::begin(std::string_view name, std::uint64_t size) {
    if (size > kMostFileBytes) return fail("too large");
    const std::optional<Path> downloads = downloads_();
    if (!downloads) return fail("no Downloads folder");
    const Path folder = *downloads / "Quillet";
    if (!create_folders(folder)) return fail("no Downloads folder");

    const SteadyTime now = clock_.steady();
    const auto files = files_.lock();
    if (files->size() >= kMostAtOnce) {
        // Erasing an entry also deletes its partial file. The sweep runs only when all four places
        // are taken, so an idle file may otherwise stay longer than ten minutes.
        std::erase_if(*files, [&](const auto& entry) { return now - entry.second.last_use > kAbandonedAfter; });
    }
    if (files->size() >= kMostAtOnce) return fail("too many at once");

    std::string token = hex_text(random_bytes(kTokenBytes));
    const Path temporary = folder / (token + ".part");
    ASSIGN_OR_RETURN(File file, create_(temporary));
    files->try_emplace(token, temporary, clean_incoming_name(name), std::move(file), size, now);
    return token;
}

Result<void> IncomingFiles::append(std::string_view token, std::string_view chunk) {
    const auto files = files_.lock();
    const auto found = files->find(token);
    if (found == files->end()) return fail("no such file");
    IncomingFile& incoming = found->second;
    // Compared before the subtraction, which is unsigned: with 10 bytes left, a chunk of 12 would
    // wrap around to a huge remainder.
    if (chunk.size() > incoming.remaining) return fail("more than was announced");

    incoming.remaining -= chunk.size();
    incoming.last_use = clock_.steady();
    Result<void> written = incoming.file->write(chunk);
    if (!written) files->erase(found);
    return written;
}

std::optional<Path> IncomingFiles::end(std::string_view token, bool whole) {
    // The lock lasts for this statement only, so the flush and the rename hold up no other file. A
    // second call with the same token finds nothing.
    const auto entry = files_.lock()->extract(std::string(token));
    if (!entry) return std::nullopt;
    IncomingFile& incoming = entry.mapped();
    if (!whole || incoming.remaining > 0 || !incoming.file->flush()) return std::nullopt;

    incoming.file.reset();
    std::optional<Path> path = move_to_free_name(incoming.temporary, incoming.name);
    if (!path) return std::nullopt;
    // Cleared only after the rename succeeded, so that the destructor has nothing left to delete.
    incoming.temporary = Path();
    mark_as_from_internet(*path);
    return path;
}

}  // namespace quillet::phone
