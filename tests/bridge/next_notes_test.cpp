/*
 * Drives NextNotes both ways it is used: page commands add, list, pause and remove notes, and a
 * Stop message is offered the oldest note of its session. A hand-over has two halves,
 * begin_handover and end_handover, and the session is offered nothing more between them. Whether
 * the note leaves the queue is decided only by the second half.
 */
#include "app/bridge/next_notes.hpp"

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "tests/support/fake_page.hpp"

namespace quillet::bridge {
namespace {

class NextNotesTest : public testing::Test {
protected:
    NextNotesTest() { notes.register_commands(page.commands); }

    Json add(std::string_view text, std::string_view session = "s", std::string_view project = "p") {
        return page.call(
            "next_add",
            {{"session", session}, {"agent", "a"}, {"project", project}, {"cwd", "c"}, {"text", text}, {"from", ""}});
    }

    static Json stop(const Json& changes = Json::object()) {
        // These defaults make a message that may be offered a note and that continues a row of
        // stops, so the limit on a row applies.
        Json message{
            {"hook_event_name", "Stop"}, {"session_id", "s"}, {"stop_hook_active", true}, {"quillet_takes_next", 1}};
        message.update(changes);
        return message;
    }

    /// The text that the message is offered; empty for none.
    std::string hand_over(Json message = stop(), bool taken = true) {
        const std::optional<NextNote> note = notes.begin_handover(message);
        // The flag is taken out of the message even when no note is offered.
        EXPECT_FALSE(message.contains("quillet_takes_next"));
        if (note) notes.end_handover(message, *note, taken);
        return note ? note->text : "";
    }

    test::FakePage page;
    // A counter in place of random numbers makes the ids predictable: the first note gets
    // first_id.
    NextNotes notes{[number = std::uint64_t{0}]() mutable { return ++number; }, page.events, page.log};
    const std::string first_id = "0000000000000001";
};

TEST_F(NextNotesTest, AreCleanedListedAndRemoved) {
    // The CR LF pair becomes one line break, the lone CR, form feed and U+0085 go, the tab stays,
    // and both ends are trimmed. The second note does not rename the session's project.
    EXPECT_EQ(add(" a\r\nb\r\f\u0085\tc\u00a0"), "");
    EXPECT_EQ(add("d", "s", "later name"), "");
    EXPECT_EQ(
        write_json(page.call("next_list")),
        R"([{"session":"s","agent":"a","project":"p","cwd":"c","notes":[)"
        R"({"id":"0000000000000001","text":"a\nb\tc","from":""},{"id":"0000000000000002","text":"d","from":""}]}])");

    EXPECT_EQ(page.call("next_remove", {{"id", first_id}}), true);
    EXPECT_EQ(page.call("next_remove", {{"id", first_id}}), false);
    EXPECT_EQ(page.events.wait_for("next-changed", 4)[0]["notes"].size(), 1U);
}

TEST_F(NextNotesTest, AreRefusedBeyondTheLimits) {
    // Each ş takes two bytes, so accepting 4000 of them shows that the limit counts characters.
    const std::string longest = join(std::vector<std::string>(4000, "ş"), "");
    EXPECT_EQ(add(" \x01\n"), "empty");
    EXPECT_EQ(add("a", ""), "empty");
    EXPECT_EQ(add(longest + "a"), "long");
    // Forty sessions fit, and the next is refused. Session 0 then has one note, gets the longest
    // and eight more, and is full at ten.
    for (int session = 0; session < 40; ++session)
        ASSERT_EQ(add("a", std::to_string(session)), "");
    EXPECT_EQ(add("a", "another"), "full");
    EXPECT_EQ(add(longest, "0"), "");
    for (int note = 2; note < 10; ++note)
        ASSERT_EQ(add("a", "0"), "");
    EXPECT_EQ(add("a", "0"), "full");
}

TEST_F(NextNotesTest, GoOutInOrderAndAtMostEightInARow) {
    for (int note = 1; note <= 10; ++note)
        add(std::to_string(note));
    // A note that was not taken is offered again and does not count towards the eight.
    EXPECT_EQ(hand_over(stop(), /*taken=*/false), "1");
    for (int note = 1; note <= 8; ++note)
        EXPECT_EQ(hand_over(), std::to_string(note));
    // Using a tool does not end the row; only the user's next prompt does, after which note 9 goes
    // out.
    hand_over({{"hook_event_name", "PostToolUse"}, {"session_id", "s"}});
    EXPECT_EQ(hand_over(), "");

    EXPECT_EQ(hand_over({{"hook_event_name", "UserPromptSubmit"}, {"session_id", "s"}}), "");
    EXPECT_EQ(hand_over(), "9");
}

TEST_F(NextNotesTest, WaitWhilePausedBusyOrWorkGoesOnInTheBackground) {
    add("a");
    page.call("next_pause", {{"on", true}});
    EXPECT_EQ(hand_over(), "");
    page.call("next_pause", {{"on", false}});

    // A subagent or workflow holds the note back unless it is known to be done, even when it has
    // no status. A running shell does not, and an entry that is no object is skipped.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"([1, {"type": "subagent", "status": "pending"}])", ""},
        {R"([{"type": "workflow"}])", ""},
        {R"([{"type": "subagent", "status": "done"}, {"type": "shell", "status": "running"}])", "a"},
    };
    for (const auto& [tasks, offered] : cases)
        EXPECT_EQ(hand_over(stop({{"background_tasks", *read_json(tasks)}}), /*taken=*/false), offered) << tasks;

    Json in_flight = stop();
    ASSERT_TRUE(notes.begin_handover(in_flight));
    EXPECT_EQ(hand_over(), "");
}

TEST_F(NextNotesTest, ANotePutBackIsNeitherLostNorStuck) {
    add("a");
    Json in_flight = stop();
    const NextNote offered = notes.begin_handover(in_flight).value();
    // The note is taken by hand while it is also on offer. The forty sessions then fill the queue,
    // yet put_back must still find room for it, since refusing would lose it.
    TakenNote taken = notes.take_note(first_id).value();
    notes.end_handover(in_flight, offered, /*taken=*/false);
    for (int session = 0; session < 40; ++session)
        ASSERT_EQ(add("filler", std::to_string(session)), "");

    notes.put_back(std::move(taken));

    EXPECT_EQ(hand_over(), "a");
}

TEST_F(NextNotesTest, TheEndOfAnEarlierHandOverDoesNotFreeALaterOne) {
    add("a");
    Json earlier = stop();
    const NextNote removed = notes.begin_handover(earlier).value();
    page.call("next_remove", {{"id", first_id}});
    add("b");
    Json later = stop();
    ASSERT_TRUE(notes.begin_handover(later));

    // The hand-over that ends here offered a note that is gone. Its end must not release the
    // session, whose newer hand-over of "b" is still open.
    notes.end_handover(earlier, removed, /*taken=*/false);

    EXPECT_EQ(hand_over(), "");
}

}  // namespace
}  // namespace quillet::bridge
