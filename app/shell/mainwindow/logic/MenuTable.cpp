/*
 * Holds the main window's menu bar and toolbar as constant tables and hands them out as read-only
 * spans. The 31 menu entries run in bar order, and each level-1 item follows the level-0 menu it
 * belongs to. FindMenuEntry looks an entry up by its control name. The toolbar entries come from
 * two helpers: one takes a button's index from ToolbarButton and its picture from ToolbarImage,
 * and the other fills the separator slots 4 and 9.
 */
#include "shell/mainwindow/logic/MenuTable.h"

#include <algorithm>
#include <array>

namespace shell {

namespace {

// The four run and plot items take F4 to F7, so that the menu agrees with the toolbar's tooltips and
// the window's own keys (F5 run, F6 run and plot, F7 plot).
constexpr std::array<MenuEntry, 31> kMenus{{
    {"mnuFile", "&File", 0, "", true},
    {"mnuNew", "&New Param File", 1, "", true},
    {"mnuLoad", "&Load Param File", 1, "", true},
    {"mnuSave", "&Save Param File", 1, "", true},
    {"mnuline2", "-", 1, "", true},
    {"mnuUse3D", "Use 3D File", 1, "", true},
    {"mnu3DFilename", "Change &3D Filename", 1, "", true},
    {"mnuEdit3D", "Edit 3&D File", 1, "", true},
    {"Line", "-", 1, "", true},
    {"mnuOutFile", "Load Output File", 1, "", true},
    {"mnuPrev", "-", 1, "", true},
    {"mnuFileExit", "Exit", 1, "", true},
    {"mnuParams", "&Other Parameters", 0, "", true},
    {"mnuRay", "Use Ray Optics", 1, "", true},
    {"mnuGTD", "Use GTD", 1, "", true},
    {"mnuPO", "Use Phys. Opt.", 1, "", true},
    {"mnuLine5", "-", 1, "", true},
    {"mnuElemParm", "Element Params", 1, "", true},
    {"mnuOutput", "O&utput Params", 1, "", true},
    {"mnuPlotParms", "Plot Params", 1, "F4", true},
    {"mnuLine6", "-", 1, "", false},
    {"mnuUseSI", "Use SI Units", 1, "", false},
    {"mnurunplot", "Run/Plot", 0, "", true},
    {"mnuRunSim", "Run Simulation", 1, "F5", true},
    {"mnuRunAndPlot", "Run and Plot", 1, "F6", true},
    {"mnuPlot", "Plot", 1, "F7", true},
    {"mnuLine7", "-", 1, "", true},
    {"mnuGenAll", "Generate Multiple Outputs", 1, "", true},
    {"nmuHelp", "&Help", 0, "", true},
    {"mnuCoorHelp", "Coordinate Help", 1, "", true},
    {"frmAbout", "About", 1, "", true},
}};

// The button index and the image number come from two enums because they are numbered apart. For
// example, Open is button 3 but image 4, and GroundMode is button 5 showing image 5 (Ground2D) at
// start.
constexpr ToolbarEntry Button(ToolbarButton button, std::string_view tooltip, ToolbarImage image) {
    return {Index(button), tooltip, static_cast<int>(image), false};
}

// A separator carries only its position; it has an empty tooltip and image 0.
constexpr ToolbarEntry Separator(int index) {
    return {index, "", 0, true};
}

// The entries run in index order from 1 to 12, so the entry at position i has index i+1.
constexpr std::array<ToolbarEntry, kToolbarButtonCount> kButtons{{
    Button(ToolbarButton::New, "New Parameter File", ToolbarImage::New),
    Button(ToolbarButton::Save, "Save Parameter File", ToolbarImage::Save),
    Button(ToolbarButton::Open, "Open Parameter File", ToolbarImage::Open),
    Separator(4),
    Button(ToolbarButton::GroundMode, "Click to Use 3D or 2D File", ToolbarImage::Ground2D),
    Button(ToolbarButton::Run, "Run Simulation, F5", ToolbarImage::Run),
    Button(ToolbarButton::RunAndPlot, "Run Simulation and Plot, F6", ToolbarImage::RunAndPlot),
    Button(ToolbarButton::Plot, "Plot, F7", ToolbarImage::Plot),
    Separator(9),
    Button(ToolbarButton::RayOptics, "Use Ray Optics", ToolbarImage::RayOptics),
    Button(ToolbarButton::Gtd, "Use GTD", ToolbarImage::Gtd),
    Button(ToolbarButton::PhysicalOptics, "Use Physical Optics", ToolbarImage::PhysicalOptics),
}};

} // namespace

std::span<const MenuEntry> MainMenuTable() {
    return kMenus;
}

// The search is linear and compares names exactly, returning the first match. For example,
// "mnuRunSim" yields the F5 entry, and an unknown name yields nullptr.
const MenuEntry* FindMenuEntry(std::string_view name) {
    const auto it =
        std::find_if(kMenus.begin(), kMenus.end(), [&](const MenuEntry& e) { return e.name == name; });
    // The pointer refers into the static table, so it stays valid for the whole program.
    return it == kMenus.end() ? nullptr : &*it;
}

std::span<const ToolbarEntry> ToolbarTable() {
    return kButtons;
}

} // namespace shell
