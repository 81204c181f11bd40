#pragma once

#include "delivery_context.h"

#include <string_view>

namespace bd {

inline constexpr std::string_view SelectTestText = "Please select a test.";
inline constexpr std::string_view InitErrorText = "There was an error in trying to initialize the test.";
inline constexpr std::string_view InitErrorTitle = "Initialization Error";
inline constexpr std::string_view FlashUnavailableText = "Flash Cards are unavailable for the selected test.";
inline constexpr std::string_view FlashUnavailableTitle = "Flash Cards Unavailable";
inline constexpr std::string_view CertificationDetails = "Standard Test (Default Authored Features)";
// Certification refuses to run while an old result stays in the test folder; the reason goes
// between the two lines.
inline constexpr std::string_view OldResultStaysText =
    "The test cannot start, because a result left by an earlier run cannot be removed.";
inline constexpr std::string_view OldResultWouldCountText = "It would be counted as the result of this run.";

// The three deliveries of the selected test. Each answers "Please select a test." when none
// is selected; learning and certification mode wait for the test player and record the score.
void doLaunchLearningMode(const DeliveryContext &ctx);
void doLaunchCertificationMode(const DeliveryContext &ctx);
void doLaunchFlashCards(const DeliveryContext &ctx);

// Score history commands. A history that cannot be deleted is reported.
void doViewScoreHistory(const DeliveryContext &ctx);
void doDeleteScoreHistory(const DeliveryContext &ctx);

} // namespace bd
