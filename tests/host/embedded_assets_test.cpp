/*
 * Checks that the embedded start page has its title and that the files it names under /assets/,
 * one script and one stylesheet, are embedded too.
 */
#include <gmock/gmock.h>

#include "app/host/assets.hpp"

namespace quillet::host {
namespace {

TEST(EmbeddedAssets, HoldEverythingThatTheDocumentNames) {
    const Assets assets = embedded_assets();
    const std::string document = assets.find("/index.html").value().bytes;
    EXPECT_THAT(document, testing::HasSubstr("<title>Quillet</title>"));

    std::vector<std::string_view> types;
    for (std::size_t at = 0; (at = document.find("/assets/", at + 1)) != std::string::npos;) {
        // The path ends at the closing quote; value() throws, failing the test, if that file isn't
        // embedded.
        types.push_back(assets.find(document.substr(at, document.find('"', at) - at)).value().content_type);
    }
    EXPECT_THAT(types, testing::UnorderedElementsAre("text/javascript; charset=utf-8", "text/css; charset=utf-8"));
}

}  // namespace
}  // namespace quillet::host
