#pragma once
// What a reading note's hint adds when the note shows that the text is in a
// layout that skarnet-cli convert rewrites into the one-line form: a key
// written out in full, after a line break or after its number, a typographic
// sign, "or" without its comma, a note inside the damage's parentheses. The
// hand-made fix stays first; the converter fixes all of them at once.

#include <string>

namespace skarnet::notes {

// The command line's way to convert; a screen converts a paste as it lands,
// and says so instead (kOrPasteAgain).
inline constexpr const char* kOrConvertWithCli =
    ", or let skarnet-cli convert rewrite the whole stat block (match, curve and batch take --convert)";
inline constexpr const char* kOrPasteAgain = ", or paste the whole stat block again: a paste is converted as it lands";

inline std::string OrConvert(std::string hint) { return hint + kOrConvertWithCli; }

}  // namespace skarnet::notes
