/*
 * Stands in for the main window so the shell command functions can run without one. Each call from
 * the shell either appends a text entry to log or stores its argument in a public field, and each
 * answer comes from a field the test set beforehand. Dialogs and save-changes questions take
 * scripted answers from the front of their deques, so their order must match the order the command
 * asks in. An empty queue records a gtest failure instead of answering silently. LoadParamFile,
 * ShowParameters and WriteParamFile read or change the ModelVariables given to the constructor,
 * and Logged and Position let tests check the order of the log.
 */
#pragma once
// A main window without a window: records what the shell logic asks of it, answers dialogs by script.

#include "platform/ui/testing/ScratchFolder.h"
#include "shell/mainwindow/logic/ShellCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

class FakeShellHost : public shell::ShellHost {
public:
    // Keeps a reference to the caller's model, not a copy, so the model must outlive the host, and
    // onLoad and ShowParameters act on that same object.
    explicit FakeShellHost(shell::ModelVariables& m) : m_(m) {}

    // Entries are whole strings such as "WriteParamFile <InFile>" or "open dialog"; tests match
    // them exactly, so changing a format here changes what every test looks for.
    std::vector<std::string> log;
    std::deque<std::optional<std::string>> dialogAnswers; // each dialog takes the next; none left fails
    std::vector<std::string> dialogFilters;
    std::vector<std::string> dialogNames;
    std::vector<std::string> messages;
    // Holds only the labels passed to ShowFileLabel; FileLabelText answers "none" for any other,
    // so an empty map means no label was shown.
    std::map<shell::FileLabel, std::string> labels;
    std::string caption;
    std::string fltNumPoints;
    // changed and unsaved are set separately by tests but cleared together, and only by
    // MarkModelUnedited.
    bool changed = false;
    bool unsaved = false;
    bool use3D = false;
    bool useSI = true;
    shell::FieldModelChecks menus{true, true, true};
    int modelButton = -1;
    std::optional<bool> ground3DControls;
    // When false, WriteParamFile reports Failed with the current InFile and "Permission denied",
    // which is the text the tests then expect in the shown error message.
    bool writeSucceeds = true;
    std::deque<shell::SaveChangesAnswer> saveChangesAnswers; // each question takes the next; none left fails
    bool loadSucceeds = true;
    // Runs before loadSucceeds is returned, so a load scripted to fail can still have changed the
    // model; tests of failed loads leave it unset.
    std::function<void(shell::ModelVariables&, const std::string&)> onLoad; // what reading the file sets

