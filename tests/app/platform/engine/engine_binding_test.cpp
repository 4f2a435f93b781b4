/*
 * Tests binding to the engine library: DynamicEngine loads a named shared library and exposes its
 * Kelv_ functions, LoadEngine looks for the library in a given folder, and failures surface as
 * EngineLoadError naming the missing file or export. The last test installs a fake through
 * SetEngine, calls it through Engine(), then clears it with SetEngine(nullptr).
 */
#include "platform/engine/EngineBinding.h"
#include "platform/engine/testing/RunToEnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Removes and then recreates the folder, so each test starts empty and no file left by an earlier
// run (such as the broken library) can be found.
std::string EmptyFolder(const std::string& name) {
    const auto folder = std::filesystem::path(TEST_OUTPUT_DIR) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

// A freshly bound engine that has run nothing reports progress 100 and error code 0.
TEST(EngineBinding, RealLibraryBindsAndReportsIdleState) {
    plat::DynamicEngine engine(KELVD_LIBRARY);
    EXPECT_EQ(engine.Kelv_getProgress(), 100);
    EXPECT_EQ(engine.Kelv_getLastError(), 0);
}

TEST(EngineBinding, RealLibraryRunOnMissingFileFailsWithFileCode) {
    plat::DynamicEngine engine(KELVD_LIBRARY);
    const std::string folder = EmptyFolder("engine_binding_missing");
    const std::string none = folder + "/none";
    // The run returns 0, and the error code only has to fall between 2 and 6 inclusive.
    EXPECT_EQ(plat::testing::RunToEnd(engine, none + ".inp", none + ".prn", none + ".3D"), 0);
    EXPECT_GE(engine.Kelv_getLastError(), 2);
    EXPECT_LE(engine.Kelv_getLastError(), 6);
}

TEST(EngineBinding, FindsTheLibraryBesideTheExecutableFirst) {
    // The test executable lies in the build's bin folder, where libKelvd.so is built.
    const std::string exeFolder = plat::ExecutableFolder();
    // This precondition means the Path check below proves the library was found in the
    // executable's folder.
    ASSERT_EQ(std::filesystem::path(exeFolder) / plat::kEngineLibraryName,
              std::filesystem::path(KELVD_LIBRARY));
    auto engine = plat::LoadEngine(exeFolder);
    auto* dynamic = dynamic_cast<plat::DynamicEngine*>(engine.get());
    ASSERT_NE(dynamic, nullptr);
    EXPECT_EQ(dynamic->Path(), KELVD_LIBRARY);
    EXPECT_EQ(engine->Kelv_getProgress(), 100);
}

TEST(EngineBinding, MissingLibraryIsATypedErrorNamingIt) {
    // Not beside this "executable" and not on the loader path.
    const std::string folder = EmptyFolder("engine_binding_nolib");
    try {
        plat::LoadEngine(folder);
        FAIL() << "no error";
    } catch (const plat::EngineLoadError& e) {
        EXPECT_EQ(e.MissingName(), "libKelvd.so");
        EXPECT_NE(std::string(e.what()).find("libKelvd.so"), std::string::npos);
    }
}

TEST(EngineBinding, ABrokenLibraryBesideTheExecutableIsReported) {
    const std::string folder = EmptyFolder("engine_binding_broken");
    // A file with the library's name but text inside must throw rather than be skipped.
    std::ofstream(folder + "/libKelvd.so") << "not a library";
    EXPECT_THROW(plat::LoadEngine(folder), plat::EngineLoadError);
}

TEST(EngineBinding, MissingExportIsATypedErrorNamingIt) {
    try {
        // The constructor checks the exports and throws naming the one that is absent.
        plat::DynamicEngine engine(FAKE_PARTIAL_LIBRARY);
        FAIL() << "no error";
    } catch (const plat::EngineLoadError& e) {
        EXPECT_EQ(e.MissingName(), "Kelv_getLastError");
        EXPECT_NE(std::string(e.what()).find("Kelv_getLastError"), std::string::npos);
    }
}

// The fake's fixed values 42 and 7 differ from the real library's idle 100 and 0, and it records
// the input path passed to Kelv_start.
class FakeEngine : public plat::IEngine {
public:
    int Kelv_start(const std::string& in, const std::string&, const std::string&) override {
        started = in;
        return 0;
    }
    int Kelv_stop() override { return 0; }
    int Kelv_getProgress() override { return 42; }
    int Kelv_getLastError() override { return 7; }
    std::string started;
};

TEST(EngineBinding, ATestCanInstallItsOwnEngine) {
    auto fake = std::make_unique<FakeEngine>();
    // Kept before ownership moves into SetEngine, and read only while the fake is installed.
    FakeEngine* raw = fake.get();
    plat::SetEngine(std::move(fake));
    EXPECT_EQ(plat::Engine().Kelv_start("a.inp", "a.prn", "a.3D"), 0);
    EXPECT_EQ(raw->started, "a.inp");
    EXPECT_EQ(plat::Engine().Kelv_getProgress(), 42);
    // Clearing the fake leaves later tests with the real library.
    plat::SetEngine(nullptr);
    // Bound again by name: the real library beside this executable.
    auto* bound = dynamic_cast<plat::DynamicEngine*>(&plat::Engine());
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->Path(), KELVD_LIBRARY);
}

} // namespace
