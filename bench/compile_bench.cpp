// Compiling a launcher whose project carries 200 MB of dependency files (a few large media files
// and a few hundred small ones) to the compile folder, against copying the same files (the dep
// folder, tmpl_ and the picture) with `cp -r` run as a process, as a person would copy them by
// hand. Aim: at most 1.2 times that. The two alternate, each into a fresh destination on the
// same file system; the previous result is deleted and written back outside the timed part, so
// neither pays for the other's leftovers. The benchmark takes about 650 MB of disk space.
//
//   bench_compile [--quick] [rounds]     default 7 rounds; quick: 2 MB of files, one round

#include "bench_report.h"
#include "core/folder_layout.h"
#include "delivery/settings.h"
#include "fake_platform.h"
#include "project_tools/compile_launcher.h"
#include "project_tools/dependency_files.h"
#include "project_tools/dependency_list.h"
#include "temp_dir.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace bd;
using bd::bench::Clock;
using bd::bench::median;
using bd::bench::millisecondsSince;

namespace {

constexpr uint64_t MiB = uint64_t(1) << 20;
uint64_t DependencyBytes = 200 * MiB;

// A benchmark on files that were not written measures nothing: stop instead, through main, so
// that the 650 MB of files go with the temporary folder.
struct Unprepared : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

void mustSucceed(bool ok, const std::string &what)
{
    if (!ok)
        throw Unprepared(what);
}

// Random bytes, as media files are: nothing on the way may gain from repeated contents.
void writeRandomFile(const std::string &path, uint64_t size, std::mt19937_64 &random)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::vector<uint64_t> block(MiB / sizeof(uint64_t));
    for (uint64_t left = size; left > 0;) {
        for (uint64_t &word : block)
            word = random();
        const uint64_t n = std::min<uint64_t>(left, MiB);
        out.write(reinterpret_cast<const char *>(block.data()), std::streamsize(n));
        left -= n;
    }
    mustSucceed(bool(out), path);
}

// The project's dep folder: the script, a few hundred small files (pictures, sounds, pages of
// 2 KB to 250 KB) and four media files that make up the rest of the 200 MB.
void writeDependencies(const FolderLayout &project, std::mt19937_64 &random)
{
    fs::create_directories(project.depFolder());
    std::ofstream(project.scriptFile(), std::ios::binary)
        << "f.caption Practice tests\r\nf.width 9600\r\n";
    uint64_t written = uint64_t(fs::file_size(project.scriptFile()));
    static constexpr const char *SmallKinds[] = {".gif", ".jpg", ".wav", ".htm", ".pdf"};
    for (int i = 0, files = DependencyBytes < 100 * MiB ? 3 : 300; i < files; ++i) {
        const uint64_t size = 2048 + random() % (DependencyBytes < 100 * MiB ? 64 * 1024 : 248 * 1024);
        writeRandomFile(project.depFile("Quiz_img" + std::to_string(i) + SmallKinds[i % 5]), size, random);
        written += size;
    }
    const uint64_t media[] = {DependencyBytes * 7 / 20, DependencyBytes * 9 / 40, DependencyBytes / 8};
    for (int i = 0; i < 3; ++i) {
        writeRandomFile(project.depFile("lesson" + std::to_string(i + 1) + ".avi"), media[i], random);
        written += media[i];
    }
    mustSucceed(written < DependencyBytes, "the small files outgrew the dep folder");
    writeRandomFile(project.depFile("intro.mp3"), DependencyBytes - written, random);
    mustSucceed(bool(rebuildDependencyList(project)), "dep.txt");
}

// The launcher picture: a real JPEG, as the compile refuses anything else, of photo-like
// detail so that its size (about 180 KB) is that of a picture an author would choose.
void writePicture(const std::string &path, std::mt19937_64 &random)
{
    QImage image(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const uint64_t r = random();
            line[x] = qRgb(int((x + (r & 63)) % 256), int((y + ((r >> 8) & 63)) % 256), int((r >> 16) & 255));
        }
    }
    mustSucceed(image.save(QString::fromStdString(path), "JPG", 85), "writing the launcher picture as a JPEG");
}

uint64_t bytesBelow(const std::string &folder)
{
    uint64_t total = 0;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            total += entry.file_size();
    return total;
}

// Deletes a previous result and writes back whatever is still dirty, so the next copy starts on
// a quiet disk whichever of the two wrote last.
void clearDestination(const std::string &folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
    mustSucceed(!ec, "deleting " + folder);
    ::sync();
}

int measure(const bench::Options &options)
{
    const int rounds = options.roundsOr(7);
    if (options.quick)
        DependencyBytes = 2 * MiB;
    test::TempDir dir;
    test::FakePlatform platform;
    std::mt19937_64 random(20260613);

    // The program folder: the launcher build, the default picture and one project.
    const FolderLayout program(std::string(), std::string(), dir.folder());
    writeRandomFile(program.launcherBuild(), 6 * MiB, random);
    fs::permissions(program.launcherBuild(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                                 | fs::perms::others_read | fs::perms::others_exec);
    writePicture(program.defaultPicture(), random);
    const FolderLayout project(program.projectFolder("Quiz"), "Quiz", program.programFolder());
    writeDependencies(project, random);
    const uint64_t sourceBytes = bytesBelow(project.depFolder()) + fs::file_size(program.launcherBuild())
        + fs::file_size(program.defaultPicture());

    CompileRequest request;
    request.programFolder = program;
    request.project = project;
    request.launcherName = "Exam1";
    request.destination = compileFolderFor(Settings(), program);
    const std::string copy = dir.file("copy");

    std::vector<double> product, baseline;
    // Round 0 only brings the sources into the page cache for both alike; it is not counted.
    for (int round = 0; round <= rounds; ++round) {
        clearDestination(request.destination);
        Clock::time_point t = Clock::now();
        const bool compiled = doCompile(platform, request);
        const double compileTime = millisecondsSince(t);
        mustSucceed(compiled && platform.messages.size() == 1
                        && platform.messages[0].text.rfind(std::string(CompileCompleteMessage), 0) == 0,
                    "the compile did not complete");
        platform.messages.clear();

        clearDestination(copy);
        t = Clock::now();
        const bool copied = fs::create_directory(copy)
            && bench::run({"cp", "-r", project.depFolder(), program.launcherBuild(), program.defaultPicture(), copy});
        const double copyTime = millisecondsSince(t);
        mustSucceed(copied, "cp -r");
        if (round > 0) {
            product.push_back(compileTime);
            baseline.push_back(copyTime);
        }
    }
    // Both wrote every byte; the compile adds only its dependency list and prefix file.
    const uint64_t compiledBytes = bytesBelow(request.destination);
    const uint64_t addedBytes = fs::file_size(request.destination + "dExam1.txt")
        + fs::file_size(FolderLayout::join(request.destination, "dep/dExam1/prfx_"));
    mustSucceed(compiledBytes == sourceBytes + addedBytes,
                "the compile folder holds " + std::to_string(compiledBytes) + " bytes, not "
                    + std::to_string(sourceBytes + addedBytes));
    mustSucceed(bytesBelow(copy) == sourceBytes, "cp -r left a partial copy");

    const bool met = bench::printRatio(options,
                                       "compile a launcher with " + std::to_string(DependencyBytes / MiB)
                                           + " MB of dependency files to the compile folder",
                                       median(product), "cp -r of the same files", median(baseline), 1.2);
    return met ? 0 : 3;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        return measure(bench::parseOptions(argc, argv));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "cannot measure compiling: %s\n", e.what());
        return 1;
    }
}
