// The agents' JSON files as values. `file` is the name by which a message calls the file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/core/translations.hpp"
#include "app/integrations/edit.hpp"
#include "base/json.hpp"

namespace quillet::integrations {

/// The file's object, with its keys in their order. A missing or blank file holds an empty one, and a byte order mark
/// is passed over.
[[nodiscard]] Result<Json> parse_config_object(const Content& content, std::string_view file,
                                               const Translator& translator, JsonOptions options = {});

enum class FileFate { keep, remove };

/// Changes the file's object in place.
using JsonStep = std::function<Result<FileFate>(Json& root)>;

/// An editor that parses the file, runs the step and writes the object out again. It refuses a file with a value that
/// would not survive that, such as an integer beyond 64 bits or a repeated key. The translator must outlive it.
[[nodiscard]] Editor json_editor(std::string file, JsonStep step, const Translator& translator);

}  // namespace quillet::integrations
