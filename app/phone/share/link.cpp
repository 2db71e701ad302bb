/*
 * Turns a link into its stored JSON object and back; both directions have to use the same keys, or
 * links saved earlier can't be read.
 */
#include "app/phone/share/link.hpp"

#include "app/phone/store/record_reader.hpp"

namespace quillet::phone {

void to_json(Json& json, const Link& link) {
    json = {{"id", link.id},     {"key", link.key}, {"pass", link.pass},
            {"name", link.name}, {"of", link.of},   {"ends", link.ends}};
}

Result<Link> link_from_value(const Json& value) {
    RecordReader read(value);
    return read.finish(Link{
        .id = read.text("id"),
        .key = read.text("key"),
        .pass = read.text("pass"),
        .name = read.text("name"),
        .of = read.text("of"),
        .ends = read.number("ends"),
    });
}

}  // namespace quillet::phone
