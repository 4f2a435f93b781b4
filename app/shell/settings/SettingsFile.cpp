#include "shell/settings/SettingsFile.h"

#include "common/ModelCodes.h"
#include "platform/text/RegularFile.h"
#include "platform/text/TextFile.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace shell {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The fields of one line, split at every comma; blanks around an unquoted item are not part of it.
std::vector<std::string> PlainFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        fields.emplace_back(TrimBlanks(line.substr(start, comma - start)));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

// The fields of a line that names files with commas in them: such a name stands in quotes, a quote
// inside doubled; what follows its closing quote up to the next comma is not part of it.
std::vector<std::string> QuotedFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t comma = 0;
        if (i < line.size() && line[i] == '"') {
            std::string name;
            for (++i; i < line.size(); ++i) {
                if (line[i] != '"') {
                    name += line[i];
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    name += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            fields.push_back(std::move(name));
            comma = line.find(',', i);
        } else {
            comma = line.find(',', i);
            fields.emplace_back(TrimBlanks(line.substr(i, comma - i)));
        }
        if (comma == std::string_view::npos)
            return fields;
        i = comma + 1;
    }
}

// A line of names: as the file has always been read, split at every comma, unless it holds more
// commas than its names need. Only a name with a comma in it makes that so, and only such a line is
// written with quotes; any other line reads as it always has, quotes and all.
std::vector<std::string> NameFields(std::string_view line, std::size_t names) {
    std::vector<std::string> fields = PlainFields(line);
    return fields.size() <= names ? fields : QuotedFields(line);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// In a quoted line: a name that would not read back whole without quotes.
bool NeedsQuotes(const std::string& name) {
    return name.find_first_of(",\"") != std::string::npos ||
           (!name.empty() && (IsBlank(name.front()) || IsBlank(name.back())));
}

// The names of one line, joined by commas. A line where a name holds a comma is written with quotes
// around each name that needs them to read back whole; any other line is written as it always was.
std::string NameLine(const std::string* names, std::size_t count) {
    const bool quoted = std::any_of(names, names + count,
                                    [](const std::string& n) { return n.find(',') != std::string::npos; });
    std::string line;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            line += ",";
        if (!quoted || !NeedsQuotes(names[i])) {
            line += names[i];
            continue;
        }
        line += '"';
        for (const char c : names[i])
            line += c == '"' ? std::string("\"\"") : std::string(1, c);
        line += '"';
    }
    return line;
}

std::string Field(const std::vector<std::string>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string();
}

// The whole number a field starts with (a fraction is not a whole number); nothing when it starts with none.
std::optional<long> LeadingWholeNumber(std::string_view s) {
    s = TrimBlanks(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || s.front() < '0' || s.front() > '9')
        return std::nullopt;
    long value = 0;
    while (!s.empty() && s.front() >= '0' && s.front() <= '9') {
        if (value < 1000000)
            value = value * 10 + (s.front() - '0');
        s.remove_prefix(1);
    }
    if (!s.empty() && s.front() == '.') {
        s.remove_prefix(1);
        while (!s.empty() && s.front() == '0')
            s.remove_prefix(1);
        if (!s.empty() && s.front() >= '1' && s.front() <= '9')
            return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace

std::string SettingsText(const SettingsValues& values, SettingsWrite kind) {
    const std::string files[] = {values.InFile, values.OutFile, values.File3D};
    std::string text = NameLine(files, std::size(files));
    text += kLineEnd;
    if (kind == SettingsWrite::Full)
        text += values.Use3D ? "1" : "0";
    else if (values.Use3D)
        text += "1";
    // The field model in the sign-padded number form: a blank in front of a number that is not negative.
    text += ", " + std::to_string(values.FieldModel);
    text += kLineEnd;
    if (kind == SettingsWrite::Full) {
        text += NameLine(values.RecentFiles.data(), values.RecentFiles.size());
        text += kLineEnd;
    }
    return text;
}

SettingsRead ParseSettingsText(const std::string& text) {
    SettingsRead read;
    const std::vector<std::string_view> lines = plat::SplitLines(text);
    const std::vector<std::string> names =
        lines.empty() ? std::vector<std::string>{} : NameFields(lines[0], 3);
    read.NamesCut = names.size() > 3;
    read.InFile = Field(names, 0);
    read.OutFile = Field(names, 1);
    read.File3D = Field(names, 2);
    if (lines.size() < 2)
        return read;
    const std::vector<std::string> modes = PlainFields(lines[1]);
    read.Use3D = LeadingWholeNumber(Field(modes, 0)) == 1L;
    const std::optional<long> model = LeadingWholeNumber(Field(modes, 1));
    if (model && *model >= 0 && *model < common::field_model::kCount)
        read.FieldModel = static_cast<std::uint8_t>(*model);
    if (lines.size() < 3)
        return read;
    const std::vector<std::string> recent = NameFields(lines[2], read.RecentFiles.size());
    for (std::size_t i = 0; i < read.RecentFiles.size(); ++i)
        read.RecentFiles[i] = Field(recent, i);
    return read;
}

SettingsFileRead ReadSettingsFile(const std::filesystem::path& file) {
    const plat::FileReadResult read = plat::ReadRegularFile(file, kSettingsFileLimit);
    if (read)
        return {ParseSettingsText(read.bytes), {}};
    return {std::nullopt, read.missing ? std::string() : read.reason};
}

plat::FileWriteResult WriteSettingsFile(const std::filesystem::path& file, const SettingsValues& values,
                                        SettingsWrite kind) {
    return plat::WriteFileAtomically(file, SettingsText(values, kind));
}

std::string SettingsNotWrittenText(const std::string& path, const std::string& reason) {
    return "File Error: " + path + " cannot be written." + "\r\n" + reason +
           "\r\nThe settings were not saved.";
}

std::string SettingsNotReadText(const std::string& path, const std::string& reason) {
    return "File Error: " + path + " cannot be read." + "\r\n" + reason +
           "\r\nThe program starts with the default settings.";
}

std::string SettingsNamesCutText(const std::string& path) {
    return "File Error: " + path + " names the last model's files cut at a comma in their names." +
           "\r\nThe program starts without them; load the model again to remember it whole.";
}

} // namespace shell
