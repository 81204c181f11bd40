// Test delivery against plain baselines measured in the same run, alternating:
//  1. selecting a test of 200,000 questions with 200,000 distinct categories, against reading
//     only the category fields where they lie (aim: at most 1.5 times that); it must also take
//     under 0.5 s and 100 MB. A plain read() of the whole question file, 140 times the bytes the
//     selection needs, is shown as a reference only;
//  2. preparing learning mode for a 200 MB test folder, against deleting the old copy and
//     copying the folder with `cp -r` (aim: at most 1.1 times that).
// The question file takes 1.8 GB of disk space while the benchmark runs.
//
//   bench_delivery [--quick] [rounds]     quick: 2,000 questions, a 4 MB folder, one round

#include "bench_report.h"
#include "core/record_file.h"
#include "delivery/codec.h"
#include "delivery/delivery_modes.h"
#include "delivery/test_files.h"
#include "delivery/test_selection.h"
#include "launcher_folder.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace bd;
using bd::bench::Clock;
using bd::bench::median;
using bd::bench::millisecondsSince;

namespace {

// A benchmark on files that were not written measures nothing: stop instead.
void mustSucceed(bool ok, const std::string &what)
{
    if (!ok)
        bench::cannotMeasure(what);
}

double peakMegabytes()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Test 1 of the workspace: a test definition, and a question file of the given number of
// space-filled records, each with a category of its own. Written whole and in order: a file
// with only its category fields written would be quick to write but, its blocks scattered,
// take minutes to delete.
void writeManyCategories(const std::string &workingFolder, int questions)
{
    mustSucceed(bool(test::writeTestFolder(workingFolder, 1, {"Many categories.", "100", "70", {}})), "test 1");
    const std::string path = workingFolder + "1/" + QuestionFileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const TextCodec codec = TextCodec::fromSettings();
    std::string record(QuestionRecordLength, ' ');
    for (int i = 0; i < questions; ++i) {
        const std::string field = codec.encodeWithShift("Category " + std::to_string(100000 + i), 1 + i % 9).value_or("");
        writeTextField(record, CategoryOffset, CategoryWidth, field);
        out.write(record.data(), std::streamsize(record.size()));
    }
    mustSucceed(bool(out), path);
}

// Baseline: a plain read() of the whole file through one buffer.
size_t readWholeFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::vector<char> buffer(1 << 20);
    size_t total = 0, sum = 0;
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
        total += size_t(got);
        sum += size_t(buffer[0]);
    }
    ::close(fd);
    return total + sum;
}

// Baseline: only the category field of each record, read where it lies; nothing decoded.
size_t readCategoryFields(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    char field[CategoryWidth];
    size_t sum = 0;
    for (off_t at = CategoryOffset; at + off_t(CategoryWidth) <= size; at += off_t(QuestionRecordLength)) {
        if (::pread(fd, field, CategoryWidth, at) == ssize_t(CategoryWidth))
            sum += size_t(field[1]);
    }
    ::close(fd);
    return sum;
}

} // namespace

int main(int argc, char **argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    const int rounds = options.roundsOr(5);
    bool met = true;
    test::LauncherWorkspace workspace;
    const std::string wf = workspace.dir.folder();
    const DeliveryContext &ctx = workspace.ctx;

    // 1. Selecting a test of 200,000 questions, each with a category of its own.
    const int questions = options.quick ? 2000 : 200000;
    writeManyCategories(wf, questions);
    mustSucceed(bool(writeTestNames(wf + std::string(XlpTestFileName), {"Many categories", "Huge media test"})), "catalogue");
    doLoadTestCatalogue(ctx);
    const std::string questionFile = wf + "1/" + QuestionFileName;
    readWholeFile(questionFile); // the file in the page cache for all three alike

    const double memoryBefore = peakMegabytes();
    std::vector<double> product, fields, whole;
    size_t sink = 0;
    for (int i = 0; i < rounds; ++i) {
        Clock::time_point t = Clock::now();
        doSelectTest(ctx, 0);
        product.push_back(millisecondsSince(t));
        t = Clock::now();
        sink += readCategoryFields(questionFile);
        fields.push_back(millisecondsSince(t));
        t = Clock::now();
        sink += readWholeFile(questionFile);
        whole.push_back(millisecondsSince(t));
    }
    const double memory = peakMegabytes() - memoryBefore;
    const size_t listed = workspace.form.control("lstCategoriesToUse")->items().size();
    mustSucceed(listed == size_t(questions), "the selection listed " + std::to_string(listed) + " categories");
    const std::string what = "select a test of " + std::to_string(questions) + " questions, as many categories";
    met &= bench::printRatio(options, what, median(product), "reading only the category fields", median(fields), 1.5);
    bench::printRatio(options, what, median(product), "read() of the whole question file", median(whole), 0);
    met &= bench::printAim(options, "selection time", median(product), "ms", 500);
    met &= bench::printAim(options, "selection memory (peak growth)", memory, "MB", 100);
    fs::remove(questionFile);

    // 2. Preparing learning mode for a 200 MB test folder.
    const std::string big = wf + "2/";
    mustSucceed(bool(test::writeTestFolder(wf, 2, {"Media.", "100", "70", std::vector<std::string>(200, "Media")})),
                "test 2");
    for (int f = 0; f < 4; ++f) {
        std::ofstream media(big + "media" + std::to_string(f) + ".bin", std::ios::binary);
        const std::string block(1 << 20, char('a' + f));
        for (int mb = 0, size = options.quick ? 1 : 50; mb < size; ++mb)
            media.write(block.data(), std::streamsize(block.size()));
        mustSucceed(bool(media), "media file");
    }
    doSelectTest(ctx, 1);
    const std::string copy = wf + "copy";
    product.clear();
    std::vector<double> baseline;
    for (int i = 0; i < rounds; ++i) {
        Clock::time_point t = Clock::now();
        doLaunchLearningMode(ctx); // the fake platform starts nothing: this is the preparation
        product.push_back(millisecondsSince(t));
        t = Clock::now();
        const bool copied = bench::run({"rm", "-rf", copy}) && bench::run({"cp", "-r", big, copy});
        baseline.push_back(millisecondsSince(t));
        mustSucceed(copied, "rm -rf and cp -r");
    }
    mustSucceed(workspace.platform.started.size() == size_t(rounds), "learning mode did not start the test player");
    met &= bench::printRatio(options, std::string("prepare learning mode for a ") + (options.quick ? "4" : "200")
                                          + " MB test folder",
                             median(product), "deleting the old copy and cp -r", median(baseline), 1.1);
    return met ? 0 : 3;
}
