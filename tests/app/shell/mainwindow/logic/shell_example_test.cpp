// The shipped sample model: exactly what the program writes for it, and a model the engine runs.
#include "platform/ui/testing/ScratchFolder.h"
#include "shell/model/ParamFile.h"

#include "HangBackstop.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

using namespace shell;

namespace fs = std::filesystem;

namespace {

// The profile grid of 30 data rows holding the given (Y, Z) points from row 1, each marked.
class ProfileGrid : public plat::GridModel {
public:
    // Row 0 and column 0 are never written. Points fill rows from 1 on, and the rows after them
    // stay blank: with the eight points of the writer test, rows 1 to 8 are filled and rows 9 to
    // 30 are empty.
    explicit ProfileGrid(std::vector<std::pair<const char*, const char*>> rows) {
        SetRows(31);
        SetCols(5);
        int r = 1;
        for (const auto& [y, z] : rows) {
            SetTextMatrix(r, 1, "0.000");
            SetTextMatrix(r, 2, y);
            SetTextMatrix(r, 3, z);
            SetTextMatrix(r, 4, " X ");
            ++r;
        }
    }
};

// The three-antenna capture-effect array at 330 MHz for a 3 degree path, the middle antenna 400 ft off
// the centreline and 1000 ft back from the threshold, the theodolite placed for a 5 ft eyepiece.
ModelVariables CaptureEffectSite(const fs::path& folder) {
    // InFile is an absolute path in the folder while File3D is a bare name; the writer test copies
    // the ground file into the folder and makes it the current folder before writing.
    ModelVariables m;
    m.InFile = (folder / "cegs_site.inp").string();
    m.File3D = "cegs_site.3D";
    m.FieldModel = 1;
    m.PermittivityRe = 15.0F;
    m.Conductivity = 0.01F;
    m.ThX = 364.57F;
    m.ThY = 911.42F;
    m.ThZ = 5.0F;
    m.PathAngle = 3.0F;
    m.PathWidth = 0.67F;
    m.NumAnts = 3;
    m.ArrayFreq = 330.0F;
    m.ArrayModDepth = 0.4F;
    m.ArrayARatio = 0.3F;
    m.ArrayCLRModDepth = 0.9F;
    m.Ant(1) = {400.761F, 1000, 14.244F, 0, 0, 0, 0, 0, 0.5F, 180, 1, 0, 0.484F, 0, 0, 0};
    m.Ant(2) = {400.0F, 1000, 28.487F, 0, 0, 0, 0, 0, 1, 0, 0.5F, 180, 0, 0, 0, 0};
    m.Ant(3) = {398.732F, 1000, 42.731F, 0, 0, 0, 0, 0, 0.5F, 180, 0, 0, 0.484F, 0, 0, 0};
    m.RefAntX = 400.0F;
    m.RefAntY = 1000.0F;
    m.FlightType = 3;
    m.FltPoint1 = {0, 30380, 3};
    m.FltPoint2 = {0, 0, 0};
    m.FltNumPoints = 200;
    m.PlotOn = 2;
    m.XAxisVar = 1;
    m.YAxisVar = 2;
    return m;
}

// Removes whatever an earlier run left. It returns the canonical absolute path so that later paths
// stay right after InFolder changes the current folder.
fs::path Scratch(const char* name) {
    const fs::path dir = fs::path(TEST_OUTPUT_DIR) / "shell_example" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return fs::canonical(dir);
}

class InFolder {
public:
    // Changes the current folder for the object's lifetime and restores it in the destructor, also
    // when an ASSERT leaves the test early.
    explicit InFolder(const fs::path& dir) : home_(fs::current_path()) { fs::current_path(dir); }
    ~InFolder() { fs::current_path(home_); }

private:
    fs::path home_;
};

} // namespace

