// A fight file, as a file opened in the window, a file or link opened in the
// page, or --encounter reads it: any bytes. Each is read, or refused with a
// reason and nothing else; what is read writes out as a file that reads back
// as the same fight and writes the same bytes again. The form opens it the
// same way, and the fight it then holds writes out and reads back as itself.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fight/fight_file.h"
#include "fight/fight_form.h"

using namespace skarnet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const FightFile file = ReadFightFile(text);
  if (file.Refused()) {
    if (file.refusal.Reason().empty() || !file.groups.empty() || !file.party.empty() ||
        !(file.settings == FightSettings{}) || file.refusal.Reason().size() > 400) {
      std::abort();
    }
  } else {
    if (file.groups.size() != file.groupLines.size() || file.party.size() != file.partyLines.size()) std::abort();
    const std::string written = WriteFightFile(file);
    const FightFile back = ReadFightFile(written);
    if (back.Refused() || WriteFightFile(back) != written) std::abort();
  }

  // The form holds at most what the box and lists can: opened, it is
  // written out as itself.
  FightForm form;
  const Refusal refused = form.Open(text);
  if (refused.Refused() != file.Refused()) std::abort();
  if (refused.Refused()) return 0;
  const std::string saved = form.FileText();
  FightForm again;
  if (again.Open(saved).Refused() || again.FileText() != saved || again.Modified() || form.Modified()) std::abort();
  return 0;
}
