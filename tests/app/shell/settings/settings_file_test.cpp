/*
 * Checks how the settings file is written and read, against golden files and hand-written text.
 * SettingsText renders SettingsValues in Full or Short form, and WriteSettingsFile puts the same
 * text on disk and returns a result that carries a reason when it fails. ParseSettingsText and
 * ReadSettingsFile turn text back into a SettingsRead whose ground flag and field model are
 * optional. Round trips check that names holding commas or quotes come back whole, and that text
 * in the older form reads as before, with NamesCut marking a first line that splits into more than
 * three names.
 */
#include "platform/text/testing/FileSizeLimit.h"
#include "platform/text/testing/FolderReason.h"
#include "platform/text/testing/SpecialFiles.h"
#include "platform/ui/testing/ScratchFolder.h"
#include "shell/settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace shell;

namespace fs = std::filesystem;

namespace {

// Reference files are read from TEST_DATA_DIR and are never written here.
fs::path Golden(const char* name) {
    return fs::path(TEST_DATA_DIR) / name;
}

// Creates the output folder on every call, so any test can run alone. Two tests that pass the same
// name share one file.
fs::path Scratch(const char* name) {
    const fs::path dir = fs::path(TEST_OUTPUT_DIR) / "shell_settings";
    fs::create_directories(dir);
    return dir / name;
}

// One golden file with the values and write kind that must produce it byte for byte.
struct WriteCase {
    const char* golden;
    SettingsWrite kind;
    SettingsValues values;
};

} // namespace

// Each case compares both the rendered text and the bytes on disk, so a failure shows whether
// rendering or writing differs.
TEST(SettingsFileWrite, MatchesGoldenFilesByteForByte) {
    const WriteCase cases[] = {
        {"full_empty_names.ini", SettingsWrite::Full, {"", "", "", false, 1, {}}},
        {"short_3d_po.ini",
         SettingsWrite::Short,
         {"/runs/cegs/site.inp",
          "/runs/cegs/site.prn",
          "/runs/cegs/site.3D",
          true,
          2,
          {"lost", "", "", "", ""}}},
        {"short_2d_ray.ini", SettingsWrite::Short, {"site.inp", "site.prn", "ground.3D", false, 0, {}}},
        {"full_recent_3d_po.ini",
         SettingsWrite::Full,
         {"/runs/a.inp",
          "/runs/a.prn",
          "/runs/a.3D",
          true,
          2,
          {"/old/one.inp", "", "/old/three.inp", "", "/old/five.inp"}}},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string expected = plat::testing::FileBytes(Golden(c.golden));
        // An empty golden file would let an empty rendering pass, so a golden file that reads as
        // nothing stops the case.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(SettingsText(c.values, c.kind), expected);
        const fs::path out = Scratch(c.golden);
        ASSERT_TRUE(WriteSettingsFile(out, c.values, c.kind));
        EXPECT_EQ(plat::testing::FileBytes(out), expected);
    }
}

// The Short text is only the names line and a line with an empty flag field and the field model.
// The Full file's third line of recent names must be gone, so the write replaces the file rather
// than patching it.
TEST(SettingsFileWrite, ShortWriteReplacesTheWholeFile) {
    const fs::path out = Scratch("replaced.ini");
    SettingsValues v{"a.inp", "a.prn", "a.3D", false, 1, {"1", "2", "3", "4", "5"}};
    ASSERT_TRUE(WriteSettingsFile(out, v, SettingsWrite::Full));
    ASSERT_TRUE(WriteSettingsFile(out, v, SettingsWrite::Short));
    EXPECT_EQ(plat::testing::FileBytes(out), "a.inp,a.prn,a.3D\r\n, 1\r\n");
}

// Parent folders are not created, so a path two missing folders deep must fail.
TEST(SettingsFileWrite, UnwritableFileIsReported) {
    const fs::path out = fs::path(TEST_OUTPUT_DIR) / "no-such-folder" / "deeper" / "Pellic.ini";
    EXPECT_FALSE(WriteSettingsFile(out, SettingsValues{}, SettingsWrite::Full));
}

