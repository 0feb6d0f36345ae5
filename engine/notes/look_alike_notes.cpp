#include "engine/notes/look_alike_notes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/c_locale.h"
#include "engine/notes/convert_hint.h"
#include "engine/notes/look_alikes.h"

namespace skarnet::notes {
namespace {

// The lowest first byte of a look-alike: every one is a multi-byte character.
constexpr unsigned char kFirstLeadByte = 0xC2;

// "19–20" is a range, harmless; "d6–1" and "–1" mean a minus.
bool IsRange(const QuotedText& text, std::size_t i) {
  std::size_t a = i;
  while (a > 0 && IsDigit(text.At(a - 1))) --a;
  return a < i && !(a > 0 && (text.At(a - 1) == 'd' || text.At(a - 1) == 'D'));
}

// Whether the '/' right before i is the last one before the ')' or ',' that
// ends the critical fields, so that it sets the threat range. Looks only a
// short way ahead; an answer not found there counts as no.
bool LastSlashBeforeStop(const QuotedText& text, std::size_t i) {
  for (std::size_t j = i; j < text.Size() && j - i < 4 * kQuoteBytes; ++j) {
    if (text.At(j) == ')' || text.At(j) == ',') return true;
    if (text.At(j) == '/') return false;
  }
  return false;
}

void LookAlikeNote(const QuotedText& text, NoteList& notes, std::size_t i, const LookAlike& l) {
  const char before = i > 0 ? text.At(i - 1) : '\0';
  const char after = text.At(i + l.size);
  if (l.kind == LookKind::kDash && (!IsDigit(after) || IsRange(text, i))) return;
  if (l.kind == LookKind::kTimes && before != '/' && !IsDigit(before) && !IsDigit(after)) return;
  notes.Offer(i, [&] {
    const auto [a, b] = text.Word(i, l.size);
    const std::string word = text.Quote(a, b);
    const std::string fixed = Repair(text.View().substr(a, b - a));
    const std::string hint =
        OrConvert(l.kind == LookKind::kSpace ? "Replace it with a plain blank" : "Write " + fixed);
    const std::string subject = std::string("The ") + l.name + " in " + word;
    switch (l.kind) {
      case LookKind::kDash:
        return Note{subject + " is not read as a sign; only the plain \"-\" is.", hint};
      case LookKind::kTimes:
        if (before == '/') {
          if (LastSlashBeforeStop(text, i)) {
            return Note{subject +
                            " is not the letter x, so it is read as a critical range of "
                            "0 and every hit threatens a critical hit.",
                        hint};
          }
          return Note{subject + " is not the letter x, so it is not read as a critical multiplier.",
                      hint};
        }
        return Note{subject + " is not read as the letter x.", hint};
      case LookKind::kSpace:
        break;
    }
    return Note{subject + " is not read as a blank.", hint};
  });
}

}  // namespace

void LookAlikeNotes(const QuotedText& text, ReadingState& state) {
  // Sorted, so that a list with a look-alike in every entry stays fast.
  std::vector<std::size_t>& handled = state.handled;
  std::sort(handled.begin(), handled.end());
  for (std::size_t i = 0; i < text.Size();) {
    const LookAlike* l = text.Byte(i) >= kFirstLeadByte ? LookAlikeAt(text.Data() + i) : nullptr;
    if (l == nullptr) {
      ++i;
      continue;
    }
    if (!std::binary_search(handled.begin(), handled.end(), i)) {
      LookAlikeNote(text, state.notes, i, *l);
    }
    i += l->size;
  }
}

}  // namespace skarnet::notes
