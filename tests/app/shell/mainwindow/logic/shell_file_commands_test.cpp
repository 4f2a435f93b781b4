/*
 * Runs the shell's file commands (New, Load, Image1, Save as, the ground and output file choices
 * and Exit) against FakeShellHost, each test in a fresh scratch folder. Most tests loop over a
 * table of cases and build a new model and host on each pass, so no scripted answer or log entry
 * carries over. After each command, a test checks the model fields, the shown labels and messages,
 * the order of the host's log, and whether Pellic.ini was written and what it holds. Files a
 * command must find are made with Put, and Exists and Read look in the scratch folder.
 */
#include "FakeShellHost.h"

#include <sys/stat.h>

using namespace shell;

namespace fs = std::filesystem;

using ShellFileCommands = InScratchFolder;

namespace {

// A model already named in the folder, with SavedInFile equal to InFile and RunStatus 0. Several
// tests compare against it to prove that a command left it unchanged.
ModelVariables Named(const std::string& folder) {
    ModelVariables m;
    m.InFile = folder + "/old.inp";
    m.OutFile = folder + "/old.prn";
    m.File3D = folder + "/old.3D";
    m.SavedInFile = m.InFile;
    m.RunStatus = 0;
    return m;
}

} // namespace

TEST_F(ShellFileCommands, CancelledDialogChangesNothing) {
    // All five commands take (ShellHost&, ModelVariables&), so a single loop can give each of them
    // the same cancelled dialog.
    const std::pair<const char*, std::function<void(ShellHost&, ModelVariables&)>> commands[] = {
        {"Load", LoadModel},
        {"Image1", LoadFromImage},
        {"Save as", SaveModelAs},
        {"Change 3D Filename", ChooseGroundFile3D},
        {"Load Output File", LoadOutputFile},
    };
    Put("old.inp", "model");
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        ModelVariables m = Named(dir_.string());
        const ModelVariables before = m;
        FakeShellHost host(m);
        // One nullopt answers the first dialog as cancelled. A second dialog would find the queue
        // empty and fail the test, so each command may ask only once.
        host.dialogAnswers = {std::nullopt};
        command(host, m);
        EXPECT_EQ(m, before);
        EXPECT_TRUE(host.dialogAnswers.empty());
        EXPECT_TRUE(host.labels.empty());
        EXPECT_TRUE(host.messages.empty());
        EXPECT_FALSE(host.Logged("LoadParamFile " + m.InFile));
        EXPECT_FALSE(host.Logged("CollectParameters"));
        // Pellic.ini is never removed between passes, so this also proves that no earlier command
        // wrote it.
        EXPECT_FALSE(Exists("Pellic.ini"));
    }
}