// A write that cannot finish leaves the old file whole, says why, and leaves no temporary file.
class SettingsFileFailure : public plat::testing::ScratchFolderTest {
protected:
    // Put, Read and dir_ come from the scratch-folder base and are rooted at the folder given
    // here, so "home" below is relative to it.
    SettingsFileFailure() : ScratchFolderTest(fs::path(TEST_OUTPUT_DIR) / "shell_settings_failure") {}
};

TEST_F(SettingsFileFailure, OldFileStaysWhole) {
    const SettingsValues v{"/runs/a.inp", "/runs/a.prn", "/runs/a.3D", true, 2, {"1", "2", "3", "4", "5"}};
    // There are two ways to fail. A per-process file-size limit of 16 bytes is reported with the
    // system's EFBIG message. A read-only folder is reported through FolderNotWritableReason with
    // EACCES.
    const struct {
        const char* name;
        int error;
        bool diskFull;
    } cases[] = {
        {"disk full (file-size limit)", EFBIG, true},
        {"read-only folder", EACCES, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool readOnlyFolder = !c.diskFull;
        // A process with effective uid 0 ignores the folder's permission bits, so the write would
        // succeed there. That case is skipped, and the size-limit case still covers a failed
        // write.
        if (readOnlyFolder && ::geteuid() == 0)
            continue; // root writes into any folder: the disk-full case stands for it
        // The old file is written before the limit is set, so it can be longer than the 16 bytes
        // the limit later allows.
        const std::string old = "old.inp,old.prn,old.3D\r\n1, 1\r\n,,,,\r\n";
        Put("home/Pellic.ini", old);
        // The limit is held in an optional, so reset lifts it right after the write and before any
        // file is read back.
        std::optional<plat::testing::FileSizeLimit> limit;
        if (c.diskFull)
            limit.emplace(16);
        if (readOnlyFolder) {
            ASSERT_EQ(::chmod("home", 0555), 0);
        }
        const plat::FileWriteResult result = WriteSettingsFile("home/Pellic.ini", v, SettingsWrite::Full);
        // The limit is lifted and the folder's mode restored before any expectation runs. A failed
        // check therefore cannot leave the next case or the scratch folder unwritable.
        limit.reset();
        ::chmod("home", 0755);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.reason, readOnlyFolder
                                     ? plat::testing::FolderNotWritableReason(dir_ / "home", c.error)
                                     : std::generic_category().message(c.error));
        EXPECT_EQ(Read("home/Pellic.ini"), old);
        // Listing the folder shows that no temporary or partial file was left beside Pellic.ini.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator("home"))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"Pellic.ini"});
    }
}

namespace {

// The expected outcome of parsing one text. nullopt for use3D or model means that field was absent
// or not accepted.
struct ReadCase {
    const char* text;
    const char* inFile;
    const char* outFile;
    const char* file3D;
    std::optional<bool> use3D;
    std::optional<std::uint8_t> model;
    RecentFileList recent;
};

// Every field is compared, the recent list included, so each case also checks that fields it does
// not mention came out empty.
void ExpectRead(const ReadCase& c) {
    SCOPED_TRACE(c.text);
    const SettingsRead r = ParseSettingsText(c.text);
    EXPECT_EQ(r.InFile, c.inFile);
    EXPECT_EQ(r.OutFile, c.outFile);
    EXPECT_EQ(r.File3D, c.file3D);
    EXPECT_EQ(r.Use3D, c.use3D);
    EXPECT_EQ(r.FieldModel, c.model);
    EXPECT_EQ(r.RecentFiles, c.recent);
}

} // namespace

