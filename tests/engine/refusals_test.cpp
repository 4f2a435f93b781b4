// Every run the engine refuses or stops once "FORT7" is open ends "FORT7" with a line that names the
// refusal (and its limit), and leaves the plot file of an earlier run byte for byte; a finished run
// replaces it whole.
#include "error_codes.h"

#include "engine_test_support.h"
#include "loaded_engine.h"
#include "simrun_files.h"

#include <atomic>
#include <functional>

using namespace kelvd_test;
namespace fs = std::filesystem;

namespace {

// Base model for every test here: two antennas and a profile of three ground entries, so card 3 is
// written with an antenna count of 2 and card 1 with 3 vertices, which the card snippets in
// CountsAreReportedAsWritten rely on.
Model twoAntennas() {
    Model m;
    m.antennas = {Antenna{0, 0, 14, 0, 0, 0, 0, 0.5, 180, 1, 0}, Antenna{0, 0, 28, 0, 0, 0, 0, 0.5, 0, 0, 0}};
    m.ground = {{-500, 0}, {3000, 10}, {20000, 0}};
    return m;
}

// Returns the last CRLF-terminated line without its line end, so the result compares against a
// bare expected line; e.g. "A\r\nB\r\n" gives "B", and text with no CRLF at all comes back whole.
std::string lastLine(std::string text) {
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    // Searches only after the trailing CRLF has been cut off; otherwise rfind would find that
    // final pair and return an empty string.
    const size_t end = text.rfind("\r\n");
    return end == std::string::npos ? text : text.substr(end + 2);
}

// Replaces only the first occurrence of `from`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // A missing pattern fails the test and names the pattern, but the text is still returned
    // unchanged so the case runs on and reports its own mismatch.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A flat ground file of `cuts` cuts, two nodes each.
std::string flatCuts(int cuts) {
    // The cut positions step by 1000 from -500, e.g. 31 cuts run from -500 to 29500.
    std::vector<double> ys;
    for (int i = 0; i < cuts; ++i)
        ys.push_back(-500 + 1000.0 * i);
    // The height function returns 0 for every input, which makes the file flat.
    return groundFile(ys, 2, -1000, 1000, [](double) { return 0.0; });
}

// Marker contents of an earlier plot file; a refused or stopped run must leave these bytes
// exactly.
const char* const kOldPlot = " 1.00000E+00 2.00000E+00\r\n";

class Refusals : public WorkDir {};

} // namespace

