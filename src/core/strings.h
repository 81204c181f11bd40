#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bd {

// Letter case folds for the ASCII letters only, as names and keywords are compared.
char lowerChar(char c);
std::string toLower(std::string_view s);
std::string toUpper(std::string_view s);
bool equalsNoCase(std::string_view a, std::string_view b);
bool startsWith(std::string_view s, std::string_view prefix);
// Trims blanks (spaces and tabs) off both ends, as the classic toolkit's Trim does for spaces.
std::string_view trimBlanks(std::string_view s);
// Trims spaces only, as the exam product's fixed-width fields are filled.
std::string_view trimSpaces(std::string_view s);
// Replaces every occurrence, scanning left to right; the inserted text is not scanned again.
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to);
// Splits at every occurrence of sep; an empty input gives one empty piece.
std::vector<std::string> split(std::string_view s, char sep);

} // namespace bd