// Some traces: "1, 2" gives Use3D true and model 2. " 1.0" counts as checked because the flag is
// read as the number 1. "1, 1.5" leaves the model unset because only 0, 1 or 2 are taken. A recent
// line "r1,r2" is padded to five entries, while no third line at all gives an empty list.
TEST(SettingsFileRead, LinesAndFields) {
    const ReadCase cases[] = {
        {"a.inp,a.prn,a.3D\r\n1, 2\r\nr1,r2,r3,r4,r5\r\n",
         "a.inp",
         "a.prn",
         "a.3D",
         true,
         2,
         {"r1", "r2", "r3", "r4", "r5"}},
        {"a.inp,a.prn,a.3D\r\n1, 2\r\n", "a.inp", "a.prn", "a.3D", true, 2, {}},
        {"a.inp,a.prn,a.3D\r\n, 1\r\n", "a.inp", "a.prn", "a.3D", false, 1, {}},
        {"a.inp,a.prn,a.3D\r\n0, 0\r\n,,,,\r\n", "a.inp", "a.prn", "a.3D", false, 0, {}},
        // One line only: ground mode and field model are not given, the recent list empties.
        {"a.inp,a.prn,a.3D\r\n", "a.inp", "a.prn", "a.3D", std::nullopt, std::nullopt, {}},
        {"a.inp,a.prn,a.3D", "a.inp", "a.prn", "a.3D", std::nullopt, std::nullopt, {}},
        // LF line ends read alike.
        {"a.inp,a.prn,a.3D\n1, 1\nx,,,,y\n", "a.inp", "a.prn", "a.3D", true, 1, {"x", "", "", "", "y"}},
        // Missing fields read as empty.
        {"", "", "", "", std::nullopt, std::nullopt, {}},
        {"a.inp\r\n", "a.inp", "", "", std::nullopt, std::nullopt, {}},
        {"a.inp,a.prn\r\n1\r\nr1,r2\r\n", "a.inp", "a.prn", "", true, std::nullopt, {"r1", "r2", "", "", ""}},
        // A name with a comma is split at it.
        {"my,site.inp,a.prn,a.3D\r\n", "my", "site.inp", "a.prn", std::nullopt, std::nullopt, {}},
        // The flag is the number 1; anything else, an empty field included, is unchecked.
        {"a,b,c\r\n 1.0, 2\r\n", "a", "b", "c", true, 2, {}},
        {"a,b,c\r\n2, 2\r\n", "a", "b", "c", false, 2, {}},
        {"a,b,c\r\nx, 2\r\n", "a", "b", "c", false, 2, {}},
        // A field model other than 0, 1 or 2 is not taken.
        {"a,b,c\r\n1, 7\r\n", "a", "b", "c", true, std::nullopt, {}},
        {"a,b,c\r\n1, -1\r\n", "a", "b", "c", true, std::nullopt, {}},
        {"a,b,c\r\n1,\r\n", "a", "b", "c", true, std::nullopt, {}},
        {"a,b,c\r\n1, 1.5\r\n", "a", "b", "c", true, std::nullopt, {}},
    };
    for (const ReadCase& c : cases)
        ExpectRead(c);
}

// Reads the writer's golden files back, linking the write tests to the reader. A Short file has no
// recent line, so its list comes back empty.
TEST(SettingsFileRead, GoldenFilesReadBack) {
    const std::optional<SettingsRead> full = ReadSettingsFile(Golden("full_recent_3d_po.ini")).Settings;
    ASSERT_TRUE(full);
    EXPECT_EQ(full->InFile, "/runs/a.inp");
    EXPECT_EQ(full->Use3D, true);
    EXPECT_EQ(full->FieldModel, 2);
    EXPECT_EQ(full->RecentFiles, (RecentFileList{"/old/one.inp", "", "/old/three.inp", "", "/old/five.inp"}));

    const std::optional<SettingsRead> shortWrite = ReadSettingsFile(Golden("short_2d_ray.ini")).Settings;
    ASSERT_TRUE(shortWrite);
    EXPECT_EQ(shortWrite->File3D, "ground.3D");
    EXPECT_EQ(shortWrite->Use3D, false);
    EXPECT_EQ(shortWrite->FieldModel, 0);
    EXPECT_EQ(shortWrite->RecentFiles, RecentFileList{});
}

