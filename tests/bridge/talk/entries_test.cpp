/*
 * Turns single transcript lines into talk entries and compares them, flattened to one string, with
 * what a reader should see. Lines are built as JSON by small helpers, passed through talk_entries
 * for Claude or Codex, and joined again by said(). The later tests call the masking functions
 * directly, since a tool call's detail passes through masking before it becomes an entry. Their
 * cases come in pairs of kinds: values that must be hidden, and lookalikes that must come through
 * unchanged.
 */
#include "app/bridge/talk/entries.hpp"

#include "app/bridge/talk/redaction.hpp"
#include "base/json.hpp"
#include "base/text.hpp"
#include "base/utf8.hpp"

namespace quillet::bridge {
namespace {

using Cases = std::initializer_list<std::pair<std::string, std::string>>;

// Writes each entry as "who> text" with " | " between entries, so one string checks their number,
// order, speaker and text; a line that yields nothing gives "".
std::string said(const std::string& line, TalkSource source = TalkSource::claude) {
    std::vector<std::string> entries;
    for (const TalkEntry& entry : talk_entries(line, source))
        entries.push_back(join({entry.who, entry.text}, "> "));
    return join(entries, " | ");
}

// The content goes in as raw JSON, so callers pass a quoted string or an array; the doubled braces
// are how fmt writes a single one.
std::string claude_line(std::string_view type, std::string_view content) {
    return fmt::format(R"({{"type":"{}","message":{{"content":{}}}}})", type, content);
}

std::string shell_call(std::string_view command) {
    // The command is written as JSON first, so its quotes and line breaks arrive escaped and the
    // line stays one valid line.
    return claude_line("assistant", fmt::format(R"([{{"type":"tool_use","name":"Bash","input":{{"command":{}}}}}])",
                                                write_json(Json(command))));
}

std::string pem(std::string_view edge, std::string_view label) {
    return fmt::format("-----{} {}-----", edge, label);
}

TEST(TalkEntries, KeepsOnlyWhatTheUserOfClaudeWrote) {
    // Reminder blocks are cut out and the text around them closes up, but a closing tag that comes
    // before its opening one is no block and stays. A text with nothing left gives no entry at
    // all, and a byte that is not UTF-8 becomes U+FFFD.
    for (const auto& [content, expected] : Cases{
             {R"(" fix it\n")", "you> fix it"},
             {R"([{"type":"text","text":"a"},{"type":"tool_result","text":"x"},{"type":"text","text":"b"}])",
              "you> a | you> b"},
             {R"("<system-reminder>x</system-reminder>a<system-reminder>y</system-reminder>b")", "you> ab"},
             {R"("<system-reminder>x</system-reminder> ")", ""},
             {R"("</system-reminder>a<system-reminder>")", "you> </system-reminder>a<system-reminder>"},
             {R"("<command-name>/review</command-name><command-args> src </command-args>")", "you> /review src"},
             {R"("<command-name>/clear</command-name>")", "you> /clear"},
             {R"("<local-command-stdout>x")", ""},
             {R"("Caveat: x")", ""},
             {"\"a\xFF\"", "you> a\uFFFD"},
         }) {
        EXPECT_EQ(said(claude_line("user", content)), expected) << content;
    }
    EXPECT_EQ(said(R"({"type":"user","isMeta":true,"message":{"content":"x"}})"), "");
    EXPECT_EQ(said(R"({"type":"user","isSidechain":true,"message":{"content":"x"}})"), "");
    // A line cut off in the middle is no valid JSON and is passed over without an error.
    EXPECT_EQ(said(R"({"type":"user","message":)"), "");
}

TEST(TalkEntries, ReadsClaudesAnswersAndCallsInOrder) {
    const std::string line = R"({"type":"assistant","timestamp":"2024-02-29T23:59:59.999Z","message":{"content":[
        {"type":"thinking","text":"no"}, {"type":"text","text":" Yes "}, {"type":"text","text":" "}, 7,
        {"type":"tool_use","name":"mcp__tracker__create_issue","input":{"command":3}},
        {"type":"tool_use","name":"Read","input":{"description":"d","file_path":"C:\\work\\notes.txt"}},
        {"type":"tool_use","name":"Grep","input":{"pattern":"a/b\n  c"}}]}})";

    // The 7 and the blank text are skipped. A command that is no string gives no detail, a path is
    // preferred to the description and cut to its file name, and a pattern keeps its slash while
    // its white space shrinks to single spaces.
    EXPECT_EQ(said(line), "agent> Yes | tool> tracker: create_issue | tool> Read: notes.txt | tool> Grep: a/b c");
    // The line's time counts in milliseconds since 1970: 1,709,251,200,000 is midnight at the
    // start of 1 March 2024, and this is one millisecond earlier.
    EXPECT_EQ(talk_entries(line, TalkSource::claude).back().at, 1'709'251'199'999u);
}

