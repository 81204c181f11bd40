#pragma once

#include "delivery_context.h"

#include <string>

namespace bd {

// A data file of the launcher folder that is there but no regular file (a pipe, a folder).
inline constexpr std::string_view UnreadableDataFileMessage =
    "A data file of this launcher cannot be read; the launcher goes on without it:\n";

// Reads the catalogue into both test lists and fills the six placeholder values. Every step
// runs even when an earlier one failed; missing files are created empty.
void doLoadTestCatalogue(const DeliveryContext &ctx);

// Picks the test at list position p: its name, description and categories.
void doSelectTest(const DeliveryContext &ctx, int position);

// Sets lblSummary to the decoded description of the test folder's test.dat; a test folder
// that cannot be read leaves the caption as it was.
void doShowTestSummary(const DeliveryContext &ctx, const std::string &testFolder);

// Fills the list with every distinct category of the selected test, in the order of their
// first question.
void doLoadCategories(const DeliveryContext &ctx, Control &list);

// The placeholder values of this machine and catalogue.
PlaceholderValues placeholderValuesFor(const DeliveryContext &ctx, const std::string &testTitle,
                                       const std::string &copyright);

// The test name at the selected index, as the launch modes and the score history take it.
std::string selectedTestName(const DeliveryContext &ctx);

} // namespace bd
