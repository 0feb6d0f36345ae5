#pragma once
// Reads Markdown's inline marks as what they stand for: a backslash escape as
// the character it escapes, "--" and "---" as a dash, the asterisks and
// underscores of emphasis (around a magic item, a bold row key) as nothing,
// a link as its text, "<br>" as a blank. Tables and other block structure are
// import/table_rows.h's; this sees one line or cell at a time.

#include "import/source_text.h"

namespace skarnet::import {

SourceText PlainMarkdown(const SourceText& text);

}  // namespace skarnet::import
