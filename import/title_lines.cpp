/*
 * Tells a monster's name from the line of its size and type. TypePhraseEnd reads an optional
 * alignment code, a size, a type and subtypes in parentheses; TypeLineStart tries it at the word
 * starts of a title, and NameAmongTitles uses the place found to cut a title or set it aside. A
 * result of npos means no match and has to be tested before it serves as an index.
 */
#include "import/title_lines.h"

#include "import/alignment_words.h"
#include "import/value_scanner.h"

namespace skarnet::import {
namespace {

// Medium-size has to stand before Medium: WordAt accepts a '-' after a word and WordOf takes the
// first match, so the shorter word would leave "-size" unread.
constexpr std::string_view kSizes[] = {"Fine",  "Diminutive", "Tiny",       "Small",   "Medium-size",
                                       "Medium", "Large",     "Huge",       "Gargantuan", "Colossal"};
// Two-word types first, so that "Magical Beast" is not read as "Magical".
constexpr std::string_view kTypes[] = {
    "magical beast", "monstrous humanoid", "aberration", "animal",    "beast",  "construct",
    "dragon",        "elemental",          "fey",        "giant",     "humanoid", "ooze",
    "outsider",      "plant",              "shapechanger", "undead",  "vermin",
};

// Subtypes are a few words; looking no further keeps a long line linear.
constexpr std::size_t kMaxSubtypeBytes = 120;

// Where the word of words at i ends, or npos.
template <std::size_t N>
std::size_t WordOf(std::string_view s, std::size_t i, const std::string_view (&words)[N]) {
  for (const std::string_view word : words) {
    if (WordAt(s, i, word)) return i + word.size();
  }
  return std::string_view::npos;
}

}  // namespace

bool OpensTypePhrase(std::string_view word) {
  if (const auto code = AlignmentCodeAtStart(word); code && *code == word) return true;
  // A size must fill the whole word: "Large" ends at 5 of 5 bytes and counts, "Large," ends at 5
  // of 6 and does not.
  return WordOf(word, 0, kSizes) == word.size() || WordAt(word, 0, "magical") ||
         WordAt(word, 0, "monstrous");
}

SourceText HeadingText(const SourceText& title) {
  std::size_t hashes = 0;
  while (hashes < title.Size() && title[hashes] == '#') ++hashes;
  return title.Trimmed(hashes, title.Size());
}

std::size_t TypePhraseEnd(std::string_view s, std::size_t i) {
  constexpr std::size_t npos = std::string_view::npos;
  if (i < s.size() && IsAsciiLetter(s[i])) {
    if (const auto code = AlignmentCodeAtStart(s.substr(i, 3)); code && i + code->size() < s.size() &&
                                                                s[i + code->size()] == ' ') {
      // "N Large construct": an alignment counts only before a size.
      const std::size_t size = SkipBlanks(s, i + code->size());
      // In "N Large construct" the code ends at 1 and the size starts at 2, so i becomes 2, and
      // the phrase ends at 17.
      if (WordOf(s, size, kSizes) != npos) i = size;
    }
  }
  std::size_t j = WordOf(s, i, kSizes);
  if (j == npos || j >= s.size() || s[j] != ' ') return npos;
  j = WordOf(s, SkipBlanks(s, j), kTypes);
  if (j == npos) return npos;
  // Subtypes in parentheses: "(Angel, Extraplanar, Good)".
  const std::size_t open = SkipBlanks(s, j);
  if (open < s.size() && s[open] == '(') {
    const std::size_t close = s.substr(open, kMaxSubtypeBytes).find(')');
    // close counts from open, not from the start of s. With no ')' in reach j stays at the type's
    // end: "Large Giant (Fire" gives 11.
    if (close != npos) j = open + close + 1;
  }
  return j;
}

std::size_t TypeLineStart(std::string_view title) {
  std::size_t end = title.size();
  while (end > 0 && (title[end - 1] == ' ' || title[end - 1] == '\t')) --end;
  std::size_t start = std::string_view::npos;
  for (std::size_t i = 0; i < end; ++i) {
    if (i > 0 && title[i - 1] != ' ') continue;
    // The phrase must reach the trimmed end: in "Large Giant Bob" it ends at 11 of 15, so the
    // title does not end in a type.
    if (TypePhraseEnd(title, i) == end) start = i;
  }
  return start;
}

SourceText WithoutRepeat(const SourceText& name) {
  const std::string_view s = name.View();
  if (s.size() % 2 == 0) return name;
  // A name, a blank and the same name make an odd length: "Owlbear Owlbear" has 15 bytes, its
  // blank at 7. Case must match too.
  const std::size_t half = s.size() / 2;
  if (s[half] == ' ' && s.substr(0, half) == s.substr(half + 1)) return name.Slice(0, half);
  return name;
}

std::optional<SourceText> NameAmongTitles(const std::vector<SourceText>& titles,
                                          ChangeList& changes) {
  const SourceText* typeLine = nullptr;
  for (const SourceText& title : titles) {
    const SourceText t = title.Trimmed();
    if (t.Empty()) continue;
    const std::size_t type = TypeLineStart(t.View());
    if (type == std::string_view::npos) return WithoutRepeat(t);
    if (type > 0) return WithoutRepeat(t.Trimmed(0, type));
    // Points into titles, which outlives the loop; t is gone after each pass.
    if (typeLine == nullptr) typeLine = &title;
  }
  if (typeLine != nullptr) {
    const SourceText t = typeLine->Trimmed();
    changes.Add(Change::Kind::kNoName, SourceSpan{t.StartOrigin(), t.StartOrigin()}, t.Text(),
                "The block has no row with the monster's name, so its line of size and type "
                "is written as the name.");
    return t;
  }
  changes.Add(Change::Kind::kNoName, SourceSpan{}, "",
              "The block has no row with the monster's name, so the line has none.");
  return std::nullopt;
}

}  // namespace skarnet::import
