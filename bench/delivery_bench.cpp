// Two delivery paths against plain baselines measured in the same run:
//  1. selecting a test whose question file holds 20,000 questions (categories read and listed)
//     against a plain loop that reads the same 20,000 category fields; aim at most 1.5;
//  2. preparing learning mode for a 200 MB test folder against copying it with `cp -r`;
//     aim at most 1.2.

#include "core/record_file.h"
#include "delivery/codec.h"
#include "delivery/delivery_modes.h"
#include "delivery/test_files.h"
#include "delivery/test_selection.h"
#include "launcher_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using namespace bd;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A benchmark on files that were not written measures nothing: stop instead.
void mustSucceed(const Status &status)
{
    if (!status) {
        std::fprintf(stderr, "cannot prepare the benchmark: %s\n", status.error().message.c_str());
        std::exit(1);
    }
}

void writeTest(const std::string &workingFolder, int number, int questions)
{
    test::TestFolderContent content{"A benchmark test.", "100", "70", {}};
    for (int i = 0; i < questions; ++i)
        content.categories.push_back("Category " + std::to_string(i % 40));
    mustSucceed(test::writeTestFolder(workingFolder, number, content));
}

// The baseline: read the file and take each record's category field, nothing more.
size_t plainCategoryLoop(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t total = 0;
    const int64_t n = roundedRecordCount(data.size(), QuestionRecordLength);
    for (int64_t i = 1; i <= n; ++i)
        total += readTextField(recordAt(data, i, QuestionRecordLength), CategoryOffset, CategoryWidth).size();
    return total;
}

} // namespace

int main()
{
    test::LauncherWorkspace workspace;
    const std::string wf = workspace.dir.folder();

    // 1. Selecting a test of 20,000 questions.
    writeTest(wf, 1, 20000);
    mustSucceed(writeTestNames(wf + std::string(XlpTestFileName), {"Big test"}));
    Form &form = workspace.form;
    const DeliveryContext &ctx = workspace.ctx;
    doLoadTestCatalogue(ctx);

    std::vector<double> product, baseline;
    size_t sink = 0;
    for (int i = 0; i < 7; ++i) {
        auto t = Clock::now();
        doSelectTest(ctx, 0);
        product.push_back(millisecondsSince(t));
        t = Clock::now();
        sink += plainCategoryLoop(wf + "1/vqqd.dat");
        baseline.push_back(millisecondsSince(t));
    }
    std::printf("select a 20,000-question test: product %.1f ms, plain loop %.1f ms, ratio %.2f (aim <= 1.5) [%zu categories, %zu]\n",
                median(product), median(baseline), median(product) / median(baseline),
                form.control("lstCategoriesToUse")->items().size(), sink);

    // 2. Preparing learning mode for a 200 MB test folder.
    const std::string big = wf + "2/";
    writeTest(wf, 2, 200);
    for (int f = 0; f < 4; ++f) {
        std::ofstream media(big + "media" + std::to_string(f) + ".bin", std::ios::binary);
        const std::string block(1 << 20, char('a' + f));
        for (int mb = 0; mb < 50; ++mb)
            media.write(block.data(), std::streamsize(block.size()));
    }
    mustSucceed(writeTestNames(wf + std::string(XlpTestFileName), {"Big test", "Huge media test"}));
    doLoadTestCatalogue(ctx);
    doSelectTest(ctx, 1);

    product.clear();
    baseline.clear();
    for (int i = 0; i < 3; ++i) {
        auto t = Clock::now();
        doLaunchLearningMode(ctx); // the fake platform starts nothing: this is the preparation
        product.push_back(millisecondsSince(t));
        fs::remove_all(wf + "copy");
        t = Clock::now();
        const std::string command = "cp -r '" + big + "' '" + wf + "copy'";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "cp failed\n");
        baseline.push_back(millisecondsSince(t));
    }
    std::printf("prepare learning mode, 200 MB folder: product %.1f ms, cp -r %.1f ms, ratio %.2f (aim <= 1.2)\n",
                median(product), median(baseline), median(product) / median(baseline));
    return workspace.platform.started.size() == 3 ? 0 : 1;
}
