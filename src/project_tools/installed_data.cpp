/*
 * Locates the installed data folder and launcher program, and copies a folder tree while
 * collecting failures instead of stopping. findInstalledData prefers a share/brightdeck folder
 * under the program folder's parent over the configured folder. copyFolderTree creates the target,
 * walks the source recursively and appends one message per failure to the caller's list.
 */
#include "project_tools/installed_data.h"

#include "core/folder_layout.h"
#include "core/text_file.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace bd {

InstalledData findInstalledData(const std::string &programFileFolder, const std::string &configuredDataFolder)
{
    InstalledData data;
    // Example: program folder "/opt/bd/bin" gives "/opt/bd/share/brightdeck".
    const fs::path beside = fs::path(programFileFolder).parent_path() / "share" / "brightdeck";
    std::error_code ec;
    data.dataFolder = fs::is_directory(beside, ec) ? beside.lexically_normal().string() : configuredDataFolder;
    data.launcherProgram = FolderLayout::join(programFileFolder, "brightdeck-launcher");
    return data;
}

void copyFolderTree(const std::string &fromFolder, const std::string &toFolder, std::vector<std::string> &failures)
{
    const fs::path from(fromFolder);
    const fs::path to(toFolder);
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) {
        failures.push_back("cannot create \"" + to.string() + "\": " + ec.message());
        return;
    }
    // An error while walking ends the loop and is reported after it; an error on one entry adds a
    // message and the walk goes on.
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = to / fs::relative(it->path(), from);
        std::error_code entryEc;
        if (it->is_directory(entryEc)) {
            fs::create_directories(target, entryEc);
            if (entryEc)
                failures.push_back("cannot create \"" + target.string() + "\": " + entryEc.message());
        } else if (it->is_regular_file(entryEc)) {
            if (auto copied = copyFileAtomic(it->path().string(), target.string()); !copied)
                failures.push_back(copied.error().message);
        }
    }
    if (ec)
        failures.push_back("cannot read \"" + from.string() + "\": " + ec.message());
}

} // namespace bd
