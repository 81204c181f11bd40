/*
 * Forms every path the product uses from three stored strings: the working (launcher) folder and
 * the program folder, both kept ending in the separator, and the launcher prefix. Folder results
 * end in one separator and file results do not; names are joined with the platform separator. The
 * free functions convert between the file system's names and the exam product's code page
 * (unchanged on Windows, UTF-8 conversion elsewhere) and find a data file whose name differs only
 * in letter case.
 */
#include "folder_layout.h"

#include "strings.h"
#include "text_file.h"

#include <filesystem>

namespace bd {

// The separators added here let file(), launcherBuild() and defaultPicture() append a name
// directly.
FolderLayout::FolderLayout(std::string workingFolder, std::string launcherPrefix, std::string programFolder)
    : m_working(withSeparator(std::move(workingFolder)))
    , m_prefix(std::move(launcherPrefix))
    , m_program(withSeparator(std::move(programFolder)))
{
}

FolderLayout FolderLayout::forProgram(std::string programFolder)
{
    return FolderLayout({}, {}, std::move(programFolder));
}

FolderLayout FolderLayout::forProject(std::string programFolder, std::string_view projectName)
{
    // With program folder "/opt/bd" and project "Quiz" on POSIX, the working folder becomes
    // "/opt/bd/projects/Quiz/" and the prefix "Quiz"; the program folder is kept as "/opt/bd/".
    const FolderLayout program = forProgram(std::move(programFolder));
    return FolderLayout(program.projectFolder(projectName), std::string(projectName), program.programFolder());
}

char FolderLayout::separator()
{
    return char(std::filesystem::path::preferred_separator);
}

std::string FolderLayout::withSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != separator())
        folder += separator();
    return folder;
}

std::string FolderLayout::join(std::string_view folder, std::string_view name)
{
    // A separator goes in only when the folder is non-empty and lacks one, so an empty folder
    // yields the bare name.
    std::string path(folder);
    if (!path.empty() && path.back() != separator())
        path += separator();
    path += name;
    return path;
}

std::string FolderLayout::depFolder() const
{
    return withSeparator(join(m_working, DepFolderName));
}

std::string FolderLayout::depFile(std::string_view fileName) const
{
    return join(m_working, DepFolderName) + separator() + std::string(fileName);
}

std::string FolderLayout::prefixFile(std::string_view startFolder)
{
    return join(join(startFolder, DepFolderName), PrefixFileName);
}

std::string FolderLayout::scriptFile() const
{
    return depFile(m_prefix + std::string(ScriptSuffix));
}

std::string FolderLayout::linkedImage(std::string_view controlName, std::string_view extension) const
{
    // Prefix "Quiz", control "imgLogo" and extension ".jpg" give "<working>dep/Quiz_imgLogo.jpg".
    return depFile(m_prefix + "_" + std::string(controlName) + std::string(extension));
}

std::string FolderLayout::aboutLogoFile() const
{
    return depFile(m_prefix + "_" + std::string(AboutLogoFileSuffix));
}

std::string FolderLayout::dependencyList() const
{
    return file(DependencyListFileName);
}

std::string FolderLayout::file(std::string_view fileName) const
{
    return m_working + std::string(fileName);
}

std::string FolderLayout::testFolder(int position) const
{
    // Position 0 gives "<working>1/", position 4 gives "<working>5/".
    return withSeparator(join(m_working, std::to_string(position + 1)));
}

std::string FolderLayout::playFolder() const
{
    return withSeparator(join(m_working, PlayFolderName));
}

std::string FolderLayout::scoreLog() const
{
    return file(ScoreLogFileName);
}

std::string FolderLayout::testPlayer() const
{
    return file(TestPlayerFileName);
}

std::string FolderLayout::flashProgram() const
{
    return depFile(FlashProgramFileName);
}

std::string FolderLayout::templatesFolder() const
{
    return withSeparator(join(m_program, TemplatesFolderName));
}

std::string FolderLayout::templateFolder(std::string_view templateName) const
{
    return withSeparator(join(templatesFolder(), templateName));
}

std::string FolderLayout::projectsFolder() const
{
    return withSeparator(join(m_program, ProjectsFolderName));
}

std::string FolderLayout::projectFolder(std::string_view projectName) const
{
    return withSeparator(join(projectsFolder(), projectName));
}

std::string FolderLayout::launcherBuild() const
{
    // The name is appended straight to the program folder, so this is a file path, not a folder.
    return m_program + std::string(LauncherBuildFileName);
}

std::string FolderLayout::defaultPicture() const
{
    return m_program + std::string(DefaultPictureFileName);
}

std::string FolderLayout::helpPage() const
{
    return join(join(m_program, HelpFolderName), HelpPageFileName);
}

std::string FolderLayout::compileFolder(std::string_view parent)
{
    return withSeparator(join(parent, CompileFolderName));
}

std::string findDataFile(const std::string &path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path wanted(path);
    // An exact match wins and is returned untouched; the scan below runs only when the name is
    // missing.
    if (fs::exists(wanted, ec))
        return path;
    const std::string name = wanted.filename().string();
    // A path that ends in a separator has no file name and is returned as it is.
    if (name.empty())
        return path;
    std::string found;
    // A path with no folder part is searched in "."; an error opening or advancing the listing
    // ends the scan and whatever was found so far is used.
    for (fs::directory_iterator it(wanted.parent_path().empty() ? fs::path(".") : wanted.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        std::error_code typeEc;
        // Failing to learn an entry's type only leaves that entry out. Among several case variants
        // the byte-wise smallest is kept: "TEST.DAT" is chosen over "Test.dat".
        if (sameFileNameNoCase(candidate, name) && it->is_regular_file(typeEc) && (found.empty() || candidate < found))
            found = candidate;
    }
    if (found.empty())
        return path;
    // Only the final name is swapped, so the caller's folder text stays as written: "1/test.dat"
    // becomes "1/TEST.DAT".
    return path.substr(0, path.size() - name.size()) + found;
}

bool sameFileNameNoCase(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    const std::string textA = textFromPath(a);
    const std::string textB = textFromPath(b);
    // The code-page fold is used only when both names survive the round trip into the code page
    // and back unchanged; otherwise only ASCII letters are folded.
    if (nativeFromText(textA) == a && nativeFromText(textB) == b)
        return equalsNoCaseCp1252(textA, textB);
    return equalsNoCase(a, b);
}

std::string nativeFromText(std::string_view cp1252)
{
#ifdef _WIN32
    return std::string(cp1252);
#else
    return cp1252ToUtf8(cp1252);
#endif
}

std::string pathFromText(std::string_view cp1252)
{
    std::string path = nativeFromText(cp1252);
    // An address is anything holding "://" or starting with "mailto:"; backslashes are turned only
    // on platforms whose separator is "/".
    const bool address = path.find("://") != std::string::npos || path.rfind("mailto:", 0) == 0;
    if (FolderLayout::separator() == '/' && !address) {
        for (char &c : path) {
            if (c == '\\')
                c = '/';
        }
    }
    return path;
}

std::string textFromPath(std::string_view path)
{
#ifdef _WIN32
    return std::string(path);
#else
    return utf8ToCp1252(path);
#endif
}

} // namespace bd
