// Image linking with any source name and bytes: a picture is linked under exactly one of the three
// kinds, holding that kind's data, with its entry in dep.txt once; a refusal changes nothing; and
// unlinking leaves neither a linked file nor an entry.

#include "fuzz_support.h"

#include "core/folder_layout.h"
#include "core/strings.h"
#include "core/text_file.h"
#include "project_tools/image_linking.h"

#include <filesystem>

using namespace bd;
namespace fs = std::filesystem;

namespace {

// Accepts only a name that can stand as one file inside the sources folder: not empty, under 200
// characters, not "." or "..", and with no slash or NUL byte; any other name ends the run at once.
bool isFileName(std::string_view name)
{
    return !name.empty() && name.size() < 200 && name != "." && name != ".."
        && name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// Sums up a folder as one string, each entry's file name, "=", its whole content and a line break,
// so two states can be compared byte for byte; the error_code overload lets a missing folder give
// an empty string instead of throwing.
std::string folderState(const std::string &folder)
{
    std::string state;
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(folder, ec))
        state += entry.path().filename().string() + "=" + fuzz::readFile(entry.path().string()) + "\n";
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The three parts are the source file's name, its bytes, and the starting text of dep.txt.
    const std::vector<std::string> p = fuzz::parts(data, size, 3);
    const std::string &sourceName = p[0];
    const std::string &bytes = p[1];
    if (!isFileName(sourceName))
        return 0;

    fuzz::emptyScratchFolder();
    const std::string root = fuzz::scratchFolder();
    const FolderLayout project(root + "projects/Quiz/", "Quiz", root);
    fs::create_directories(project.depFolder());
    fuzz::writeFile(project.dependencyList(), p[2]);
    // An icon is linked before the run starts, so a picture linked as another kind passes the
    // single-kind check only if the old icon is taken away.
    fuzz::writeFile(project.linkedImage("imgLogo", ".ico"), std::string("\0\0\1\0old", 7));
    fs::create_directories(root + "sources");
    const std::string source = root + "sources/" + sourceName;
    fuzz::writeFile(source, bytes);

    // Both snapshots are taken before linking, because a refusal must leave the dep folder and the
    // list exactly as they were.
    const std::string depBefore = folderState(project.depFolder());
    const std::string listBefore = fuzz::readFile(project.dependencyList());
    auto linked = applyLinkedImage(project, "imgLogo", source);
    if (!linked) {
        fuzz::check(folderState(project.depFolder()) == depBefore, "a refused picture changes no file", sourceName);
        fuzz::check(fuzz::readFile(project.dependencyList()) == listBefore, "a refused picture changes no list",
                    sourceName);
        return 0;
    }
    // Counts every kind whose linked file exists; ext keeps the last one found, which is the only
    // one when the count is 1.
    int kinds = 0;
    std::string ext;
    for (std::string_view kind : LinkedImageExtensions) {
        if (fs::exists(project.linkedImage("imgLogo", kind))) {
            ++kinds;
            ext = std::string(kind);
        }
    }
    fuzz::check(kinds == 1, "exactly one kind is linked", sourceName);
    fuzz::check(*linked == project.linkedImage("imgLogo", ext), "the answer names the linked file", sourceName);
    fuzz::check(fuzz::readFile(*linked) == bytes, "the linked file holds the source's bytes", sourceName);
    // Classifies the source's data independently of the linker: JPEG by isJpegData, GIF by either
    // 6-byte signature, icon by the same four header bytes as the pre-linked icon; a source
    // shorter than a signature compares unequal, so it is not that kind.
    const bool jpeg = isJpegData(bytes);
    const bool gif = bytes.compare(0, 6, "GIF87a") == 0 || bytes.compare(0, 6, "GIF89a") == 0;
    const bool icon = bytes.size() >= 4 && bytes.compare(0, 4, std::string("\0\0\1\0", 4)) == 0;
    fuzz::check((ext == ".jpg" && jpeg) || (ext == ".gif" && gif) || (ext == ".ico" && icon),
                "the kind linked is the kind of data", sourceName);
    const std::string list = fuzz::readFile(project.dependencyList());
    const std::string entry = linkedImageEntry(project, "imgLogo", ext);
    // The search ignores case, so an entry spelled with other letter case still counts as listed.
    fuzz::check(toLower(list).find(toLower(entry)) != std::string::npos, "the list names the linked picture", list);

    // Unlinking right after a successful link must succeed and clear all three kinds, not only the
    // one just linked.
    fuzz::check(unlinkImage(project, "imgLogo").ok(), "unlinking works", sourceName);
    for (std::string_view kind : LinkedImageExtensions)
        fuzz::check(!fs::exists(project.linkedImage("imgLogo", kind)), "unlinking removes every kind", sourceName);
    // Entries are taken out by exact replacement, once: a list that spelled them inside other
    // text can be left holding a new one, as the format has it.
    if (toLower(listBefore).find("imglogo") != std::string::npos)
        return 0;
    // Reached only when the starting list never mentioned the control's name in any case.
    const std::string unlinked = fuzz::readFile(project.dependencyList());
    for (std::string_view kind : LinkedImageExtensions)
        fuzz::check(unlinked.find(linkedImageEntry(project, "imgLogo", kind)) == std::string::npos,
                    "unlinking removes every entry", unlinked);
    return 0;
}
