#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/bridge/talk/page.hpp"
#include "app/core/feature.hpp"
#include "app/core/folders.hpp"
#include "base/guarded.hpp"

namespace quillet::bridge {

/// Finds the agents' own transcripts and reads them a page at a time. Nothing is written.
class Transcripts : public Feature {
public:
    explicit Transcripts(const Folders& folders) : folders_(folders) {}

    void register_commands(CommandTable& table) override;

    /// Blocks on the disk, for one window however long the transcript is. Any thread.
    [[nodiscard]] Result<TalkPage> talk_read(std::string_view agent, const std::string& id,
                                             std::optional<std::uint64_t> after, std::optional<std::uint64_t> before);

private:
    [[nodiscard]] std::optional<Path> locate(TalkSource source, const std::string& id);

    const Folders& folders_;
    Guarded<std::map<std::pair<TalkSource, std::string>, Path>> talk_paths_;
};

}  // namespace quillet::bridge