    std::optional<std::string> ShowOpenDialog(const std::string& filter, const std::string& name) override {
        return Dialog("open", filter, name);
    }
    std::optional<std::string> ShowSaveDialog(const std::string& filter, const std::string& name) override {
        return Dialog("save", filter, name);
    }
    void ShowMessage(const std::string& text, const std::string& title, shell::MessageIcon icon) override {
        // Stored as "title|text|critical", or "title|text|exclamation" for any icon other than
        // Critical.
        messages.push_back(title + "|" + text +
                           (icon == shell::MessageIcon::Critical ? "|critical" : "|exclamation"));
    }
    shell::SaveChangesAnswer AskSaveChanges(const std::string& text) override {
        log.push_back("ask " + text);
        if (saveChangesAnswers.empty()) {
            ADD_FAILURE() << "unexpected question " << text;
            // Answering Cancel on an empty queue makes the command stop after the failure is
            // recorded, so nothing further is written.
            return shell::SaveChangesAnswer::Cancel;
        }
        const shell::SaveChangesAnswer answer = saveChangesAnswers.front();
        saveChangesAnswers.pop_front();
        return answer;
    }
    void PresetDefaults() override { log.push_back("PresetDefaults"); }
    void InitGroundGrid(int rows) override { log.push_back("InitGroundGrid " + std::to_string(rows)); }
    void SelectAntOrient(int i) override { log.push_back("cmbAntOrient " + std::to_string(i)); }
    void SelectFlight(int i) override { log.push_back("cmbFlight " + std::to_string(i)); }
    void SelectPreset(int i) override { log.push_back("cmbPresets " + std::to_string(i)); }
    void SetFltNumPointsText(const std::string& t) override {
        fltNumPoints = t;
        log.push_back("txtFltNumPoints " + t);
    }
    bool LoadParamFile(const std::string& path) override {
        log.push_back("LoadParamFile " + path);
        if (onLoad)
            onLoad(m_, path);
        return loadSucceeds;
    }
    void ShowParameters() override {
        log.push_back("ShowParameters");
        // Matches the menu checks to FieldModel 0, 1 or 2 (for example 1 gives {false, true,
        // false}); for any larger value the menus keep whatever they held before.
        if (m_.FieldModel <= 2)
            menus = {m_.FieldModel == 0, m_.FieldModel == 1, m_.FieldModel == 2};
    }
    void CollectParameters() override { log.push_back("CollectParameters"); }
    shell::ParamWriteResult WriteParamFile() override {
        // Logs InFile as it is at the moment of writing, so tests see which name the command set
        // before it wrote.
        log.push_back("WriteParamFile " + m_.InFile);
        if (writeSucceeds)
            return {};
        return {shell::WriteStatus::Failed, m_.InFile, "Permission denied"};
    }
    void SetCaption(const std::string& c) override { caption = c; }
    void ShowFileLabel(shell::FileLabel l, const std::string& t) override { labels[l] = t; }
    std::string FileLabelText(shell::FileLabel l) const override {
        const auto it = labels.find(l);
        return it == labels.end() ? "none" : it->second;
    }
    bool ChangedMarkerVisible() const override { return changed; }
    bool UnsavedEdits() const override { return unsaved; }
    void MarkModelUnedited() override {
        changed = false;
        unsaved = false;
    }
    bool Use3DChecked() const override { return use3D; }
    void SetUse3DChecked(bool c) override { use3D = c; }
    void SetUseSIChecked(bool c) override {
        useSI = c;
        log.push_back(std::string("mnuUseSI ") + (c ? "checked" : "unchecked"));
    }
    shell::FieldModelChecks FieldModelMenus() const override { return menus; }
    void SetFieldModelMenus(const shell::FieldModelChecks& c) override { menus = c; }
    void SetFieldModelButton(shell::ToolbarButton b) override { modelButton = shell::Index(b); }
    void SetGroundModeControls(bool use3DMode) override { ground3DControls = use3DMode; }

    bool Logged(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
    // Returns log.size() for an absent entry, so an absent entry sorts after every logged one; an
    // order check therefore also needs the first entry to be present.
    std::ptrdiff_t Position(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) - log.begin();
    }

private:
    // Logs the dialog and records filter and offered name before looking at the queue, so tests
    // can check them even for an unscripted dialog. A nullopt in the queue stands for a cancelled
    // dialog.
    std::optional<std::string> Dialog(const char* kind, const std::string& filter, const std::string& name) {
        log.push_back(std::string(kind) + " dialog");
        dialogFilters.push_back(filter);
        dialogNames.push_back(name);
        if (dialogAnswers.empty()) {
            ADD_FAILURE() << "unexpected " << kind << " dialog";
            return std::nullopt;
        }
        std::optional<std::string> answer = dialogAnswers.front();
        dialogAnswers.pop_front();
        return answer;
    }
    shell::ModelVariables& m_;
};

// Runs each test in a folder of its own under the test output folder and goes back afterwards.
class InScratchFolder : public plat::testing::ScratchFolderTest {
protected:
    // Each test's folder lies under TEST_OUTPUT_DIR/shell_logic.
    InScratchFolder() : ScratchFolderTest(std::filesystem::path(TEST_OUTPUT_DIR) / "shell_logic") {}
};
