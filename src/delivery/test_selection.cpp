#include "test_selection.h"
#include "core/template_names.h"

#include "codec.h"
#include "test_files.h"
#include "core/text_file.h"

namespace bd {

PlaceholderValues placeholderValuesFor(const DeliveryContext &ctx, const std::string &testTitle,
                                       const std::string &copyright)
{
    PlaceholderValues v;
    v.testTitle = testTitle;
    v.copyright = copyright;
    // The current directory at start-up, without a trailing separator except at the root; as
    // text, since captions show it.
    std::string root = textFromPath(ctx.platform.currentDirectory());
    while (root.size() > 1 && root.back() == FolderLayout::separator())
        root.pop_back();
    v.rootFolder = root;
    v.windowsFolder = ctx.platform.environment("windir").value_or("");
    const bool nt = !ctx.platform.environment("OS").value_or("").empty();
    v.windowsSystemFolder = v.windowsFolder + FolderLayout::separator() + (nt ? "SYSTEM32" : "SYSTEM");
    // A drive letter, colon and separator where there are drives; the root elsewhere.
    v.rootDrive = FolderLayout::separator() == '/' ? std::string("/") : root.substr(0, 3);
    return v;
}

void doLoadTestCatalogue(const DeliveryContext &ctx)
{
    const FolderLayout layout = ctx.state.layout();
    // A pipe, folder or device where a data file belongs is never read (a pipe would hang the
    // start-up); the launcher goes on as for a missing file, and says which file and why.
    for (std::string_view name : {LpTestFileName, LpCfgFileName, XlpTestFileName}) {
        if (const std::string why = notRegularFileAt(findDataFile(layout.file(name))); !why.empty())
            ctx.platform.messageBox(std::string(UnreadableDataFileMessage) + textFromPath(why), AlertTitle,
                                    MessageIcon::Exclamation);
    }
    (void)touchLpTest(layout.file(LpTestFileName));
    const CatalogueConfig config = readCatalogueConfig(layout.file(LpCfgFileName));

    Control *list = ctx.form.control(names::TestList);
    Control *list2 = ctx.form.control(names::TestList2);
    if (list) {
        const std::string shown = list->text("Text");
        list->clearItems();
        (void)list->setValue("Text", Value(shown));
    }
    if (list2)
        list2->clearItems();
    // Both lists are filled in one go each, so their views are rebuilt once, not once per test.
    std::vector<std::string> names = readTestNames(layout.file(XlpTestFileName));
    if (list2)
        list2->setItems(names);
    if (list)
        list->setItems(std::move(names));
    ctx.state.placeholders = placeholderValuesFor(ctx, config.testTitle, config.copyright);
}

void doShowTestSummary(const DeliveryContext &ctx, const std::string &testFolder)
{
    // A missing test definition is created empty and read like any data file, which gives an
    // empty description; only a test folder that cannot be read keeps the caption as it was.
    const auto file = openDataFile(testFolder + TestDefinitionFileName);
    if (!file)
        return;
    const std::string description = TestDefinition::fromBytes(file->record(1, TestDefinitionRecordLength)).decodedField(
        TestDefinition::DescriptionOffset, TestDefinition::DescriptionWidth, TextCodec::fromSettings());
    if (Control *summary = ctx.form.control(names::Summary))
        (void)summary->setValue("Caption", Value(description));
}

void doLoadCategories(const DeliveryContext &ctx, Control &list)
{
    list.setItems(readDistinctQuestionCategories(ctx.state.selectedTestFolder + QuestionFileName,
                                                 TextCodec::fromSettings()));
}

void doSelectTest(const DeliveryContext &ctx, int position)
{
    ctx.playClickSound();
    ctx.setHourglass(true);
    Control *list = ctx.form.control(names::TestList);
    if (Control *selected = ctx.form.control(names::SelectedTest); selected && list && position >= 0
                                                                  && size_t(position) < list->items().size()) {
        (void)selected->setValue("Caption", Value(list->items()[size_t(position)]));
    }
    ctx.state.selectedTestIndex = int16_t(position);
    ctx.state.selectedTestFolder = ctx.testFolder(position);
    doShowTestSummary(ctx, ctx.state.selectedTestFolder);
    if (Control *toUse = ctx.form.control(names::CategoriesToUse))
        doLoadCategories(ctx, *toUse);
    if (Control *notToUse = ctx.form.control(names::CategoriesNotToUse))
        notToUse->clearItems();
    ctx.setHourglass(false);
}

std::string selectedTestName(const DeliveryContext &ctx)
{
    const Control *list = ctx.form.control(names::TestList);
    const int index = ctx.state.selectedTestIndex;
    if (!list || index < 0 || size_t(index) >= list->items().size())
        return {};
    return list->items()[size_t(index)];
}

} // namespace bd
