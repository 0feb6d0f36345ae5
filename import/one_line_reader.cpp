/*
 * Reads the Markdown first, so that a colon in a link's target cannot end the name, then takes the
 * fields from what follows.
 */
#include "import/one_line_reader.h"

#include "import/field_reader.h"
#include "import/markdown_text.h"

namespace skarnet::import {

StatBlockFields ReadOneLine(const SourceText& line, ChangeList& changes) {
  const SourceText text = PlainMarkdown(line);
  StatBlockFields fields;
  const std::size_t colon = text.View().find(':');
  // Stays 0 without a colon, so the whole line is read as fields.
  std::size_t from = 0;
  if (colon != std::string_view::npos) {
    fields.name = text.Trimmed(0, colon);
    from = colon + 1;
  }
  const SourceText rest = text.Slice(from, text.Size());
  ReadFields(rest, fields, changes);
  FindMissingFields(rest, fields);
  return fields;
}

}  // namespace skarnet::import
