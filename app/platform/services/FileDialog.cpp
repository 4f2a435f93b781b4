/*
 * Runs the open, save, colour and font dialogs for CommonDialog through one replaceable service.
 * CommonDialog copies its fields into a request, works out the dialog's start folder, refuses a
 * path the dialog cannot take, then calls whatever service is installed. FileDialogService makes
 * the Qt-backed one on first use unless SetFileDialogService put another there, such as
 * ScriptedFileDialogs, which hands back queued answers in order and counts calls it had no answer
 * for. The installed service and the home-folder callback are process-wide statics shared by every
 * CommonDialog. Filters arrive as "Name|patterns|Name|patterns" and are rewritten into Qt's "Name
 * (patterns);;..." form.
 */
#include "platform/services/FileDialog.h"

#include <filesystem>

#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QStringList>

#include "platform/services/DialogPaths.h"
#include "platform/services/MessageBox.h"
#include "platform/services/ModalFocus.h"

namespace plat {

namespace {

// A function-local static is built on first use; SetFileDialogService replaces what it holds.
std::unique_ptr<IFileDialogService>& Installed() {
    static std::unique_ptr<IFileDialogService> service;
    return service;
}

// Stays empty until SetDialogHomeFolder; DialogStartFolder only calls it when it is set.
std::function<std::string()>& HomeFolder() {
    static std::function<std::string()> folder;
    return folder;
}

// The name a dialog starts with, in its start folder.
std::string StartPath(const FileDialogRequest& request) {
    // Only the last part of fileName is kept, since its folder is already in startFolder: fileName
    // "plots/a.dat" with startFolder "/home/u" gives "/home/u/a.dat".
    const std::string name = std::filesystem::path(request.fileName).filename().string();
    return name.empty() ? request.startFolder : (std::filesystem::path(request.startFolder) / name).string();
}

// Each byte becomes one character, read as Latin-1.
QString ToQ(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Empty parts are kept: "a||b" gives "a", "", "b", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// Only spaces are trimmed; a text of nothing but spaces gives "".
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

// Parts are taken in name and pattern pairs, and a last name with no patterns after it is dropped.
// For example "Text|*.txt; *.log|All|*.*" becomes "Text (*.txt *.log);;All (*)".
std::string ToQtFilter(const std::string& filter) {
    if (filter.empty()) {
        return "";
    }
    const std::vector<std::string> parts = Split(filter, '|');
    std::string result;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        for (const std::string& p : Split(parts[i + 1], ';')) {
            std::string pattern = Trimmed(p);
            if (pattern.empty()) {
                continue;
            }
            if (pattern == "*.*") {
                pattern = "*";
            }
            patterns += (patterns.empty() ? "" : " ") + pattern;
        }
        result += (result.empty() ? "" : ";;") + parts[i] + " (" + patterns + ")";
    }
    return result;
}

std::optional<std::string> QtFileDialogService::Show(const FileDialogRequest& request) {
    // SkipEmptyParts makes an empty filter give an empty list.
    const QStringList filters = ToQ(ToQtFilter(request.filter)).split(";;", Qt::SkipEmptyParts);
    // filterIndex counts from 1; an index outside the list leaves no filter preselected.
    QString selected = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                           ? filters[request.filterIndex - 1]
                           : QString();
    // Always a whole path: given a name alone, the dialog would open wherever the last dialog was left.
    // A path it cannot take CommonDialog has refused, and said why.
    const std::optional<QString> start = DialogPath(StartPath(request));
    if (!start)
        return std::nullopt;
    QFileDialog::Options options;
    // Qt asks before overwriting unless told not to, so the prompt is turned off whenever
    // cdlOFNOverwritePrompt is absent.
    if (!(request.flags & cdlOFNOverwritePrompt)) {
        options |= QFileDialog::DontConfirmOverwrite;
    }
    // The focus object stays alive for the whole modal call, and its window is the dialog's
    // parent.
    const ModalFocus focus;
    QWidget* parent = focus.Window();
    const QString title = ToQ(request.title);
    const QString chosen =
        request.kind == FileDialogKind::Open
            ? QFileDialog::getOpenFileName(parent, title, *start, filters.join(";;"), &selected, options)
            : QFileDialog::getSaveFileName(parent, title, *start, filters.join(";;"), &selected, options);
    // An empty answer is how Qt reports a cancel.
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    std::optional<std::string> path = ChosenPath(chosen);
    // The refusal shows the chosen name's bytes as encodeName gives them, then returns nothing, as
    // a cancel would.
    if (!path)
        MsgBox(DialogPathRefusedText(QFile::encodeName(chosen).toStdString()), vbExclamation,
               kDialogPathTitle);
    return path;
}

std::optional<std::uint32_t> QtFileDialogService::ShowColor(const ColorDialogRequest& request) {
    // The colour holds red in the low byte, then green, then blue: 0x0000FF is pure red. The
    // result is packed the same way.
    const QColor initial(static_cast<int>(request.colour & 0xFF),
                         static_cast<int>((request.colour >> 8) & 0xFF),
                         static_cast<int>((request.colour >> 16) & 0xFF));
    const ModalFocus focus;
    const QColor chosen = QColorDialog::getColor(initial, focus.Window());
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(chosen.red()) | (static_cast<std::uint32_t>(chosen.green()) << 8) |
           (static_cast<std::uint32_t>(chosen.blue()) << 16);
}

std::optional<FontChoice> QtFileDialogService::ShowFont(const FontDialogRequest& request) {
    QFont initial(ToQ(request.name));
    // A size of zero or less keeps the font's own default size.
    if (request.size > 0) {
        initial.setPointSizeF(request.size);
    }
    bool chosen = false;
    const ModalFocus focus;
    const QFont font = QFontDialog::getFont(&chosen, initial, focus.Window());
    if (!chosen) {
        return std::nullopt;
    }
    return FontChoice{font.family().toLatin1().toStdString(), font.pointSizeF()};
}

// Each Expect call queues an answer, and each Show call of the matching kind takes the oldest one.
void ScriptedFileDialogs::ExpectFile(std::string fileName) {
    fileAnswers_.emplace_back(std::move(fileName));
}
void ScriptedFileDialogs::ExpectCancel() {
    fileAnswers_.emplace_back(std::nullopt);
}
void ScriptedFileDialogs::ExpectColour(std::uint32_t colour) {
    colourAnswers_.emplace_back(colour);
}
void ScriptedFileDialogs::ExpectColourCancel() {
    colourAnswers_.emplace_back(std::nullopt);
}
void ScriptedFileDialogs::ExpectFont(FontChoice font) {
    fontAnswers_.emplace_back(std::move(font));
}
void ScriptedFileDialogs::ExpectFontCancel() {
    fontAnswers_.emplace_back(std::nullopt);
}

// The request is recorded before anything else, so a test can inspect it even when no answer was
// queued.
std::optional<std::string> ScriptedFileDialogs::Show(const FileDialogRequest& request) {
    requests_.push_back(request);
    // With no answer queued, the call is counted as unexpected, reported through OnUnexpected when
    // that is set, and treated as a cancel.
    if (fileAnswers_.empty()) {
        ++unexpected_;
        if (OnUnexpected) {
            OnUnexpected(std::string(request.kind == FileDialogKind::Open ? "open" : "save") +
                         " dialog, filter \"" + request.filter + "\", name \"" + request.fileName + "\"");
        }
        return std::nullopt;
    }
    std::optional<std::string> answer = fileAnswers_.front();
    fileAnswers_.erase(fileAnswers_.begin());
    return answer;
}

// Unlike file and font requests, colour requests are not recorded.
std::optional<std::uint32_t> ScriptedFileDialogs::ShowColor(const ColorDialogRequest&) {
    if (colourAnswers_.empty()) {
        ++unexpected_;
        if (OnUnexpected) {
            OnUnexpected("colour dialog");
        }
        return std::nullopt;
    }
    const std::optional<std::uint32_t> answer = colourAnswers_.front();
    colourAnswers_.erase(colourAnswers_.begin());
    return answer;
}

std::optional<FontChoice> ScriptedFileDialogs::ShowFont(const FontDialogRequest& request) {
    fontRequests_.push_back(request);
    if (fontAnswers_.empty()) {
        ++unexpected_;
        if (OnUnexpected) {
            OnUnexpected("font dialog, font \"" + request.name + "\"");
        }
        return std::nullopt;
    }
    std::optional<FontChoice> answer = fontAnswers_.front();
    fontAnswers_.erase(fontAnswers_.begin());
    return answer;
}

IFileDialogService& FileDialogService() {
    auto& service = Installed();
    if (!service) {
        service = std::make_unique<QtFileDialogService>();
    }
    return *service;
}

// Passing an empty pointer makes the next FileDialogService call build a fresh Qt-backed service.
void SetFileDialogService(std::unique_ptr<IFileDialogService> service) {
    Installed() = std::move(service);
}

void SetDialogHomeFolder(std::function<std::string()> folder) {
    HomeFolder() = std::move(folder);
}

// The folder is the first non-empty one of fileName's folder, initDir, the home callback and the
// current directory. It is then made absolute and normalised, so "plots/a.dat" run from "/w" gives
// "/w/plots".
std::string DialogStartFolder(const std::string& fileName, const std::string& initDir) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(fileName).parent_path();
    if (folder.empty())
        folder = initDir;
    if (folder.empty() && HomeFolder())
        folder = HomeFolder()();
    std::error_code ec;
    if (folder.empty())
        folder = fs::current_path(ec);
    // If making the path absolute fails, the normalised folder as given is used instead.
    const fs::path absolute = fs::absolute(folder, ec);
    fs::path normal = (ec ? folder : absolute).lexically_normal();
    // A trailing separator leaves no filename, so "/tmp/x/" is cut to "/tmp/x"; a root such as "/"
    // is kept.
    if (!normal.has_filename() && normal != normal.root_path())
        normal = normal.parent_path();
    return normal.string();
}

std::optional<std::string> CommonDialog::AskFile(FileDialogKind kind) const {
    // The braces leave startFolder empty, and it is filled on the next line.
    FileDialogRequest request{kind, Filter, FilterIndex, FileName, DialogTitle, InitDir, Flags, {}};
    request.startFolder = DialogStartFolder(FileName, InitDir);
    // What the dialog cannot be handed is said here, before any dialog, the on-screen one or a script.
    if (!DialogPath(StartPath(request))) {
        MsgBox(DialogPathRefusedText(StartPath(request)), vbExclamation, kDialogPathTitle);
        return std::nullopt;
    }
    return FileDialogService().Show(request);
}

// FileName changes only when a name is chosen; a cancel never throws here, whatever CancelError
// is.
bool CommonDialog::SaveNameChosen() {
    const std::optional<std::string> chosen = AskFile(FileDialogKind::Save);
    if (chosen) {
        FileName = *chosen;
    }
    return chosen.has_value();
}

void CommonDialog::ShowFile(FileDialogKind kind) {
    const std::optional<std::string> chosen = AskFile(kind);
    if (!chosen) {
        // With CancelError set, a cancel throws DialogCancelledError; either way FileName keeps
        // its old value.
        if (CancelError) {
            throw DialogCancelledError();
        }
        return;
    }
    FileName = *chosen;
}

void CommonDialog::ShowOpen() {
    ShowFile(FileDialogKind::Open);
}
void CommonDialog::ShowSave() {
    ShowFile(FileDialogKind::Save);
}

void CommonDialog::ShowColor() {
    const std::optional<std::uint32_t> chosen =
        FileDialogService().ShowColor(ColorDialogRequest{Color, Flags});
    if (!chosen) {
        if (CancelError) {
            throw DialogCancelledError();
        }
        return;
    }
    Color = *chosen;
}

void CommonDialog::ShowFont() {
    const std::optional<FontChoice> chosen =
        FileDialogService().ShowFont(FontDialogRequest{FontName, FontSize, Flags});
    if (!chosen) {
        if (CancelError) {
            throw DialogCancelledError();
        }
        return;
    }
    // The name and size are both set from the one choice.
    FontName = chosen->name;
    FontSize = chosen->size;
}

// Only the last part of FileName is returned: "/home/u/plot.dat" gives "plot.dat".
std::string CommonDialog::FileTitle() const {
    return std::filesystem::path(FileName).filename().string();
}

} // namespace plat
