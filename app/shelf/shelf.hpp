#pragma once

#include <atomic>
#include <functional>

#include "app/bridge/paste/paster.hpp"
#include "app/core/events.hpp"
#include "app/core/feature.hpp"
#include "app/shelf/shelf_store.hpp"

namespace quillet::shelf {

/// Runs the user's drag of the files out of the island to its end, on a thread of the blocking pool: true for a drop.
using DragOut = std::function<Result<bool>(std::span<const Path>)>;

/// The shelf's commands: files come by a drop, and leave by a drag, through the clipboard or into an agent's prompt.
class Shelf final : public Feature {
public:
    Shelf(const Folders& folders, const Clock& clock, bridge::Paster& paster, DragOut drag_out, TaskRuntime& runtime,
          Events& events, Log& log);

    void register_commands(CommandTable& table) override;

    /// For the other features that read or add shelf files.
    [[nodiscard]] ShelfStore& store() { return store_; }

    /// Returns at once; "shelf-dropped" tells the page the new ids. Any thread.
    void files_dropped(std::vector<Path> paths);

private:
    [[nodiscard]] std::optional<std::string> thumbnail(std::string_view id);
    void keep(std::string_view id);
    [[nodiscard]] bool copy(std::span<const std::string> ids);
    [[nodiscard]] bool show(std::string_view id);
    [[nodiscard]] std::string_view send(const Args& args);
    void start_drag(std::span<const std::string> ids);
    void drag(std::span<const Path> files);

    ShelfStore store_;
    bridge::Paster& paster_;
    const DragOut drag_out_;
    TaskRuntime& runtime_;
    Events& events_;
    Log& log_;
    std::atomic<bool> dragging_ = false;
};

}  // namespace quillet::shelf
