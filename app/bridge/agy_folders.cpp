/*
 * Turns the file URIs of a project's resources into folder paths, and tests by text alone whether
 * a session's folder lies in one of them. workspace_folders takes a URI apart, and project_holds
 * brings both folders into the form of normal_folder before it compares them.
 */
#include "app/bridge/agy_folders.hpp"

#include <algorithm>
#include <vector>

#include "base/encoding.hpp"
#include "base/text.hpp"
#include "base/unicode.hpp"

namespace quillet::bridge {
namespace {

constexpr std::string_view kFileScheme = "file:";

bool starts_with_drive(std::string_view text) {
    return text.size() >= 2 && is_ascii_alpha(text[0]) && text[1] == ':';
}

/// What follows "file:", as a path that is still percent-encoded. Another host's name stays in front of it.
std::optional<std::string> encoded_path(std::string_view location) {
    if (!location.starts_with("//")) return std::string(location);
    location.remove_prefix(2);
    const std::string_view authority = location.substr(0, location.find('/'));
    const std::string path(location.substr(authority.size()));
    // "///C:/a" has an empty authority and leaves "/C:/a". With "//srv/share" the host is kept,
    // which gives "//srv/share" again.
    if (authority.empty() || equals_ignore_case(authority, "localhost")) return path;

    const std::optional<std::string> host = percent_decode(authority);
    if (!host) return std::nullopt;
    return "//" + *host + path;
}

}  // namespace

std::optional<std::string> workspace_folders(const Json& resource) {
    std::string_view uri =
        as_text(member(resource, "folderUri")).value_or(text_at(member(resource, "gitFolder"), "folderUri"));
    if (!starts_with_ignore_case(uri, kFileScheme)) return std::nullopt;
    uri.remove_prefix(kFileScheme.size());

    // The query and the fragment are cut off before decoding, so that an encoded "%23" stays part
    // of the folder's name.
    const std::optional<std::string> encoded = encoded_path(uri.substr(0, uri.find_first_of("?#")));
    std::optional<std::string> folder = encoded ? percent_decode(*encoded) : std::nullopt;
    if (!folder || folder->empty()) return std::nullopt;
    if (folder->starts_with('/') && starts_with_drive(folder->substr(1))) folder->erase(0, 1);
    return folder;
}

std::string normal_folder(std::string_view text) {
    const std::string slashed = replace_all(text, "\\", "/");
    std::vector<std::string_view> parts;
    for (const std::string_view part : split(slashed, '/')) {
        if (part == "..") {
            // A ".." never takes away the drive, so "C:/../a" becomes "c:/a". One that has nothing
            // left to remove is dropped.
            if (!parts.empty() && !parts.back().ends_with(':')) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
    }
    const char* const root = slashed.starts_with("//") ? "//" : slashed.starts_with('/') ? "/" : "";
    const std::string folder = root + join(parts, "/");
    // Looks at the original text, since the backslashes are gone from the other. "C:\Work\..\Src"
    // becomes "c:/src", while "/home/Src" keeps its case.
    return text.contains('\\') || starts_with_drive(text) ? to_lower(folder) : folder;
}

bool project_holds(std::string_view project_folder, std::string_view session_folder) {
    const std::string project = normal_folder(project_folder);
    if (project.empty() || project == "/" || project == "//") return false;
    if (project.size() == 2 && project[1] == ':') return false;
    // The added slashes make whole names match: "c:/app" holds itself and "c:/app/src", but not
    // "c:/apple".
    return (normal_folder(session_folder) + '/').starts_with(project + '/');
}

}  // namespace quillet::bridge