// Each case builds a fresh model and files, runs on one thread, and checks three things: the
// return code, the last line of FORT7, and that temp.prn still holds kOldPlot.
TEST_F(Refusals, EachEndsFort7WithItsReasonAndKeepsTheEarlierPlotFile) {
    struct Case {
        const char* what;
        int code;
        const char* line;
        // Cases that list fewer initialisers fall back on these defaults, so most cases give only
        // what, code, line and one change.
        std::function<void(Model&)> model{};             // none: the model as it is
        std::function<std::string(std::string)> cards{}; // none: the cards as written
        // Only the ground-file cases replace this; the rest run on the default ground.
        std::string ground = kDefaultGround;
        bool stopAfterFirstPoint = false;
    };
    const std::vector<Case> cases = {
        {"stopped after the first point",
         kelvd::errors::kStopped,
         "  RUN STOPPED ON REQUEST",
         {},
         {},
         kDefaultGround,
         true},
        {"31 profile vertices", kelvd::errors::kCard,
         "  RUN REFUSED: CARD 1 GIVES 31 PROFILE VERTICES; THE ENGINE KEEPS AT MOST 30",
         [](Model& m) {
             // 31 entries from x = -500 in steps of 700, one more than the limit of 30 that the
             // expected line names.
             m.ground.clear();
             for (int i = 0; i < 31; ++i)
                 m.ground.emplace_back(-500 + 700.0 * i, 0);
         }},
        {"6 antennas", kelvd::errors::kCard,
         "  RUN REFUSED: CARD 3 GIVES 6 ANTENNAS; THE ENGINE KEEPS AT MOST 5",
         [](Model& m) { m.antennas.resize(6, m.antennas[0]); }},
        {"a ground file of 31 cuts",
         kelvd::errors::kCard,
         "  RUN REFUSED: THE 3D GROUND FILE HAS 31 CUTS; THE ENGINE READS AT MOST 30",
         [](Model& m) { m.ground.clear(); },
         {},
         flatCuts(31)},
        {"251 points", kelvd::errors::kTooManyPoints,
         "        TERMINATION DUE TO ITERATIONS EXCEEDING 250 TO BE PERFORMED IN DO-LOOP 200",
         [](Model& m) { m.points = 251; }},
        {"no end card",
         kelvd::errors::kCard,
         "  RUN REFUSED: NO END CARD, OR A CARD HEADER AFTER CARD 6 WITHOUT ITS 3 NUMBERS",
         {},
         [](std::string s) { return s.substr(0, s.find("'...'")); }},
        {"a word in the flight card",
         kelvd::errors::kCard,
         "  RUN REFUSED: CARD 4 HAS A LINE THAT DOES NOT GIVE ITS 6 NUMBERS",
         {},
         [](std::string s) { return replaced(s, "\t\t3\t5\t0\t\t", "\t\t3\t5\tx\t\t"); }},
        {"an infinite frequency",
         kelvd::errors::kCard,
         "  RUN REFUSED: CARD 3 HOLDS A VALUE THAT IS NOT A FINITE NUMBER",
         {},
         [](std::string s) { return replaced(s, "\t332.000\t", "\tinf\t"); }},
        {"a ground file short of its nodes",
         kelvd::errors::kBadGroundFile,
         "  RUN REFUSED: THE 3D GROUND FILE DOES NOT GIVE TWO COUNTS OF AT LEAST 1 AND X, Y, Z OF EVERY NODE",
         [](Model& m) { m.ground.clear(); },
         {},
         "  2           2\r\n 0.000    0.000    0.000\r\n"},
        // Powers (A at most 0.0001) are square-rooted: a negative one has no real current.
        {"a negative feed power", kelvd::errors::kCard,
         "  NO FIELD COMPUTED: A FIELD POINT HAS NO FINITE FIELD",
         [](Model& m) {
             // The expected line is a field failure rather than a card refusal, so the negative
             // value passes card reading and is only caught once a point yields no finite field.
             m.aRatio = 0;
             m.antennas[1].sboMag = -1;
         }},
        {"a field point at an antenna", kelvd::errors::kCard,
         "  FIELD POINT      0.000      0.000     14.000 IS AT ANTENNA 1",
         [](Model& m) {
             // One point with both ends at 0, 0, 14, the first three values of antennas[0], so the
             // expected line names antenna 1 at that position.
             m.flightType = 2, m.points = 1;
             m.p1x = m.p2x = 0, m.p1y = m.p2y = 0, m.p1z = m.p2z = 14;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m = twoAntennas();
        if (c.model)
            c.model(m);
        // The card edits work on the text paramFile writes for the model, after any model edit has
        // been applied.
        writeFile("temp.inp", c.cards ? c.cards(paramFile(m)) : paramFile(m));
        writeFile("temp.3D", c.ground);
        // Rewritten before every case so each one starts from the marker plot file.
        writeFile("temp.prn", kOldPlot);
        // The run polls this flag; it starts at 0 so no case stops unless its afterPoint sets it.
        std::atomic<std::uint8_t> stop{0};
        kelvd::RunControl control;
        control.threads = 1;
        control.stopRequested = &stop;
        if (c.stopAfterFirstPoint)
            control.afterPoint = [&stop](int) { stop = 1; };
        EXPECT_EQ(simrunFiles("temp.inp", "temp.prn", "temp.3D", control), c.code);
        EXPECT_EQ(lastLine(readFile("FORT7")), c.line);
        // Whatever the refusal, the earlier plot file must survive byte for byte.
        EXPECT_EQ(readFile("temp.prn"), kOldPlot);
    }
}

TEST_F(Refusals, Fort10ThatCannotBeCreatedIsSaidInFort7) {
    writeFile("temp.inp", paramFile(twoAntennas()));
    writeFile("temp.3D", kDefaultGround);
    writeFile("temp.prn", kOldPlot);
    // A directory named FORT10 makes the echo file impossible to create.
    fs::create_directory("FORT10");
    EXPECT_EQ(simrunFiles("temp.inp", "temp.prn", "temp.3D"), 6);
    // All of FORT7 is compared, not just its last line, so the refusal must be the only thing
    // written.
    EXPECT_EQ(readFile("FORT7"), "  RUN REFUSED: THE ECHO FILE FORT10 CANNOT BE CREATED\r\n");
    EXPECT_EQ(readFile("temp.prn"), kOldPlot);
}

TEST_F(Refusals, PlotFileIsReplacedOnlyByAFinishedRunAndNothingIsLeftBeside) {
    const Model m = twoAntennas();
    writeFile("temp.inp", paramFile(m));
    writeFile("temp.3D", kDefaultGround);
    fs::create_directory("out");
    // A refused run where there was no plot file leaves none.
    Model many = m;
    // One point over 250, a count the engine refuses with kTooManyPoints.
    many.points = 251;
    writeFile("many.inp", paramFile(many));
    EXPECT_EQ(simrunFiles("many.inp", "out/site.prn", "temp.3D"), kelvd::errors::kTooManyPoints);
    // The refused run must not leave an empty or partial plot file where none existed.
    EXPECT_FALSE(fs::exists("out/site.prn"));

    writeFile("out/site.prn", kOldPlot);
    // Unusual mode bits, checked again after the run, so replacing the file must carry its
    // permissions over.
    fs::permissions("out/site.prn", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(simrunFiles("temp.inp", "out/site.prn", "temp.3D"), 0);
    const std::string plot = readFile("out/site.prn");
    // A finished run writes one line per point.
    EXPECT_EQ(std::count(plot.begin(), plot.end(), '\n'), m.points);
    EXPECT_EQ(fs::status("out/site.prn").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Through a symbolic link the file it leads to is replaced; the link stays.
    fs::create_symlink("out/site.prn", "link.prn");
    // The run goes through the link, which must still be a link afterwards, and the target gets
    // the same rows as before.
    ASSERT_EQ(simrunFiles("temp.inp", "link.prn", "temp.3D"), 0);
    EXPECT_TRUE(fs::is_symlink("link.prn"));
    EXPECT_EQ(readFile("out/site.prn"), plot);
    // The rows were written beside it under names of their own, all gone again.
    EXPECT_EQ(std::distance(fs::directory_iterator("out"), fs::directory_iterator()), 1);
}

// The report and the echo of an earlier, longer run are replaced whole, whether the run computes its
// points on all cores, on one, stops or computes none; when the echo is refused the report holds only
// the refusal line.
TEST_F(Refusals, EarlierReportAndEchoAreReplacedWhole) {
    // A 1 MiB filler, longer than any report or echo these runs produce (checked below), so output
    // written over it without truncation would leave a tail of 'o' and fail the comparison.
    const std::string old(1 << 20, 'o');
    const auto fillOld = [&] {
        writeFile("FORT7", old);
        writeFile("FORT10", old);
    };
    Model many = twoAntennas();
    many.points = 251;
    struct Case {
        const char* what;
        Model model;
        bool stopAfterFirstPoint;
    };
    const Case cases[] = {
        {"finished", twoAntennas(), false}, {"stopped", twoAntennas(), true}, {"refused", many, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("temp.inp", paramFile(c.model));
        writeFile("temp.3D", kDefaultGround);
        // Returns the code, FORT7 and FORT10 as one vector, so a single comparison covers all
        // three.
        const auto run = [&](int threads) {
            std::atomic<std::uint8_t> stop{0};
            kelvd::RunControl control;
            control.threads = threads;
            control.stopRequested = &stop;
            if (c.stopAfterFirstPoint)
                control.afterPoint = [&stop](int) { stop = 1; };
            const int code = simrunFiles("temp.inp", "temp.prn", "temp.3D", control);
            return std::vector<std::string>{std::to_string(code), readFile("FORT7"), readFile("FORT10")};
        };
        // With no earlier files, the first run gives the baseline the later runs must equal.
        fs::remove("FORT7");
        fs::remove("FORT10");
        const auto fresh = run(1);
        EXPECT_LT(fresh[1].size(), old.size());
        // Each thread setting starts again from the 1 MiB files and must give byte-for-byte the
        // baseline.
        for (const int threads : {0, 1}) {
            fillOld();
            EXPECT_EQ(run(threads), fresh) << threads << " threads";
        }
    }

    writeFile("temp.inp", paramFile(twoAntennas()));
    fillOld();
    fs::remove("FORT10");
    // FORT10 becomes a second name for the parameter file, and the engine refuses to use it as the
    // echo, with code 6.
    fs::create_hard_link("temp.inp", "FORT10");
    EXPECT_EQ(simrunFiles("temp.inp", "temp.prn", "temp.3D"), 6);
    EXPECT_EQ(readFile("FORT7"), "  RUN REFUSED: THE ECHO FILE FORT10 CANNOT BE CREATED\r\n");
    // The parameter file must not have been written through the link.
    EXPECT_EQ(readFile("temp.inp"), paramFile(twoAntennas()));
}

// A plot file or 3D ground file that cannot be opened is named in "FORT7" with the reason, whatever
// the report held before; a refused file is left as it was.
TEST_F(Refusals, PlotAndGroundFilesThatCannotBeOpenedAreNamedWithTheReason) {
    LoadedEngine lib;
    // If loading fails, dlerror gives the loader's own message.
    ASSERT_TRUE(lib.loaded()) << dlerror();
    writeFile("temp.inp", paramFile(twoAntennas()));
    writeFile("temp.3D", kDefaultGround);
    fs::create_directory("folder.prn");
    fs::create_directory("folder.3D");
    // 300 letters plus ".prn" make 304 characters, over the limit of 255; the expected line then
    // leaves the name out.
    const std::string longName = std::string(300, 'p') + ".prn";
    struct Case {
        const char* what;
        std::string plot, ground;
        int code;
        const char* line;
    };
    // Plot-file refusals return 3 and ground-file refusals 4, and the expected line quotes the
    // name as given.
    const Case cases[] = {
        {"plot file in a missing folder", "none/site.prn", "temp.3D", 3,
         "  RUN REFUSED: THE PLOT FILE \"none/site.prn\" CANNOT BE OPENED: NO SUCH FILE OR DIRECTORY"},
        {"plot file that is a folder", "folder.prn", "temp.3D", 3,
         "  RUN REFUSED: THE PLOT FILE \"folder.prn\" CANNOT BE OPENED: IS A DIRECTORY"},
        {"plot file that is the parameter file", "./temp.inp", "temp.3D", 3,
         "  RUN REFUSED: THE PLOT FILE \"./temp.inp\" CANNOT BE OPENED: IT IS ALSO THE PARAMETER FILE"},
        {"plot file that is the ground file", "temp.3D", "temp.3D", 3,
         "  RUN REFUSED: THE PLOT FILE \"temp.3D\" CANNOT BE OPENED: IT IS ALSO THE 3D GROUND FILE"},
        {"plot file name beyond 255 characters", longName, "temp.3D", 3,
         "  RUN REFUSED: THE PLOT FILE CANNOT BE OPENED: ITS NAME IS LONGER THAN 255 CHARACTERS"},
        {"missing ground file", "temp.prn", "site  2.3D", 4,
         "  RUN REFUSED: THE 3D GROUND FILE \"site  2.3D\" CANNOT BE OPENED: NO SUCH FILE OR DIRECTORY"},
        {"ground file that is a folder", "temp.prn", "folder.3D", 4,
         "  RUN REFUSED: THE 3D GROUND FILE \"folder.3D\" CANNOT BE OPENED: IT IS NO REGULAR FILE"},
        {"no ground file name", "temp.prn", "", 4,
         "  RUN REFUSED: THE 3D GROUND FILE CANNOT BE OPENED: NO NAME WAS GIVEN"},
        {"a line end in the name", "temp.prn", "a\r\nb.3D", 4,
         "  RUN REFUSED: THE 3D GROUND FILE \"a??b.3D\" CANNOT BE OPENED: NO SUCH FILE OR DIRECTORY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // FORT7 starts with an unrelated report line, so the check below shows the refusal
        // replaces it whole rather than appending.
        writeFile("FORT7", "  RUN STOPPED ON REQUEST\r\n");
        writeFile("FORT10", "old echo\r\n");
        EXPECT_EQ(lib.run("temp.inp", c.plot.c_str(), c.ground.c_str()), c.code);
        EXPECT_EQ(readFile("FORT7"), c.line + std::string("\r\n"));
        // The echo is never begun for these refusals, so its earlier contents stay.
        EXPECT_EQ(readFile("FORT10"), "old echo\r\n");
        EXPECT_EQ(readFile("temp.inp"), paramFile(twoAntennas()));
        EXPECT_EQ(readFile("temp.3D"), kDefaultGround);
        // No refused plot name may lead to a temp.prn being created.
        EXPECT_FALSE(fs::exists("temp.prn"));
    }
}

// A count beyond an int, or beyond 64 bits, is refused as the card or the ground file writes it, never
// as the number it wraps or is clamped to (which could even pass); an ordinary count keeps its columns,
// and one wider than them keeps the blank before it.
TEST_F(Refusals, CountsAreReportedAsWritten) {
    struct Case {
        const char* what;
        std::string from, to;
        int code;
        const char* line;
    };
    // Snippets of the cards paramFile writes for twoAntennas: card 1 starts with the vertex count
    // 3 and the field model, card 3 with the antenna count 2, and card 4 with the pattern cut and
    // the point count 5.
    const std::string card1 = "\t\t3\t0\t0\t(\t", card3 = "\t\t2\t332.000\t", card4 = "\t\t3\t5\t0\t\t";
    // Each value would wrap or saturate in a fixed-width integer; e.g. 2^31 = 2147483648 wraps to
    // a negative int, and 4294967297 = 2^32 + 1 wraps to 1 in 32 bits, a count that would pass the
    // antenna limit.
    const Case cases[] = {
        {"points 2^31", card4, "\t\t3\t2147483648\t0\t\t", kelvd::errors::kTooManyPoints,
         "        TERMINATION DUE TO ITERATIONS EXCEEDING 250 TO BE PERFORMED IN DO-LOOP 200"},
        {"points below -2^31", card4, "\t\t3\t-2147483649\t0\t\t", kelvd::errors::kCard,
         "  NO FIELD COMPUTED: THE NUMBER OF POINTS IS -2147483649"},
        {"points -(2^32 - 1)", card4, "\t\t3\t-4294967295\t0\t\t", kelvd::errors::kCard,
         "  NO FIELD COMPUTED: THE NUMBER OF POINTS IS -4294967295"},
        {"points of nine digits", card4, "\t\t3\t-99999999\t0\t\t", kelvd::errors::kCard,
         "  NO FIELD COMPUTED: THE NUMBER OF POINTS IS -99999999"},
        {"points below -2^63", card4, "\t\t3\t-99999999999999999999999\t0\t\t", kelvd::errors::kCard,
         "  NO FIELD COMPUTED: THE NUMBER OF POINTS IS -99999999999999999999999"},
        {"antennas beyond 2^64", card3, "\t\t+000123456789012345678901234567890\t332.000\t",
         kelvd::errors::kCard,
         "  RUN REFUSED: CARD 3 GIVES +000123456789012345678901234567890 ANTENNAS; THE ENGINE KEEPS AT MOST "
         "5"},
        {"profile vertices beyond 2^64", card1, "\t\t18446744073709551616\t0\t0\t(\t", kelvd::errors::kCard,
         "  RUN REFUSED: CARD 1 GIVES 18446744073709551616 PROFILE VERTICES; THE ENGINE KEEPS AT MOST 30"},
        {"field model beyond 2^63", card1, "\t\t3\t9223372036854775808\t0\t(\t", kelvd::errors::kCard,
         "  NO FIELD COMPUTED: THERE IS NO FIELD MODEL 9223372036854775808"},
        {"no points", card4, "\t\t3\t0\t0\t\t", kelvd::errors::kCard,
         "  NO FIELD COMPUTED: THE NUMBER OF POINTS IS         0"},
        {"antennas 2^32 + 1", card3, "\t\t4294967297\t332.000\t", kelvd::errors::kCard,
         "  RUN REFUSED: CARD 3 GIVES 4294967297 ANTENNAS; THE ENGINE KEEPS AT MOST 5"},
        {"antennas -2^32", card3, "\t\t-4294967296\t332.000\t", kelvd::errors::kCard,
         "  NO FIELD COMPUTED: THE NUMBER OF ANTENNAS IS -4294967296"},
        {"field model 2^32", card1, "\t\t3\t4294967296\t0\t(\t", kelvd::errors::kCard,
         "  NO FIELD COMPUTED: THERE IS NO FIELD MODEL 4294967296"},
        {"pattern cut 1 - 2^32", card4, "\t\t-4294967295\t5\t0\t\t", kelvd::errors::kCard,
         "  NO FIELD COMPUTED: THERE IS NO PATTERN CUT -4294967295"},
        {"profile vertices 2^32 + 3", card1, "\t\t4294967299\t0\t0\t(\t", kelvd::errors::kCard,
         "  RUN REFUSED: CARD 1 GIVES 4294967299 PROFILE VERTICES; THE ENGINE KEEPS AT MOST 30"},
    };
    // Each case edits one card of the base model, so the expected line is the only refusal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("temp.inp", replaced(paramFile(twoAntennas()), c.from, c.to));
        writeFile("temp.3D", kDefaultGround);
        EXPECT_EQ(simrunFiles("temp.inp", "temp.prn", "temp.3D"), c.code);
        EXPECT_EQ(lastLine(readFile("FORT7")), c.line);
    }
    // With the profile emptied, as in the 31-cut case above, the cut count in the ground file is
    // the one checked.
    Model fromGround = twoAntennas();
    fromGround.ground.clear();
    writeFile("temp.inp", paramFile(fromGround));
    // 4294967297 is 2^32 + 1 and 36893488147419103232 is 2^65; both must be quoted exactly, not as
    // 1 or as a clamped maximum.
    for (const std::string cuts : {"4294967297", "36893488147419103232"}) {
        writeFile("temp.3D", "  2           " + cuts + "\r\n 0.000    0.000    0.000\r\n");
        EXPECT_EQ(simrunFiles("temp.inp", "temp.prn", "temp.3D"), kelvd::errors::kCard);
        EXPECT_EQ(lastLine(readFile("FORT7")),
                  "  RUN REFUSED: THE 3D GROUND FILE HAS " + cuts + " CUTS; THE ENGINE READS AT MOST 30");
    }
}
