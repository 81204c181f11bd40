#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bd {

// Helpers for the exam product's record files: fixed-length records without a header, text
// fields space-filled to their width, numbers little-endian, fields packed without gaps.

// Record n (1-based) of length len. Bytes past the end of the data read as zero, as a random
// access read past the end of file gives them.
std::string recordAt(std::string_view data, int64_t n, size_t len);
// Number of whole records; a trailing partial record is not counted.
int64_t wholeRecordCount(uint64_t fileSize, size_t len);
// The file length divided by the record length to the nearest whole number, halves to even.
int64_t roundedRecordCount(uint64_t fileSize, size_t len);

// A text field with the spaces trimmed off both ends. Zero bytes at its end are bytes read past
// the end of the file, not text, and are dropped first: a missing file gives empty texts.
std::string readTextField(std::string_view record, size_t offset, size_t width);
// Space-fills the field; a longer text is cut to the width.
void writeTextField(std::string &record, size_t offset, size_t width, std::string_view text);

int16_t readInt16(std::string_view record, size_t offset);
int32_t readInt32(std::string_view record, size_t offset);
float readSingle(std::string_view record, size_t offset);
void writeInt16(std::string &record, size_t offset, int16_t value);
void writeInt32(std::string &record, size_t offset, int32_t value);
void writeSingle(std::string &record, size_t offset, float value);

} // namespace bd
