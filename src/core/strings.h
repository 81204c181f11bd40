#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace bd {

// Letter case folds for the ASCII letters only, as names and keywords are compared.
char lowerChar(char c);
std::string toLower(std::string_view s);
std::string toUpper(std::string_view s);
bool equalsNoCase(std::string_view a, std::string_view b);

// Letter case folded in the exam product's code page (Windows-1252): the ASCII letters and the
// code page's own (À-Þ with à-þ except × and ÷, Š š, Œ œ, Ž ž, Ÿ ÿ), as the original platform's
// case-insensitive comparisons fold them. For texts that are code-page bytes: descriptions' tags,
// dependency-list entries. Folding UTF-8 this way would change its lead bytes.
char lowerCp1252(char c);
std::string toLowerCp1252(std::string_view s);
bool equalsNoCaseCp1252(std::string_view a, std::string_view b);
// Where what is in the text, ignoring letter case as above; npos when it is not.
size_t findNoCaseCp1252(std::string_view text, std::string_view what, size_t from = 0);
bool startsWith(std::string_view s, std::string_view prefix);
// Trims blanks (spaces and tabs) off both ends, as the classic toolkit's Trim does for spaces.
std::string_view trimBlanks(std::string_view s);
// Trims spaces only, as the exam product's fixed-width fields are filled.
std::string_view trimSpaces(std::string_view s);
// Replaces every occurrence, scanning left to right; the inserted text is not scanned again.
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to);
// Appends the pieces in turn: for texts put together from many short parts.
void appendAll(std::string &out, std::initializer_list<std::string_view> pieces);
// Splits at every occurrence of sep; an empty input gives one empty piece.
std::vector<std::string> split(std::string_view s, char sep);

} // namespace bd
