#include "fight/fight_words.h"

namespace skarnet {

std::string WithoutAccessKey(const char* words) {
  std::string shown;
  for (const char* c = words; *c != '\0'; ++c) {
    // "&&" stands for an '&' shown as it is.
    if (*c == '&' && *++c == '\0') break;
    shown += *c;
  }
  return shown;
}

}  // namespace skarnet
