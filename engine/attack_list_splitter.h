#pragma once
// Cuts the text after " Atk " into attack entries and groups, the one way both
// Creature and the reading notes walk a list. It says where each entry starts
// and where its ',' or ';' is; reading an entry is Attack's job, not this one's.
// The cut ignores parentheses, so "(1d6 plus poison, DC 14)" makes two entries,
// because stored stat blocks are read that way.

#include <cstddef>
#include <cstring>
#include <string_view>

namespace skarnet {

class AttackListSplitter {
 public:
  // list is the text right after the key, up to its NUL.
  explicit AttackListSplitter(const char* list) : start_(list) { Cut(); }

  // Whether the cursor stands on an entry; once false, it stays false.
  bool HasEntry() const { return !done_ && *start_ != '\0'; }

  // The entry runs from Start() to End(): the first ',' or ';' at or after
  // Start(), or the NUL. An entry's scans may still read past End().
  const char* Start() const { return start_; }
  const char* End() const { return end_; }

  // 0 for the first group; each ", or " opens the next. Every group after the
  // first is ranged.
  int Group() const { return group_; }

  // Whether no entry follows this one: the list ends at a ';', at the NUL, or
  // at a comma that is the last byte of the text.
  bool Last() const { return *end_ != ',' || end_[1] == '\0'; }

  // Whether the comma after this entry opens the next group. Only "or " two
  // bytes after the comma is looked for: the byte right after the comma is
  // passed over whatever it is, as for every comma.
  bool OrFollows() const {
    return !Last() && std::strncmp(end_ + kAfterComma, kOr.data(), kOr.size()) == 0;
  }

  // Moves to the next entry, past ", " or ", or ".
  void Next() {
    if (Last()) {
      done_ = true;
      return;
    }
    const bool orFollows = OrFollows();
    start_ = end_ + kAfterComma + (orFollows ? kOr.size() : 0);
    if (orFollows) ++group_;
    Cut();
  }

 private:
  // The comma and the byte after it, normally a blank.
  static constexpr std::size_t kAfterComma = 2;
  static constexpr std::string_view kOr = "or ";

  void Cut() { end_ = start_ + std::strcspn(start_, ",;"); }

  const char* start_;
  const char* end_ = nullptr;
  int group_ = 0;
  bool done_ = false;
};

}  // namespace skarnet