TEST(TalkEntries, ReadsCodexItems) {
    // Only a user's message is dropped for starting with a tag; the assistant's "<b>" stays. A
    // call shows cmd even though query stands before it, keeps its bare name when its arguments do
    // not parse, and for bash -lc shows just the script.
    for (const auto& [payload, expected] : Cases{
             {R"("type":"message","role":"user","content":[{"text":"a"},{},{"text":"b "}])", "you> a\nb"},
             {R"("type":"message","role":"user","content":[{"text":" <environment>"}])", ""},
             {R"("type":"message","role":"assistant","content":[{"text":"<b>"}])", "agent> <b>"},
             {R"("type":"message","role":"developer","content":[{"text":"a"}])", ""},
             {R"("type":"function_call","name":"run","arguments":"{\"query\":\"q\",\"cmd\":\"ls\"}")", "tool> run: ls"},
             {R"("type":"function_call","name":"run","arguments":"{")", "tool> run"},
             {R"("type":"local_shell_call","action":{"command":["bash","-lc","npm test"]})", "tool> shell: npm test"},
             {R"("type":"local_shell_call","action":{"command":["git",1,"log","-1"]})", "tool> shell: git log -1"},
             {R"("type":"custom_tool_call","name":"patch","input":"*** Add File: a/b.c\r\n+x\n*** Update File: d")",
              "tool> patch: b.c, d"},
             {R"("type":"custom_tool_call","name":"js","input":"1 + 1")", "tool> js: 1 + 1"},
         }) {
        EXPECT_EQ(said(R"({"type":"response_item","payload":{)" + payload + "}}", TalkSource::codex), expected);
        // The same payload under another line type must give nothing, or a message recorded in
        // both forms would appear twice.
        EXPECT_EQ(said(R"({"type":"event_msg","payload":{)" + payload + "}}", TalkSource::codex), "");
    }
}

TEST(TalkEntries, MasksACallsDetailBeforeItsNameHidesTheAssignment) {
    EXPECT_EQ(said(shell_call("export API_KEY=abc123xyz")), "tool> Bash: export API_KEY= •••");
    // The space before the mask shows that the lines were masked while still apart. Joined first,
    // TOKEN would stand inside a line and come out as in "API_KEY=••• npm test" further down.
    EXPECT_EQ(said(shell_call("A=1\nTOKEN=abc123xyz\nmake")), "tool> Bash: A=1 TOKEN= ••• make");
    EXPECT_EQ(said(shell_call("password:\n  abc123xyz")), "tool> Bash: password: •••");
    // The whole text is held to 160 characters, name included: 6 for "Bash: ", 153 letters and 1
    // for the ellipsis.
    EXPECT_EQ(said(shell_call(std::string(500, 'a'))), "tool> Bash: " + std::string(153, 'a') + "…");
}

TEST(Redaction, MasksSecretsAndNothingElse) {
    const std::string token = "ghp_" + std::string(36, 'a');
    const std::string certificate = pem("BEGIN", "CERTIFICATE") + "\nabc\n" + pem("END", "CERTIFICATE");
    // Has no END line, so that the cases can either close the key or leave it open; an open key is
    // masked to the end of the text.
    const std::string open_key = pem("BEGIN", "RSA PRIVATE KEY") + "\nabc\n";
    for (const auto& [text, expected] : Cases{
             {"a\npassword = abc123xy\r\nb", "a\npassword = •••\nb"},
             {"use(\"" + token + "\"),\u00A0" + token, "use(\"•••\"),\u00A0•••"},
             {token + " secret=abc123", "••• secret= •••"},
             {"API_KEY=abc123xyz npm test", "API_KEY=••• npm test"},
             {"A=1 db --password='abc123xyz' x=abc123xyz", "A=1 db --password='•••' x=abc123xyz"},
             {"get https://a.b/?token=abc123xyz now", "get https://a.b/?token=••• now"},
             {"TOKEN= run123 && token=$A1B2C3 make", "TOKEN= run123 && token=$A1B2C3 make"},
             {"Bearer eyJ" + std::string(40, 'a') + ".b.c", "Bearer •••"},
             {"see db://me:p@ss@host/a@b", "see db://me:•••@host/a@b"},
             {"curl -u me:" + token + " -Token:" + token + " at 10:30", "curl -u me:••• -Token:••• at 10:30"},
             {"git clone https://" + token + "@github.com/o/r ssh://git@host/r",
              "git clone https://•••@github.com/o/r ssh://git@host/r"},
             {certificate + open_key + pem("END", "RSA PRIVATE KEY") + " b", certificate + "••• b"},
             {"a " + open_key + "def", "a •••"},
             {pem("BEGIN", "CERTIFICATE") + "abc", pem("BEGIN", "CERTIFICATE") + "abc"},
         }) {
        EXPECT_EQ(mask_secrets(text), expected);
    }
    // Assignments inside a longer line, as shells, scripts and configuration files write them.
    for (const auto& [text, expected] : Cases{
             {R"({"user":"me","password":"abc123xyz"})", R"({"user":"me","password":"•••"})"},
             {R"(curl -d '{"api_key": "abc123xyz", "n": 2}')", R"(curl -d '{"api_key": "•••", "n": 2}')"},
             {R"($env:API_KEY = "abc123xyz"; npm test)", R"($env:API_KEY = "•••"; npm test)"},
             {R"(os.environ["API_KEY"] = 'abc123xyz' # local)", R"(os.environ["API_KEY"] = '•••' # local)"},
             {"{password: abc123xyz, user: me}", "{password: •••, user: me}"},
             {"x=1; secret = abc123xyz; y=2", "x=1; secret = •••; y=2"},
             {"set token: ghx9abc123 for şifre: abç123", "set token: ••• for şifre: •••"},
             {"TOKEN= run123 && echo password abc123xyz: ok", "TOKEN= run123 && echo password abc123xyz: ok"},
             {R"~({"token": "$A1B2C3", "password": "(abc123)"})~", R"~({"token": "$A1B2C3", "password": "(abc123)"})~"},
         }) {
        // Quotes, commas and semicolons around a value must survive the masking, so that the line
        // still reads as the JSON or script it was; letters outside ASCII count as part of names
        // and values.
        EXPECT_EQ(mask_secrets(text), expected) << text;
    }
    // The limit counts characters and not bytes: these three take six bytes and still fit.
    EXPECT_EQ(mask_private_keys("çğü", 3), "çğü");
    EXPECT_EQ(mask_private_keys("çğüö", 3), "çğ…");
    // Masking comes before cutting. The other way round, the first nine characters would show the
    // start of the token, too short by then to be recognised.
    EXPECT_EQ(mask_private_keys("a " + token, 10), "a •••");
}

}  // namespace
}  // namespace quillet::bridge