TEST(ShellExample, ParameterFileIsWhatTheProgramWritesForTheModel) {
    const fs::path dir = Scratch("writer");
    fs::copy_file(fs::path(PELLON_EXAMPLES_DIR) / "cegs_site.3D", dir / "cegs_site.3D");
    InFolder in(dir);
    ModelVariables m = CaptureEffectSite(dir);
    const ProfileGrid grid({{"-1000.000", "0.000"},
                            {"0.000", "0.000"},
                            {"1500.000", "-3.000"},
                            {"3000.000", "-8.000"},
                            {"5000.000", "-10.000"},
                            {"8000.000", "-6.000"},
                            {"12000.000", "0.000"},
                            {"20000.000", "5.000"}});
    // The written file is compared byte for byte with the shipped one, so any change in number
    // formatting, field order or line endings fails here.
    ASSERT_EQ(WriteParamFile(m, ParamFileView{grid, false, false}, ParamFileUi{}), WriteStatus::Written);
    EXPECT_EQ(plat::testing::FileBytes(dir / "cegs_site.inp"),
              plat::testing::FileBytes(fs::path(PELLON_EXAMPLES_DIR) / "cegs_site.inp"));
}

TEST(ShellExample, SettingsFileNamesTheShippedModel) {
    const std::string ini = plat::testing::FileBytes(fs::path(PELLON_EXAMPLES_DIR) / "Pellic.ini");
    // Checks the whole shipped settings file, including its line endings and its third line of
    // four commas.
    EXPECT_EQ(ini, "cegs_site.inp,cegs_site.prn,cegs_site.3D\r\n0, 1\r\n,,,,\r\n");
    for (const char* file : {"cegs_site.inp", "cegs_site.3D"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(PELLON_EXAMPLES_DIR) / file)) << file;
}

// The shipped file names GTD; the same site is run by each of the three field models.
TEST(ShellExample, EngineRunsTheSiteToTheEnd) {
    // RTLD_NOW resolves every symbol of the library at load time, so an unresolved one fails at
    // this assert rather than during the run.
    void* lib = dlopen(KELVD_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using Start = int (*)(const char*, const char*, const char*);
    using Poll = int (*)();
    const auto start = reinterpret_cast<Start>(dlsym(lib, "Kelv_start"));
    const auto progress = reinterpret_cast<Poll>(dlsym(lib, "Kelv_getProgress"));
    const auto lastError = reinterpret_cast<Poll>(dlsym(lib, "Kelv_getLastError"));
    ASSERT_TRUE(start && progress && lastError);
    const std::string shipped = plat::testing::FileBytes(fs::path(PELLON_EXAMPLES_DIR) / "cegs_site.inp");
    // Locates the card in the shipped text. Offset 4 from its start is the '1' after "\t\t8\t",
    // which each pass below replaces with the model digit; the assert keeps find from returning
    // npos there.
    const std::string card1 = "\t\t8\t1\t0\t(";
    ASSERT_NE(shipped.find(card1), std::string::npos);
    for (const char model : {'0', '1', '2'}) {
        SCOPED_TRACE(model);
        const fs::path dir = Scratch(model == '0'   ? "engine-flat"
                                     : model == '1' ? "engine-gtd"
                                                    : "engine-po");
        std::string text = shipped;
        // With model '2', for example, only this one character differs from the shipped file.
        text[text.find(card1) + 4] = model;
        std::ofstream(dir / "cegs_site.inp", std::ios::binary) << text;
        fs::copy_file(fs::path(PELLON_EXAMPLES_DIR) / "cegs_site.3D", dir / "cegs_site.3D");
        InFolder in(dir);
        // The names are relative, so they resolve against the folder InFolder has just made
        // current.
        ASSERT_EQ(start("cegs_site.inp", "cegs_site.prn", "cegs_site.3D"), 0);
        // p starts at 1 so the loop tests progress at least once. Polling ends when progress is 0
        // or less, when it reaches 100, or at the deadline; only 100 passes the check below, and
        // otherwise the engine's last error is printed.
        int p = 1;
        const auto deadline = backstop::Deadline();
        while ((p = progress()) > 0 && p < 100 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(p, 100) << "engine error " << lastError();
        std::ifstream plot(dir / "cegs_site.prn");
        int rows = 0;
        // Counts only lines holding something other than spaces, tabs or carriage returns, so a
        // trailing empty line does not count; 200 rows is the model's FltNumPoints.
        for (std::string line; std::getline(plot, line);)
            rows += line.find_first_not_of(" \t\r") != std::string::npos ? 1 : 0;
        EXPECT_EQ(rows, 200);
    }
    dlclose(lib);
}
