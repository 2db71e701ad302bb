/*
 * Checks how key texts are parsed and how Shortcuts takes, reports and gives back global keys.
 * FakeKeyboard replaces the system's key registration and stores a callback for each held key; Rig
 * joins it to a fake page and starts Shortcuts. Pressing a key runs the callback, which ends as a
 * shortcut event on the page, so live_actions shows which keys are really held.
 */
#include "app/shell/shortcuts/shortcuts.hpp"

#include <gmock/gmock.h>

#include "tests/support/fake_page.hpp"

namespace quillet::shell {
namespace {

using testing::ElementsAre;

TEST(Accelerator, TakesModifiersAndThenOneKey) {
    const std::pair<std::string_view, Hotkey> cases[] = {
        {"Ctrl+Alt+Space", {.ctrl = true, .alt = true, .key = 0x20}},
        {" shift + CONTROL + enter ", {.ctrl = true, .shift = true, .key = 0x0D}},
        {"Super+KeyK", {.win = true, .key = 'K'}},
        {"Alt+f", {.alt = true, .key = 'F'}},
        {"Alt+F24", {.alt = true, .key = 0x87}},
        {"Alt+Digit7", {.alt = true, .key = '7'}},
        {"Alt+Numpad3", {.alt = true, .key = 0x63}},
        {"Ctrl+/", {.ctrl = true, .key = 0xBF}},
    };
    for (const auto& [text, hotkey] : cases)
        EXPECT_EQ(parse_accelerator(text), hotkey) << text;
    // Shift alone is not enough of a modifier, an empty part as in "Ctrl++A" spoils the text, and
    // the key must come last and be the sole one.
    for (const auto* text :
         {"", "F5", "Shift+F5", "Ctrl+Escape", "Ctrl+", "Ctrl+Alt", "Ctrl++A", "A+Ctrl", "Ctrl+A+B", "Alt+F25"})
        EXPECT_FALSE(parse_accelerator(text)) << text;
}

/// Has a second layout on which Q with AltGr types an at sign.
class FakeKeyboard : public Keyboard {
public:
    Result<void> take(const Hotkey& hotkey, std::function<void()> pressed) override {
        // Refuses a key that is already held, as another program's hold would, so taking one twice
        // shows up as a failure.
        if (std::ranges::count(held_, hotkey, &Held::first) > 0) return fail("taken");
        held_.emplace_back(hotkey, std::move(pressed));
        return {};
    }

    Result<void> release(const Hotkey& hotkey) override {
        // Releasing a key that is not held fails the test.
        EXPECT_EQ(std::erase_if(held_, [&](const Held& held) { return held.first == hotkey; }), 1U);
        return {};
    }

    std::vector<std::string> typed_by(const Hotkey& hotkey) const override {
        // One text per layout. The control character on the first must not count as typing
        // something, or Ctrl+Alt+Q would be refused for the wrong reason.
        return {"\x11", hotkey.key == 'Q' ? "@" : ""};
    }

    void hold_elsewhere(std::string_view keys) {
        held_.emplace_back(parse_accelerator(keys).value(), [] {});
    }

    void press(std::string_view keys) const {
        for (const auto& [hotkey, pressed] : held_) {
            // The callback must not take or release keys, since that would change the vector this
            // loop walks over.
            if (hotkey == parse_accelerator(keys)) pressed();
        }
    }

private:
    using Held = std::pair<Hotkey, std::function<void()>>;
    std::vector<Held> held_;
};

struct Rig {
    explicit Rig(Bindings bindings = {}, std::vector<std::string_view> held_elsewhere = {}) {
        // Other programs' keys have to be held before start(), because that is when Shortcuts
        // tries to take its own.
        for (const std::string_view keys : held_elsewhere)
            keyboard->hold_elsewhere(keys);
        shortcuts.register_commands(page.commands);
        shortcuts.start({.shortcuts = std::move(bindings)});
    }

    /// The actions that pressing all of the default keys brings about.
    std::vector<Json> live_actions() {
        // Events pile up over the life of the rig, so the ones from before are skipped. The result
        // follows the order of the keys pressed below.
        const std::size_t before = page.events.payloads("shortcut").size();
        for (const auto* keys : {"Ctrl+Alt+Space", "Alt+Space", "Ctrl+Shift+Enter", "Ctrl+Shift+Backspace"})
            keyboard->press(keys);
        const std::vector<Json> all = page.events.payloads("shortcut");
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }

