#pragma once
// Alignments as stat blocks print them ("CE", "Often chaotic evil", "Always
// neutral") read as the code the reader takes after " AL ". Only codes of the
// reader's own table are given; "Any" and other words give none.

#include <optional>
#include <string>
#include <string_view>

namespace skarnet::import {

// The code that value begins with ("CE Large giant"), if its first word is one.
std::optional<std::string> AlignmentCodeAtStart(std::string_view value);

// The code of value: its first word as a code, else the alignment its words
// name ("Often chaotic evil" is CE).
std::optional<std::string> AlignmentCode(std::string_view value);

}  // namespace skarnet::import
