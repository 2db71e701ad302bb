#include "tests/standins/winrt/stage.hpp"

#include <thread>

#include <gtest/gtest.h>

#include "app/platform/crypto.hpp"
#include "app/platform/files.hpp"
#include "base/encoding.hpp"
#include "base/text.hpp"
#include "tests/standins/winrt/stage_files.hpp"

namespace quillet::test {
namespace {

using namespace standin;
using namespace std::chrono_literals;

std::vector<Json> records() {
    const std::string text = read_file(Path(kCallsFile)).value_or("");
    std::vector<Json> found;
    for (const std::string_view line : split_lines(text)) {
        // A line that does not parse, such as one still being written, is skipped; a later read
        // picks it up.
        if (Result<Json> record = read_json(line)) found.push_back(*std::move(record));
    }
    return found;
}

std::map<std::string, int> held() {
    std::map<std::string, int> counts;
    for (const Json& record : records())
        counts[std::string(text_at(record, "held"))] += record.value("change", 0);
    // Changes of +1, +1 and -1 leave 1, which is still held, while a sum of 0 means that
    // everything under that path was released. Calls and faults add 0 under an empty path and
    // vanish here too.
    std::erase_if(counts, [](const auto& entry) { return entry.second == 0; });
    return counts;
}

}  // namespace

bool eventually(const std::function<bool()>& holds) {
    const auto give_up = std::chrono::steady_clock::now() + 30s;
    // The condition is tested before the clock, so one that already holds succeeds without a
    // sleep.
    while (!holds()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

Stage::Stage(std::string_view scene) {
    create_folders(Path(kStageFolder)).value();
    // Emptied before the library is loaded, so that records of an earlier stage do not count
    // against this one.
    write_file(Path(kCallsFile), "").value();
    play(scene);
    const FARPROC register_classes = GetProcAddress(LoadLibraryW(L"winrt_standin.dll"), "DllRegisterServer");
    if (!register_classes || register_classes() != S_OK) throw std::runtime_error("no Windows Runtime stand-in");
}

Stage::~Stage() {
    // An operation's thread lets go of it a moment after it has ended.
    EXPECT_TRUE(eventually([] { return held().empty(); })) << "still held: " << write_json(Json(held()));
    // Comes after the wait, so that faults from threads that finished late are included.
    for (const Json& record : records())
        EXPECT_EQ(text_at(record, "fault"), "");
}

void Stage::play(std::string_view scene) {
    // The text must be a JSON object, because a member is added to it below.
    Json take = read_json(scene).value();
    // Makes it a new scene even when it says the same as the last.
    take["$take"] = hex_text(random_bytes(8));
    // Wine cannot replace the file while the stand-in is reading it.
    EXPECT_TRUE(eventually([&] { return write_atomically(Path(kSceneFile), write_json(take)).has_value(); }));
}

std::vector<Json> Stage::calls(std::string_view path) const {
    std::vector<Json> found;
    for (const Json& record : records()) {
        // The path must match exactly. A call without arguments gives an empty array, so the size
        // of the result is the number of calls.
        if (text_at(record, "call") == path) found.push_back(member(record, "arguments"));
    }
    return found;
}

}  // namespace quillet::test