// A file that does not exist yields no settings and an empty problem, unlike the unreadable files
// below.
TEST(SettingsFileRead, MissingFileGivesNothingAndNoProblem) {
    const SettingsFileRead r = ReadSettingsFile(Scratch("never-written.ini"));
    EXPECT_FALSE(r.Settings);
    EXPECT_EQ(r.Problem, "");
}

// SpecialFiles yields paths that exist but are not regular files. Each one must give no settings
// and a non-empty reason.
TEST(SettingsFileRead, AFileThatIsNoRegularFileGivesNothingAndItsReason) {
    for (const plat::testing::SpecialFile& special : plat::testing::SpecialFiles(Scratch("special"))) {
        SCOPED_TRACE(special.kind);
        const SettingsFileRead r = ReadSettingsFile(special.path);
        EXPECT_FALSE(r.Settings);
        EXPECT_NE(r.Problem, "");
    }
    // The message joins the path line, the reason and the fallback line with CRLF, with no line
    // end after the last.
    EXPECT_EQ(SettingsNotReadText("/w/Pellic.ini", "not a regular file"),
              "File Error: /w/Pellic.ini cannot be read.\r\nnot a regular file\r\n"
              "The program starts with the default settings.");
}

// A Short write drops the recent names, so reading it back gives an empty list, and the Full write
// that follows renders it as ",,,,". The flag and model survive the Short write, which is why
// Use3D and FieldModel can be dereferenced.
TEST(SettingsFileRead, ShortWriteThenRestartThenExitWritesFiveEmptyNames) {
    const fs::path file = Scratch("cycle.ini");
    SettingsValues v{"s.inp", "s.prn", "s.3D", true, 0, {"a", "b", "c", "d", "e"}};
    ASSERT_TRUE(WriteSettingsFile(file, v, SettingsWrite::Short));
    const std::optional<SettingsRead> r = ReadSettingsFile(file).Settings;
    ASSERT_TRUE(r);
    SettingsValues again{r->InFile, r->OutFile, r->File3D, *r->Use3D, *r->FieldModel, r->RecentFiles};
    ASSERT_TRUE(WriteSettingsFile(file, again, SettingsWrite::Full));
    EXPECT_EQ(plat::testing::FileBytes(file), "s.inp,s.prn,s.3D\r\n1, 0\r\n,,,,\r\n");
}

