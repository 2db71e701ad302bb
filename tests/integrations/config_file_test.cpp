/*
 * Checks the two-step change of configuration files. preview_edits runs the planned edits and
 * returns a diff, the backup names and a fingerprint of the present contents; apply_edits takes
 * that fingerprint, refuses if a file has changed, and otherwise backs up and writes. The tests
 * work on real files in a temporary folder.
 */
#include "app/integrations/config_file.hpp"

#include <gmock/gmock.h>

#include "tests/support/temp_folder.hpp"

namespace quillet::integrations {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

class ConfigFilesTest : public testing::Test {
protected:
    // Plans an edit that gives the file this content whatever it holds now. nullopt as next means
    // that the file is to be absent.
    PlannedEdit set(std::string_view name, Content next) const {
        return {folder / name, [next](const Content& now) { return Result<EditResult>({now.value_or(""), next}); }};
    }

    std::string path(std::string_view name) const { return (folder / name).text(); }
    std::string fingerprint(const Plan& plan) const { return files.preview_edits(plan).value().fingerprint; }

    // Returns "" when the plan was applied, so comparing with "" checks for success.
    std::string error_of(const Plan& plan, std::string_view fingerprint) const {
        const auto applied = files.apply_edits(plan, fingerprint);
        return applied ? "" : applied.error().text;
    }

    test::TempFolder folder;
    Translator english;
    // The clock stands still, so backups of the same file compete for one name,
    // file.bak-20260301-090507.
    ConfigFiles files{english, [] { return CivilTime{2026, 3, 1, 9, 5, 7}; }};
};

TEST_F(ConfigFilesTest, PreviewsWithoutWritingAndThenBacksUpAndWrites) {
    folder.write("empty", "");
    folder.write("gone", "old");
    const Plan plan{set("empty", "\n"), set(R"(deep\new)", "a\n"), set("gone", std::nullopt),
                    set("never", std::nullopt)};

    const ConfigPreview preview = files.preview_edits(plan).value();
    // "empty" gains only a line break, which the diff shows as no change, yet it is backed up and
    // written. "never" is absent before and after, so there is nothing to do.
    EXPECT_EQ(preview.diff, fmt::format("── {}\nNo change.\n── {}\n+ a\n\n── {}\nThe file is removed.\n- old\n\n"
                                        "── {}\nNo change.",
                                        path("empty"), path(R"(deep\new)"), path("gone"), path("never")));
    EXPECT_EQ(preview.backup, path("empty.bak-20260301-090507") + "\n" + path("gone.bak-20260301-090507"));
    // The fingerprint has one part per file in plan order, and a missing file ("none") differs
    // from an empty one.
    EXPECT_THAT(preview.fingerprint, StartsWith("cbf29ce484222325:none:"));
    EXPECT_THAT(folder.names(), ElementsAre("empty", "gone"));

    // Two matches the number of backups, not of changed files: deep\new had no earlier content to
    // save.
    EXPECT_EQ(files.apply_edits(plan, preview.fingerprint).value().size(), 2u);
    EXPECT_THAT(folder.names(), ElementsAre("deep", "empty", "empty.bak-20260301-090507", "gone.bak-20260301-090507"));
    EXPECT_EQ(folder.read("gone.bak-20260301-090507"), "old");
    EXPECT_EQ(folder.read(R"(deep\new)"), "a\n");
}

TEST_F(ConfigFilesTest, WritesNothingUnlessEveryFileIsAsPreviewed) {
    folder.write("first", "old");
    const Plan plan{set("first", "new"), set("second", "new")};
    const std::string previewed = fingerprint(plan);
    // Three parts for a plan of two files can't belong to this preview.
    EXPECT_THAT(error_of(plan, previewed + ":none"), StartsWith("The preview is out of date."));

    // The file was missing at the preview, so its mere appearance counts as a change.
    folder.write("second", "theirs");
    EXPECT_THAT(error_of(plan, previewed), StartsWith(path("second") + " changed since the preview."));

    const std::string current = fingerprint(plan);
    // Only the second file is unreadable, but the first must stay untouched as well: the checks on
    // every file come before the first write.
    const UniqueHandle lock = folder.lock("second");
    EXPECT_THAT(error_of(plan, current), StartsWith("Can't read " + path("second") + ": "));
    EXPECT_THAT(folder.names(), ElementsAre("first", "second"));
    EXPECT_EQ(folder.read("first"), "old");
}

TEST_F(ConfigFilesTest, NeverOverwritesABackupAndNeverWritesWithoutOne) {
    folder.write("file", "0");
    // Round 1 saves "0" under the plain name, and round 100 saves "99" under the suffix -99. That
    // uses up the names for this second, so the next edit must fail and leave "100" in place.
    for (int round = 1; round <= 100; ++round) {
        const Plan plan{set("file", std::to_string(round))};
        ASSERT_EQ(error_of(plan, fingerprint(plan)), "");
    }
    EXPECT_EQ(folder.read("file.bak-20260301-090507"), "0");
    EXPECT_EQ(folder.read("file.bak-20260301-090507-99"), "99");

    const Plan plan{set("file", "lost")};
    EXPECT_THAT(error_of(plan, fingerprint(plan)), EndsWith("nothing was written: too many backups this second"));
    EXPECT_EQ(folder.read("file"), "100");
}

}  // namespace
}  // namespace quillet::integrations
