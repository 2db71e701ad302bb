/*
 * Loads and saves the settings through a `StoreFile`, falling back to defaults when loading fails.
 */
#include "app/core/settings_file.hpp"

#include "app/platform/files.hpp"

namespace quillet {

Settings SettingsFile::load() {
    const std::string& path = file_.path().text();
    const auto bytes = file_.read();
    if (!bytes) {
        log_.write_log("can't read {}: {} — using the defaults", path, bytes.error().text);
        return {};
    }
    // The read succeeded but there is no file: defaults, with nothing logged or set aside.
    if (!*bytes) return {};
    if (auto settings = read_settings(**bytes, log_)) return *std::move(settings);

    // The unusable bytes are copied before the defaults are returned, since a later save writes to
    // the same path.
    if (const Result<Path> copy = file_.set_aside(**bytes)) {
        log_.write_log("{} is not usable — kept as {}, using the defaults", path, copy->text());
    } else {
        log_.write_log("{} is not usable and could not be copied: {}", path, copy.error().text);
    }
    return {};
}

Result<void> SettingsFile::store_settings(Settings settings) {
    // The caller's `autostart` is replaced by the one on disk, or by false when that cannot be
    // read.
    if (packaged_) settings.autostart = stored_autostart();
    return file_.write(write_pretty_json(settings));
}

bool SettingsFile::stored_autostart() const {
    // Past `file_`: this look does not count as having loaded the file.
    const Result<std::string> bytes = read_file(file_.path());
    return bytes && read_settings(*bytes, log_).value_or(Settings{}).autostart;
}

}  // namespace quillet
