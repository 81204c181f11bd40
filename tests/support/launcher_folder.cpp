/*
 * Builds the exam product's data folders for launcher tests, plus a ready launcher workspace.
 * encodedByHand makes field text, putField places it into space-filled records, and
 * writeTestFolder writes those records through writeWhole, taking each record's shift from
 * shiftFor. LauncherWorkspace points its fake platform and app state at a fresh temporary folder
 * and builds the launch window into its form.
 */
#include "launcher_folder.h"

#include "delivery/settings.h"
#include "launcher/launch_window_template.h"

#include <filesystem>
#include <fstream>

namespace bd::test {

namespace {

// Shift digits 1 to 9 in turn, as the default shift range has them.
int shiftFor(size_t position)
{
    // Cycles through 1 to 9: position 0 gives 1, 8 gives 9, 9 gives 1 again, 10 gives 2.
    return 1 + int(position % 9);
}

void putField(std::string &record, size_t offset, size_t width, const std::string &text)
{
    // Pads with blanks, then cuts to the width, so the record never changes size: "75" in a
    // 10-wide field becomes "75" and eight blanks, and a longer text loses its end.
    record.replace(offset, width, (text + std::string(width, ' ')).substr(0, width));
}

Status writeWhole(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    // Checked after close, so a failed open, write or flush all end in this one error.
    if (!out)
        return makeError(ErrorKind::Io, "cannot write " + path);
    return {};
}

} // namespace

std::string encodedByHand(std::string_view text, int shift)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty())
        return {};
    std::string out(1, char(settings().markerOffset + shift));
    for (const char c : text)
        out += char(static_cast<unsigned char>(c) - shift);
    // With a one-character text the repeated pair includes the marker: "x" at shift 1 becomes
    // marker, "w", marker, "w".
    out += out.substr(out.size() - 2, 2);
    return out;
}

std::string testDefinitionRecord(const std::string &description, const std::string &maximumScore,
                                 const std::string &passingScore, int shift)
{
    std::string record(15925, ' ');
    putField(record, 20, 2000, encodedByHand(description, shift));
    putField(record, 2240, 10, encodedByHand(maximumScore, shift));
    putField(record, 2380, 10, encodedByHand(passingScore, shift));
    record.replace(15665, 6, std::string(6, '\0'));
    record.replace(15746, 12, std::string(12, '\0'));
    record.replace(15813, 12, std::string(12, '\0'));
    return record;
}

std::string questionRecord(const std::string &category, int shift)
{
    std::string record(9188, ' ');
    putField(record, 263, 65, encodedByHand(category, shift));
    return record;
}

Status writeTestFolder(const std::string &workingFolder, int number, const TestFolderContent &content)
{
    const std::string folder = workingFolder + std::to_string(number) + "/";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return makeError(ErrorKind::Io, "cannot create " + folder + ": " + ec.message());
    if (auto st = writeWhole(folder + "test.dat",
                             testDefinitionRecord(content.description, content.maximumScore, content.passingScore,
                                                  shiftFor(size_t(number))));
        !st)
        return st;
    std::string questions;
    questions.reserve(content.categories.size() * 9188);
    for (size_t i = 0; i < content.categories.size(); ++i)
        questions += questionRecord(content.categories[i], shiftFor(i));
    return writeWhole(folder + "vqqd.dat", questions);
}

LauncherWorkspace::LauncherWorkspace()
{
    // All members are built by now in declaration order, so ctx already refers to the platform and
    // state changed here.
    platform.currentDir = dir.path();
    state.workingFolder = dir.folder();
    buildLaunchWindow(form);
}

} // namespace bd::test
