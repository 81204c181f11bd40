#pragma once

#include <string>
#include <string_view>

namespace bd {

// The names of the folders and files a launcher folder and the program folder hold.
inline constexpr std::string_view DepFolderName = "dep";
inline constexpr std::string_view PrefixFileName = "prfx_";
inline constexpr std::string_view ScriptSuffix = "_cfg.txt";
inline constexpr std::string_view DependencyListFileName = "dep.txt";
inline constexpr std::string_view StartSoundFileName = "start.wav";
inline constexpr std::string_view ClickSoundFileName = "click.wav";
inline constexpr std::string_view LpTestFileName = "lptest.dat";
inline constexpr std::string_view LpCfgFileName = "lpcfg.dat";
inline constexpr std::string_view XlpTestFileName = "xlptest.dat";
inline constexpr std::string_view TestPlayerFileName = "vqc.exe";
inline constexpr std::string_view FlashProgramFileName = "flash.exe";
inline constexpr std::string_view PlayFolderName = "play";
inline constexpr std::string_view ScoreLogFileName = "scorelog.htm";
inline constexpr std::string_view TemplatesFolderName = "templates";
inline constexpr std::string_view ProjectsFolderName = "projects";
inline constexpr std::string_view LauncherBuildFileName = "tmpl_";
inline constexpr std::string_view DefaultPictureFileName = "defimg.jpg";
inline constexpr std::string_view HelpFolderName = "help";
inline constexpr std::string_view HelpPageFileName = "help.htm";
inline constexpr std::string_view CompileFolderName = "compile";
inline constexpr std::string_view AboutLogoFileSuffix = "AboutLogo.jpg";

// Every folder and file the product forms, from the working folder, the launcher prefix and the
// program folder. Folders end in the platform's separator. Paths are the file system's own names
// and never pass through the exam product's code page: text from a data file that names a file
// goes through pathFromText() first.
class FolderLayout
{
public:
    FolderLayout() = default;
    FolderLayout(std::string workingFolder, std::string launcherPrefix, std::string programFolder = {});

    // The program folder alone, before any project: templates, projects, the help page.
    static FolderLayout forProgram(std::string programFolder);
    // A project below the program folder: its folder is the launcher folder and its name the
    // launcher prefix, as the designer opens it.
    static FolderLayout forProject(std::string programFolder, std::string_view projectName);

    static char separator();
    // The folder with one separator at its end; an empty text stays empty.
    static std::string withSeparator(std::string folder);
    // A folder below this one (or a file name when last), joined with the platform's separator.
    static std::string join(std::string_view folder, std::string_view name);

    // The launcher folder.
    const std::string &workingFolder() const { return m_working; }
    const std::string &launcherPrefix() const { return m_prefix; }
    std::string depFolder() const;
    std::string depFile(std::string_view fileName) const;
    // The prefix file is read below the folder the launcher was started in.
    static std::string prefixFile(std::string_view startFolder);
    std::string scriptFile() const;
    // <dep>/<prefix>_<control><extension>; the extension includes its dot.
    std::string linkedImage(std::string_view controlName, std::string_view extension) const;
    std::string aboutLogoFile() const;
    std::string dependencyList() const;
    std::string file(std::string_view fileName) const; // a file directly in the working folder
    std::string testFolder(int position) const;        // catalogue position p is folder p + 1
    std::string playFolder() const;
    std::string scoreLog() const;
    std::string testPlayer() const;
    std::string flashProgram() const;

    // The program folder.
    const std::string &programFolder() const { return m_program; }
    std::string templatesFolder() const;
    std::string templateFolder(std::string_view templateName) const;
    std::string projectsFolder() const;
    std::string projectFolder(std::string_view projectName) const;
    std::string launcherBuild() const;
    std::string defaultPicture() const;
    std::string helpPage() const;
    // The local compile destination below its parent folder.
    static std::string compileFolder(std::string_view parent);

private:
    std::string m_working;
    std::string m_prefix;
    std::string m_program;
};

// The exam product's data files may come from Windows in another letter case (XLPTEST.DAT,
// 1/TEST.DAT, Student.log). The file that stands for the data file at path: the file of exactly
// that name when there is one, else a file in the same folder whose name differs only in letter
// case (the first by byte order when there are several), else path itself, so that a reader
// creates a missing file under its own name and never beside a variant.
std::string findDataFile(const std::string &path);

// True when two file names (the file system's names) differ at most in letter case, folded as
// the exam product's code page folds it (Übung.dat is ÜBUNG.DAT). Names the code page cannot
// hold are compared with the ASCII letters folded only.
bool sameFileNameNoCase(std::string_view a, std::string_view b);

// The file system's name for a path written in the exam product's code page, as action strings,
// scripts and data files write them: converted to the file system's encoding (UTF-8 on POSIX),
// and on POSIX its backslashes turned into "/" so that designs written for Windows keep working.
// Web and mail addresses keep their backslashes.
std::string pathFromText(std::string_view cp1252);
// Text in the code page that is not a path (a program's argument, an address) in the encoding
// the file system and the platform use.
std::string nativeFromText(std::string_view cp1252);
// A path in the code page, for showing it in a caption or a message; characters the code page
// lacks become "?".
std::string textFromPath(std::string_view path);

} // namespace bd