// A name with a comma is written in quotes, and so is every name of its line that needs them to read
// back whole; a line whose names hold no comma is written as it always was, quotes in names and all.
TEST(SettingsFileNames, CommasAndQuotesReadBackWhole) {
    // Each case gives the exact first and third lines. In the third case "," becomes "\",\"" and
    // the quote in q"x is doubled, because that line holds a name with a comma. In the first case
    // the same kind of quote stays single because no name has a comma.
    const struct {
        const char* name;
        SettingsValues values;
        const char* line1;
        const char* line3;
    } cases[] = {
        {"no comma anywhere",
         {"/w/q\"x.inp", "\"a.prn\"", " b.3D", false, 1, {"r1", "", "\"r3", "", "r5"}},
         "/w/q\"x.inp,\"a.prn\", b.3D",
         "r1,,\"r3,,r5"},
        {"a comma in the folder",
         {"/w/a,b/m.inp", "/w/a,b/m.prn", "/w/a,b/m.3D", true, 2, {"/w/a,b/m.inp", "/o/n.inp", "", "", ""}},
         "\"/w/a,b/m.inp\",\"/w/a,b/m.prn\",\"/w/a,b/m.3D\"",
         "\"/w/a,b/m.inp\",/o/n.inp,,,"},
        {"a comma beside quotes and blanks",
         {",", "/w/q\"x.prn", " b.3D ", false, 0, {"\"", "a,\"b\"", ",,,,", " ", ""}},
         "\",\",\"/w/q\"\"x.prn\",\" b.3D \"",
         "\"\"\"\",\"a,\"\"b\"\"\",\",,,,\",\" \","},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = SettingsText(c.values, SettingsWrite::Full);
        // The second line holds no names, so it is built from the values: Use3D true and model 2
        // give "1, 2".
        const std::string line2 =
            std::string(c.values.Use3D ? "1" : "0") + ", " + std::to_string(c.values.FieldModel);
        EXPECT_EQ(text, std::string(c.line1) + "\r\n" + line2 + "\r\n" + c.line3 + "\r\n");
        // Erases the CR of each CRLF pair, so the same text is also parsed with bare LF line ends.
        std::string lf = text;
        for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;)
            lf.erase(at, 1);
        for (const std::string& file : {text, lf}) {
            const SettingsRead r = ParseSettingsText(file);
            EXPECT_EQ(r.InFile, c.values.InFile);
            EXPECT_EQ(r.OutFile, c.values.OutFile);
            // Unquoted, blanks around a name are not part of it, as they never were.
            EXPECT_EQ(r.File3D, c.values.File3D == " b.3D" ? "b.3D" : c.values.File3D);
            EXPECT_EQ(r.Use3D, c.values.Use3D);
            EXPECT_EQ(r.FieldModel, c.values.FieldModel);
            EXPECT_EQ(r.RecentFiles, c.values.RecentFiles);
        }
    }
}

// What an older program wrote reads as it always did: a line with no more commas than its names
// keeps its quotes, and one with more (a name with a comma, unquoted) is cut at every comma.
TEST(SettingsFileNames, OlderFilesReadAsBefore) {
    // Older text keeps its old reading: quotes stay part of the names and every comma splits. So
    // "\"a,b\"" gives "\"a" and "b\"", and the third name is empty.
    const ReadCase cases[] = {
        {"\"a.inp\",\"a.prn\",\"a.3D\"\r\n1, 1\r\n\"r1\",r2,,,\r\n",
         "\"a.inp\"",
         "\"a.prn\"",
         "\"a.3D\"",
         true,
         1,
         {"\"r1\"", "r2", "", "", ""}},
        {"\"a,b\"\n0, 1\n", "\"a", "b\"", "", false, 1, {}},
        {"/w/a,b/m.inp,/w/a,b/m.prn,/w/a,b/m.3D\r\n0, 1\r\n", "/w/a", "b/m.inp", "/w/a", false, 1, {}},
        {"a.inp,a.prn,a.3D\r\n0, 1\r\n/o/a,b.inp,,,,\r\n",
         "a.inp",
         "a.prn",
         "a.3D",
         false,
         1,
         {"/o/a", "b.inp", "", "", ""}},
    };
    for (const ReadCase& c : cases)
        ExpectRead(c);
    // Only a first line cut into more than its three names is told apart: its names are not taken.
    EXPECT_TRUE(ParseSettingsText("/w/a,b/m.inp,/w/a,b/m.prn,/w/a,b/m.3D\r\n0, 1\r\n").NamesCut);
    // The quoted names keep their commas and the line holds three names, so nothing is cut.
    EXPECT_FALSE(ParseSettingsText("\"/w/a,b/m.inp\",\"/w/a,b/m.prn\",b.3D\r\n").NamesCut);
    // The comma splits only the recent line, and NamesCut looks at the first line alone.
    EXPECT_FALSE(ParseSettingsText("a.inp,a.prn,a.3D\r\n0, 1\r\n/o/a,b.inp,,,,\r\n").NamesCut);
    // Two fields are fewer than three, so the line counts as not cut.
    EXPECT_FALSE(ParseSettingsText("\"a,b\"\n0, 1\n").NamesCut);
}