    test::FakePage page;
    // Shortcuts owns the keyboard; this pointer is for reaching it in the tests. It has to be
    // declared between page and shortcuts, as members are initialised in that order and shortcuts
    // uses both.
    FakeKeyboard* keyboard = new FakeKeyboard;
    Shortcuts shortcuts{std::unique_ptr<Keyboard>(keyboard), page.settings, page.events, page.log};
};

TEST(Shortcuts, SayWhyTheSearchKeysAreNotTheOnesAskedFor) {
    // The status is pasted in raw, so it can carry further members such as "instead". The
    // replacement Ctrl+Shift+Space serves the default keys, also when they were set explicitly,
    // but not a custom choice like Alt+S. It is also out of reach when deny is bound to it, though
    // deny is not held at that time. With togglePanel on the same keys, search is the one called a
    // duplicate.
    const struct {
        Bindings bindings;
        std::vector<std::string_view> held_elsewhere;
        std::string_view status;
    } cases[] = {
        {{}, {}, R"("active")"},
        {{}, {"Alt+Space"}, R"("active","instead":"Ctrl+Shift+Space")"},
        {{{"search", {"Alt+Space"}}}, {"Alt+Space"}, R"("active","instead":"Ctrl+Shift+Space")"},
        {{}, {"Alt+Space", "Ctrl+Shift+Space"}, R"("inUse")"},
        {{{"deny", {"Ctrl+Shift+Space"}}}, {"Alt+Space"}, R"("inUse")"},
        {{{"search", {"Alt+S"}}}, {"Alt+S"}, R"("inUse")"},
        {{{"togglePanel", {"alt+space"}}}, {}, R"("duplicate")"},
        {{{"search", {"Ctrl+Alt+Q"}}}, {}, R"("typesCharacter","typed":"@")"},
        {{{"search", {"Ctrl+Alt+Win+Q"}}}, {}, R"("active")"},
        {{{"search", {"Shift+F5"}}}, {}, R"("invalid")"},
        {{{"search", {"  "}}}, {}, R"("off")"},
        {{{"search", {"Alt+Space", false}}}, {}, R"("off")"},
    };
    for (const auto& [bindings, held_elsewhere, status] : cases) {
        Rig rig(bindings, held_elsewhere);
        EXPECT_EQ(write_json(rig.page.call("shortcuts_status")[1]),
                  fmt::format(R"({{"id":"search","status":{}}})", status));
    }
}

TEST(Shortcuts, AnswerKeysAreHeldOnlyWhileThePageAsks) {
    Rig rig;
    EXPECT_THAT(rig.live_actions(), ElementsAre("togglePanel", "search"));
    rig.page.call("hold_answer_keys", {{"on", true}});
    // Asking twice must not take the keys twice; the refusal would land in the log, which is
    // checked to be empty at the end. Saving a mere theme change leaves the answer keys held as
    // well.
    rig.page.call("hold_answer_keys", {{"on", true}});
    rig.shortcuts.settings_saved({}, {.theme = "dark"});
    EXPECT_THAT(rig.live_actions(), ElementsAre("togglePanel", "search", "approve", "deny"));
    rig.page.call("hold_answer_keys", {{"on", false}});
    EXPECT_THAT(rig.live_actions(), ElementsAre("togglePanel", "search"));
    EXPECT_THAT(rig.page.log.lines(), ElementsAre());
}

TEST(Shortcuts, SavingAndSuspendingGiveTheOldKeysBack) {
    Rig rig;
    rig.page.call("hold_answer_keys", {{"on", true}});
    // New bindings make Shortcuts let go of everything it held, the answer keys included, so
    // search alone answers to its default keys.
    rig.shortcuts.settings_saved({}, {.shortcuts = {{"togglePanel", {"Win+F2"}}}});
    EXPECT_THAT(rig.live_actions(), ElementsAre("search"));
    rig.page.call("shortcuts_suspend", {{"suspended", true}});
    EXPECT_THAT(rig.live_actions(), ElementsAre());
    // Resuming reads the bindings from page.settings, which this test never changed. That is why
    // togglePanel is back on its default keys rather than on Win+F2.
    rig.page.call("shortcuts_suspend", {{"suspended", false}});
    EXPECT_THAT(rig.live_actions(), ElementsAre("togglePanel", "search"));
}

}  // namespace
}  // namespace quillet::shell
