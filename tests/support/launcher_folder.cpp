#include "launcher_folder.h"

#include "delivery/codec.h"
#include "delivery/test_files.h"
#include "launcher/launch_window_template.h"

#include <filesystem>

namespace bd::test {

namespace {
// Shift digits vary with the position so that readers meet every one of them.
std::string encoded(const TextCodec &codec, const std::string &text, size_t position)
{
    return codec.encodeWithShift(text, 1 + int(position % size_t(codec.shiftRange()))).value_or(std::string());
}
} // namespace

Status writeTestFolder(const std::string &workingFolder, int number, const TestFolderContent &content)
{
    const TextCodec codec = TextCodec::fromSettings();
    const std::string folder = workingFolder + std::to_string(number) + "/";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return makeError(ErrorKind::Io, "cannot create " + folder + ": " + ec.message());

    TestDefinition definition;
    definition.setField(TestDefinition::DescriptionOffset, TestDefinition::DescriptionWidth,
                        encoded(codec, content.description, size_t(number)));
    definition.setField(TestDefinition::MaximumScoreOffset, TestDefinition::MaximumScoreWidth,
                        encoded(codec, content.maximumScore, 3));
    definition.setField(TestDefinition::PassingScoreOffset, TestDefinition::PassingScoreWidth,
                        encoded(codec, content.passingScore, 3));
    if (auto st = definition.write(folder + TestDefinitionFileName); !st)
        return st;

    std::vector<std::string> categories;
    categories.reserve(content.categories.size());
    for (size_t i = 0; i < content.categories.size(); ++i)
        categories.push_back(encoded(codec, content.categories[i], i));
    return writeQuestions(folder + QuestionFileName, categories);
}

LauncherWorkspace::LauncherWorkspace()
{
    platform.currentDir = dir.path();
    state.workingFolder = dir.folder();
    buildLaunchWindow(form);
}

} // namespace bd::test