TEST_F(ShellFileCommands, LoadDerivesThePlotFileAndKeepsTheGroundFileTheReaderChose) {
    // base is the chosen path without ".inp"; the plot name is always base + ".prn".
    const std::string site = Put("runs/site.inp", "model");
    const std::string base = (dir_ / "runs/site").string();
    struct Case {
        const char* groundLine; // what the file's own ground-file line gave
        std::string file3D;
    };
    // The second case leaves the ground name empty after reading, and the command then derives
    // base + ".3D". The first case keeps the reader's name unchanged.
    const Case cases[] = {
        {"/ground/named.3D", "/ground/named.3D"},
        {"", base + ".3D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groundLine);
        ModelVariables m;
        // A finished run status, to show that loading resets it to 0.
        m.RunStatus = 100;
        FakeShellHost host(m);
        host.use3D = true;
        host.onLoad = [&](ModelVariables& model, const std::string&) {
            model.File3D = c.groundLine;
            model.FieldModel = 2;
        };
        host.dialogAnswers = {site};
        LoadModel(host, m);
        EXPECT_EQ(host.dialogFilters.at(0), kParamOpenFilter);
        EXPECT_EQ(m.RunStatus, 0);
        EXPECT_EQ(m.InFile, site);
        EXPECT_EQ(m.SavedInFile, site);
        EXPECT_EQ(m.OutFile, base + ".prn");
        EXPECT_EQ(m.File3D, c.file3D);
        EXPECT_TRUE(host.Logged("LoadParamFile " + site));
        EXPECT_LT(host.Position("LoadParamFile " + site), host.Position("ShowParameters"));
        EXPECT_EQ(host.labels[FileLabel::InFile], site);
        EXPECT_EQ(host.labels[FileLabel::OutFile], m.OutFile);
        EXPECT_EQ(host.labels[FileLabel::File3D], m.File3D);
        // The expected second line "1, 2" follows this host's use3D = true and the FieldModel 2
        // that onLoad set.
        EXPECT_EQ(Read("Pellic.ini"), site + "," + base + ".prn," + c.file3D + "\r\n1, 2\r\n");
    }
}

// Nothing lies at the chosen name, so the command takes the name only. The old plot name stays,
// nothing is shown, and no settings file is written.
TEST_F(ShellFileCommands, LoadOfANameThatIsNoFileOnlyTakesTheName) {
    ModelVariables m = Named(dir_.string());
    FakeShellHost host(m);
    host.dialogAnswers = {(dir_ / "missing.inp").string()};
    LoadModel(host, m);
    EXPECT_EQ(m.InFile, (dir_ / "missing.inp").string());
    EXPECT_EQ(m.OutFile, dir_.string() + "/old.prn");
    EXPECT_FALSE(host.Logged("ShowParameters"));
    EXPECT_FALSE(Exists("Pellic.ini"));
}

// Image1 takes the new InFile only and keeps the old plot name, ground name and SavedInFile. It
// writes settings and the plot label only when a plot name exists, so both cases are run.
TEST_F(ShellFileCommands, Image1LoadsWithoutDerivingNames) {
    const std::string site = Put("site.inp", "model");
    for (const bool withPlotFile : {true, false}) {
        SCOPED_TRACE(withPlotFile);
        // Removed before each pass because the check below depends on whether this pass wrote the
        // file.
        fs::remove(dir_ / "Pellic.ini");
        ModelVariables m = Named(dir_.string());
        if (!withPlotFile)
            m.OutFile.clear();
        const std::string outFile = m.OutFile;
        FakeShellHost host(m);
        host.dialogAnswers = {site};
        LoadFromImage(host, m);
        EXPECT_EQ(m.InFile, site);
        EXPECT_EQ(m.OutFile, outFile);
        EXPECT_EQ(m.File3D, dir_.string() + "/old.3D");
        EXPECT_EQ(m.SavedInFile, dir_.string() + "/old.inp");
        EXPECT_TRUE(host.Logged("ShowParameters"));
        EXPECT_EQ(Exists("Pellic.ini"), withPlotFile);
        EXPECT_EQ(host.labels.count(FileLabel::OutFile), withPlotFile ? 1U : 0U);
    }
}

TEST_F(ShellFileCommands, SaveAsCollectsWritesAndDerivesThePlotFile) {
    ModelVariables m = Named(dir_.string());
    FakeShellHost host(m);
    // The two dots show that only the last extension is replaced: new.site.inp gives new.site.prn.
    const std::string chosen = (dir_ / "new.site.inp").string();
    host.dialogAnswers = {chosen};
    SaveModelAs(host, m);
    EXPECT_EQ(host.dialogFilters.at(0), kParamSaveFilter);
    // The save dialog offers the current parameter file name.
    EXPECT_EQ(host.dialogNames.at(0), dir_.string() + "/old.inp");
    EXPECT_EQ(m.InFile, chosen);
    EXPECT_LT(host.Position("CollectParameters"), host.Position("WriteParamFile " + chosen));
    EXPECT_EQ(m.OutFile, (dir_ / "new.site.prn").string());
    EXPECT_EQ(host.labels[FileLabel::InFile], chosen);
    EXPECT_EQ(host.labels[FileLabel::OutFile], m.OutFile);
}

TEST_F(ShellFileCommands, GroundFileChoiceChecksTheFile) {
    const std::string ground = Put("hills.3D", "1 1\n0 0 0\n");
    struct Case {
        std::string answer;
        std::string file3D;
        std::string message;
    };
    // Each refused answer falls back to this name, derived from InFile, and not to the earlier
    // ground name.
    const std::string derived = dir_.string() + "/old.3D";
    // Something under the name that is no file is named with what it is.
    const std::string fifo = (dir_ / "pipe.3D").string();
    // mkfifo makes a named pipe, so this case covers something under the name that exists but is
    // not a regular file; the assert keeps the case from passing when no pipe exists.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string folder = (dir_ / "folder.3D").string();
    fs::create_directory(folder);
    const Case cases[] = {
        {ground, ground, ""},
        {(dir_ / "none.3D").string(), derived, "File Error|File Error: File Not Found|critical"},
        {"", derived, "File Error|File Error: Bad File Name|critical"},
        {fifo, derived,
         "File Error|File Error: " + fifo +
             " is a FIFO, not a regular file: a 3D ground file must be one.|critical"},
        {folder, derived,
         "File Error|File Error: " + folder +
             " is a folder, not a regular file: a 3D ground file must be one.|critical"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ModelVariables m = Named(dir_.string());
        // Set apart from the derived name so that the failing cases show the fallback is derived
        // and not the previous choice.
        m.File3D = "/elsewhere/previous.3D";
        FakeShellHost host(m);
        host.dialogAnswers = {c.answer};
        ChooseGroundFile3D(host, m);
        EXPECT_EQ(host.dialogFilters.at(0), kGroundFileFilter);
        EXPECT_EQ(m.File3D, c.file3D);
        // map operator[] yields an empty string for an absent key, so this passes only if the
        // command showed the label.
        EXPECT_EQ(host.labels[FileLabel::File3D], c.file3D);
        if (!c.message.empty()) {
            EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(host.messages.empty());
        }
    }
}

TEST_F(ShellFileCommands, LoadOutputFileOffersWildcardOnlyAsStartingName) {
    struct Case {
        const char* inFile;
        const char* outFile;
        std::optional<std::string> answer;
        const char* offered;
        const char* outAfter;
        bool settingsWritten;
    };
    // The offered name is OutFile trimmed of spaces, or "*.*" when OutFile is empty. Answering
    // "*.*" changes nothing. Settings are written only when the model has an InFile.
    const Case cases[] = {
        {"m.inp", "", std::string("run.prn"), "*.*", "run.prn", true},
        {"m.inp", "  old.prn ", std::string("run.prn"), "old.prn", "run.prn", true},
        {"", "old.prn", std::string("run.prn"), "old.prn", "run.prn", false},
        {"m.inp", "", std::string("*.*"), "*.*", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered);
        fs::remove(dir_ / "Pellic.ini");
        ModelVariables m;
        m.InFile = c.inFile;
        m.OutFile = c.outFile;
        m.RunStatus = 100;
        FakeShellHost host(m);
        host.dialogAnswers = {c.answer};
        LoadOutputFile(host, m);
        EXPECT_EQ(host.dialogFilters.at(0), kOutputFileFilter);
        EXPECT_EQ(host.dialogNames.at(0), c.offered);
        // An empty outAfter means OutFile must keep its starting value.
        EXPECT_EQ(m.OutFile, std::string(c.outAfter).empty() ? std::string(c.outFile) : c.outAfter);
        EXPECT_EQ(Exists("Pellic.ini"), c.settingsWritten);
        if (c.settingsWritten) {
            // The first line holds InFile, the chosen plot file and an empty ground name; the
            // second line, ", 0", comes from this model's defaults.
            EXPECT_EQ(Read("Pellic.ini"), "m.inp,run.prn,\r\n, 0\r\n");
        }
    }
}

TEST_F(ShellFileCommands, NewResetsThePanelsAndNamesTempFilesInTheModelsFolder) {
    struct Case {
        std::string inFile;
        std::string folder; // empty: the names stay
    };
    // A relative InFile puts the temp names in the scratch folder, and an empty InFile leaves
    // every name and label as it was.
    const Case cases[] = {
        {"/data/runs/site.inp", "/data/runs/"},
        {"site.inp", dir_.string() + "/"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inFile);
        ModelVariables m;
        m.InFile = c.inFile;
        m.OutFile = "keep.prn";
        m.File3D = "keep.3D";
        m.PlotSettings.PlotXUnit = 2;
        FakeShellHost host(m);
        NewModel(host, m);
        // The log must match exactly, so this also proves that no question or dialog came first,
        // since the host's changed flag is false.
        const std::vector<std::string> expected = {"PresetDefaults", "InitGroundGrid 30",
                                                   "cmbAntOrient 0", "cmbFlight 0",
                                                   "cmbPresets 3",   "txtFltNumPoints 200"};
        EXPECT_EQ(host.log, expected);
        // New also resets the plot settings, here from 2 back to 0.
        EXPECT_EQ(m.PlotSettings.PlotXUnit, 0);
        if (c.folder.empty()) {
            EXPECT_EQ(m.OutFile, "keep.prn");
            EXPECT_TRUE(host.labels.empty());
        } else {
            EXPECT_EQ(m.InFile, c.folder + "temp.inp");
            EXPECT_EQ(m.OutFile, c.folder + "temp.prn");
            EXPECT_EQ(m.File3D, c.folder + "temp.3D");
            EXPECT_EQ(host.labels[FileLabel::File3D], m.File3D);
        }
    }
}

TEST_F(ShellFileCommands, ExitSavesAnEditedModelBeforeTheSettings) {
    struct Case {
        const char* name;
        bool changed;
        std::string inFile;
        std::deque<std::optional<std::string>> dialog;
        bool writeSucceeds;
        bool ends;
        const char* writtenTo; // nullptr: no parameter file written
    };
    const std::string named = dir_.string() + "/site.inp";
    // writtenTo is relative to dir_. The program ends only when a needed save succeeded, so a
    // cancelled name dialog or a failed write keeps it open without settings.
    const Case cases[] = {
        {"edited, named", true, named, {}, true, true, "site.inp"},
        {"not edited", false, named, {}, true, true, nullptr},
        {"edited, unnamed, name given",
         true,
         "",
         {std::string(dir_.string() + "/given.inp")},
         true,
         true,
         "given.inp"},
        {"edited, unnamed, dialog cancelled", true, "", {std::nullopt}, true, false, nullptr},
        {"edited, not written", true, named, {}, false, false, "site.inp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ / "Pellic.ini");
        ModelVariables m;
        m.InFile = c.inFile;
        m.FieldModel = 1;
        FakeShellHost host(m);
        host.changed = c.changed;
        host.writeSucceeds = c.writeSucceeds;
        host.dialogAnswers = c.dialog;
        ShellState state;
        // Blank middle entries must keep their places: the third line of the settings file below
        // becomes "a,,,,e".
        state.RecentFiles = {"a", "", "", "", "e"};
        EXPECT_EQ(ExitProgram(host, m, state), c.ends);
        EXPECT_TRUE(host.dialogAnswers.empty());
        if (c.writtenTo) {
            EXPECT_LT(host.Position("CollectParameters"),
                      host.Position("WriteParamFile " + (dir_ / c.writtenTo).string()));
        } else {
            EXPECT_EQ(std::count_if(host.log.begin(), host.log.end(),
                                    [](const std::string& e) { return e.rfind("WriteParamFile", 0) == 0; }),
                      0);
        }
        EXPECT_EQ(Exists("Pellic.ini"), c.ends);
        if (c.ends) {
            // With no plot or ground name, InFile is followed by two empty fields, and "0, 1"
            // matches FieldModel 1 with use3D left false.
            EXPECT_EQ(Read("Pellic.ini"), m.InFile + ",,\r\n0, 1\r\na,,,,e\r\n");
        }
    }
}

TEST_F(ShellFileCommands, AFileThatCannotBeReadStopsTheCommand) {
    // The file exists but the host is scripted to fail reading it, so each command gets as far as
    // LoadParamFile.
    const std::string site = Put("site.inp", "not a parameter file");
    const std::pair<const char*, std::function<void(ShellHost&, ModelVariables&)>> commands[] = {
        {"Load", LoadModel},
        {"Image1", LoadFromImage},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        ModelVariables m = Named(dir_.string());
        const ModelVariables before = m;
        FakeShellHost host(m);
        host.loadSucceeds = false;
        host.dialogAnswers = {site};
        command(host, m);
        EXPECT_TRUE(host.Logged("LoadParamFile " + site));
        EXPECT_EQ(m, before); // the old name too: a later save must not go to the unreadable file
        EXPECT_EQ(m.InFile, dir_.string() + "/old.inp");
        EXPECT_EQ(m.OutFile, dir_.string() + "/old.prn");
        EXPECT_EQ(m.File3D, dir_.string() + "/old.3D");
        EXPECT_EQ(m.SavedInFile, dir_.string() + "/old.inp");
        EXPECT_FALSE(host.Logged("ShowParameters"));
        EXPECT_TRUE(host.labels.empty());
        EXPECT_FALSE(Exists("Pellic.ini"));
    }
}

TEST_F(ShellFileCommands, NewAndLoadOfferToSaveAnEditedModelFirst) {
    using A = SaveChangesAnswer;
    const std::string named = dir_.string() + "/site.inp";
    const std::string given = dir_.string() + "/given.inp";
    struct Case {
        const char* name;
        A answer;
        std::string inFile;
        std::deque<std::optional<std::string>> nameDialog; // the save dialog of an unnamed model
        bool writeSucceeds;
        std::string writtenTo; // empty: nothing written
        bool goesOn;
    };
    const Case cases[] = {
        {"No", A::No, named, {}, true, "", true},
        {"Cancel", A::Cancel, named, {}, true, "", false},
        {"Yes, named", A::Yes, named, {}, true, named, true},
        {"Yes, unnamed, name given", A::Yes, "", {given}, true, given, true},
        {"Yes, unnamed, name dialog cancelled", A::Yes, "", {std::nullopt}, true, "", false},
        {"Yes, write failed", A::Yes, named, {}, false, named, false},
        {"Yes, unnamed, write failed", A::Yes, "", {given}, false, given, false},
    };
    const std::pair<const char*, std::function<void(ShellHost&, ModelVariables&)>> commands[] = {
        {"New", NewModel},
        {"Load", LoadModel},
        {"Image1", LoadFromImage},
    };
    for (const auto& [command, run] : commands) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(command) + ": " + c.name);
            ModelVariables m;
            m.InFile = c.inFile;
            m.OutFile = c.inFile.empty() ? "" : dir_.string() + "/site.prn";
            FakeShellHost host(m);
            // The labels a failed or cancelled save must leave as they were, with "none" for an
            // absent name.
            host.labels = {{FileLabel::InFile, c.inFile.empty() ? "none" : c.inFile},
                           {FileLabel::OutFile, m.OutFile.empty() ? "none" : m.OutFile},
                           {FileLabel::File3D, "none"}};
            const auto labelsBefore = host.labels;
            host.changed = true;
            host.unsaved = true;
            host.saveChangesAnswers = {c.answer};
            host.writeSucceeds = c.writeSucceeds;
            host.dialogAnswers = c.nameDialog;
            const bool opens = std::string(command) != "New";
            // A name that is no file lets an opening command go on and stop after taking the name,
            // so that the test needs no real parameter file.
            if (c.goesOn && opens)
                host.dialogAnswers.push_back((dir_ / "missing.inp").string()); // a name that is no file
            run(host, m);

            // The question always comes first, before any name dialog or write.
            EXPECT_EQ(host.log.at(0), "ask Save changes to the model?");
            EXPECT_TRUE(host.dialogAnswers.empty());
            if (c.writtenTo.empty()) {
                EXPECT_TRUE(std::none_of(host.log.begin(), host.log.end(), [](const std::string& e) {
                    return e.rfind("WriteParamFile", 0) == 0;
                }));
            } else {
                EXPECT_LT(host.Position("CollectParameters"), host.Position("WriteParamFile " + c.writtenTo));
            }
            // Going on shows as the open dialog for Load and Image1, and as the first reset step
            // for New.
            const bool wentOn = opens ? host.Logged("open dialog") : host.Logged("PresetDefaults");
            EXPECT_EQ(wentOn, c.goesOn);
            if (!c.goesOn) {
                // Nothing of the model on screen was lost, and no name points at an unwritten file.
                EXPECT_TRUE(host.changed);
                EXPECT_TRUE(host.unsaved);
                EXPECT_EQ(m.InFile, c.inFile);
                EXPECT_EQ(host.labels, labelsBefore);
            }
            if (!c.writeSucceeds) {
                // The error text is "File Error: " + the path that failed + " cannot be written."
                // + CRLF + the host's reason.
                EXPECT_EQ(host.messages,
                          std::vector<std::string>{"File Error|File Error: " + c.writtenTo +
                                                   " cannot be written.\r\nPermission denied|critical"});
            } else {
                EXPECT_TRUE(host.messages.empty());
            }
            if (std::string(command) == "New" && c.goesOn) {
                EXPECT_FALSE(host.changed); // the fresh model is not an edited one
                EXPECT_FALSE(host.unsaved);
            }
        }
    }
}

