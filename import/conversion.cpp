/*
 * Names a layout in words and builds the Conversion that carries a refusal.
 */
#include "import/conversion.h"

#include <utility>

namespace skarnet::import {

const char* LayoutName(Layout layout) {
  switch (layout) {
    case Layout::kOneLine:
      return "one-line";
    case Layout::kOneLineTidied:
      return "one-line, tidied";
    case Layout::kFull:
      return "full";
    case Layout::kNewer:
      return "newer";
  }
  return "";
}

Conversion Conversion::Refusing(std::string reason) {
  // line, changes and written stay empty, and layout keeps its default, kOneLine.
  Conversion c;
  c.refusal = skarnet::Refusal(std::move(reason));
  return c;
}

}  // namespace skarnet::import
