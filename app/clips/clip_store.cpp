#include "app/clips/clip_store.hpp"

#include <algorithm>
#include <chrono>

namespace quillet::clips {
namespace {

using namespace std::chrono_literals;

/// A secret's age goes by the wall clock, which no single wait follows through sleep or a change of the time.
constexpr auto kSecretCheckInterval = 1s;

}  // namespace

ClipStore::ClipStore(Path config_dir, const Clock& clock, Events& events, Log& log)
    : files_(std::move(config_dir), log),
      clock_(clock),
      events_(events),
      log_(log),
      keeper_(log, "clipboard", [this](Wakeup& wakeup) { keep(wakeup); }) {}

void ClipStore::load_pins() {
    const std::lock_guard lock(mutex_);
    read_pins();
    if (pins_unread_) log_.write_log("clipboard: could not read the pins: {}", pins_unread_->text);
}

ClipStore::Recording ClipStore::recording() const {
    const std::lock_guard lock(mutex_);
    return recording_;
}

void ClipStore::end_recording() {
    {
        const std::lock_guard lock(mutex_);
        ++recording_;
    }
    retain_pinned();
}

void ClipStore::add(ClipEntry clip, Recording copied_during) {
    {
        const std::lock_guard lock(mutex_);
        if (copied_during != recording_) return;
        if (clip.kind == ClipKind::secret) keeper_.wake();
        clip.id = next_id_++;
        const Moment copied = now();
        clip.at = copied.unix_ms;
        clip.steady_at = copied.steady_ms;
        add_clip(history_, std::move(clip), copied);
    }
    emit_clips_changed();
}

Json ClipStore::rows(std::string_view query) {
    const std::lock_guard lock(mutex_);
    retry_pins();
    prune_secrets(history_, now());
    return matching_rows(history_, query);
}

std::optional<ClipEntry> ClipStore::find(ClipId id) const {
    const std::lock_guard lock(mutex_);
    const auto clip = std::ranges::find(history_, id, &ClipEntry::id);
    if (clip == history_.end()) return std::nullopt;
    return *clip;
}

bool ClipStore::pin(ClipId id, bool on) {
    {
        const std::lock_guard lock(mutex_);
        retry_pins();
        const std::size_t pins = std::ranges::count(history_, true, &ClipEntry::pinned);
        const auto clip = std::ranges::find(history_, id, &ClipEntry::id);
        if ((on && pins >= kMaxPins) || clip == history_.end() || clip->kind == ClipKind::secret) return false;
        clip->pinned = on;
        save_pins();
    }
    emit_clips_changed();
    return true;
}

void ClipStore::remove(ClipId id) {
    {
        const std::lock_guard lock(mutex_);
        retry_pins();
        if (const auto clip = std::ranges::find(history_, id, &ClipEntry::id); clip != history_.end()) {
            const bool pinned = clip->pinned;
            history_.erase(clip);
            if (pinned) save_pins();
        }
    }
    emit_clips_changed();
}

void ClipStore::retain_pinned() {
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(history_, [](const ClipEntry& clip) { return !clip.pinned; });
    }
    emit_clips_changed();
}

Moment ClipStore::now() const {
    const auto steady = std::chrono::duration_cast<std::chrono::milliseconds>(clock_.steady().time_since_epoch());
    return {static_cast<std::uint64_t>(clock_.now_ms()), steady.count()};
}

void ClipStore::emit_clips_changed() {
    events_.emit_to_island("clips-changed", nullptr);
}

void ClipStore::read_pins() {
    Result<std::vector<Saved>> records = files_.load_pins();
    pins_unread_ = records ? std::nullopt : std::optional(records.error());
    if (!records) return;
    for (Saved& saved : *records) {
        const ClipId id = next_id_++;
        std::optional<ClipEntry> pin = saved_to_clip(std::move(saved));
        if (!pin) continue;
        pin->id = id;
        if (!pin->unread_file.empty()) unread_pictures_.push_back({id, pin->unread_file});
        restore_pin(history_, *std::move(pin));
    }
    keeper_.wake();
}

void ClipStore::retry_pins() {
    if (!pins_unread_) return;
    const bool unsaved_pins = std::ranges::any_of(history_, &ClipEntry::pinned);
    read_pins();
    if (unsaved_pins && !pins_unread_) save_pins();
}

void ClipStore::save_pins() {
    const Result<void> saved = pins_unread_ ? Result<void>(fail(*pins_unread_)) : files_.save_pins(history_);
    if (!saved) log_.write_log("clipboard: could not save the pins: {}", saved.error().text);
}

void ClipStore::keep(Wakeup& wakeup) {
    while (!wakeup.stopped()) {
        const bool secrets_left = expire_secrets();
        if (read_next_picture()) continue;
        if (!(secrets_left ? wakeup.wait_for(kSecretCheckInterval) : wakeup.wait())) return;
    }
}

/// False when none was left to read.
bool ClipStore::read_next_picture() {
    std::unique_lock lock(mutex_);
    if (unread_pictures_.empty()) return false;
    const UnreadPicture unread = std::move(unread_pictures_.front());
    unread_pictures_.erase(unread_pictures_.begin());
    lock.unlock();

    Result<ClipEntry> picture = files_.load_picture(unread.file);
    if (picture) {
        lock.lock();
        restore_picture(history_, unread.id, *std::move(picture));
        lock.unlock();
        emit_clips_changed();
        return true;
    }
    // One that only can't be read now stays in the history unread, so that saving keeps it for the next run.
    if (picture.error().kind == ErrorKind::not_found) {
        lock.lock();
        std::erase_if(history_, [&](const ClipEntry& clip) { return clip.id == unread.id; });
        lock.unlock();
    }
    log_.write_log("clipboard: could not read the pinned picture {}: {}", unread.file, picture.error().text);
    return true;
}

/// Whether any are left.
bool ClipStore::expire_secrets() {
    std::unique_lock lock(mutex_);
    const bool changed = prune_secrets(history_, now());
    const bool left = std::ranges::count(history_, ClipKind::secret, &ClipEntry::kind) > 0;
    lock.unlock();
    if (changed) emit_clips_changed();
    return left;
}

}  // namespace quillet::clips