// A failed Save as keeps every model field and label of the last file written, instead of naming
// the file that could not be written.
TEST_F(ShellFileCommands, AFailedSaveKeepsTheNamesOfTheLastFileWritten) {
    ModelVariables m = Named(dir_.string());
    FakeShellHost host(m);
    host.labels = {
        {FileLabel::InFile, m.InFile}, {FileLabel::OutFile, m.OutFile}, {FileLabel::File3D, m.File3D}};
    const auto labelsBefore = host.labels;
    const ModelVariables before = m;
    host.writeSucceeds = false;
    const std::string chosen = "/no/such/folder/new.inp";
    host.dialogAnswers = {chosen};
    SaveModelAs(host, m);
    EXPECT_TRUE(host.Logged("WriteParamFile " + chosen));
    EXPECT_EQ(m, before);
    EXPECT_EQ(host.labels, labelsBefore);
    EXPECT_EQ(host.messages, std::vector<std::string>{"File Error|File Error: " + chosen +
                                                      " cannot be written.\r\nPermission denied|critical"});

    // Exit of an edited unnamed model whose save fails stays open with the model still unnamed and
    // writes no settings file.
    ModelVariables unnamed;
    FakeShellHost exitHost(unnamed);
    exitHost.changed = true;
    exitHost.writeSucceeds = false;
    exitHost.dialogAnswers = {chosen};
    EXPECT_FALSE(ExitProgram(exitHost, unnamed, ShellState{}));
    EXPECT_EQ(unnamed.InFile, "");
    // Because operator[] gives an empty string for an absent key, expecting "none" here requires
    // that the command itself showed "none" for InFile.
    EXPECT_EQ(exitHost.labels[FileLabel::InFile], "none");
    EXPECT_FALSE(Exists("Pellic.ini"));
}
