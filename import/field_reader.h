#pragma once
// The names fields go by in every layout ("AC" and "Armor Class", "Spd" and
// "Speed", "Full Atk" and "Full Attack", ...) and the reading of text made of
// fields separated by ';', as one-liners and the lines of the newer layout
// are: each field's name at its start, in any case, its value after it; the
// "; or" that continues an attack list is no new field. Which text holds
// fields is for each layout's reader to say.

#include <optional>
#include <string>
#include <string_view>

#include "import/change_list.h"
#include "import/source_text.h"
#include "import/stat_block_fields.h"

namespace skarnet::import {

struct FieldKey {
  Field field;
  std::size_t end;  // just past the name
};

// The field whose name stands at i, as a word of its own.
std::optional<FieldKey> FieldKeyAt(std::string_view s, std::size_t i);

// The field whose name is all of key (a row's key cell, less its colon).
std::optional<Field> FieldNamed(std::string_view key);

// The value after a name that ends at i: past blanks and one ':' or '='.
std::size_t ValueStart(std::string_view s, std::size_t i);

// name without the words a reader could take as a key: the reader's own
// ("AC", "hp", "Atk", ...) and the field names looked for here ("Full
// Attack", "Speed", ...), in their own case, so that a key left out of the
// line is not found inside a name instead. Words end up one blank apart.
// removed, if given, is set when a word was left out.
std::string WithoutKeyWords(std::string_view name, bool* removed = nullptr);

// Whether line goes on with the text before it, broken where it was copied
// or wrapped: the text before leaves a parenthesis open (openParens, as
// OpenParens counts them) or ends in ',', "or" or "and", or the line starts
// with a small letter, a digit, a sign or '('.
bool ContinuesField(std::string_view before, std::string_view line, int openParens = 0);

// How many parentheses are open after text, open of them before it.
int OpenParens(std::string_view text, int open = 0);

// Offers each field of text to fields. A field written as its number and then
// its name ("29 hp") is read as that number, with a change.
void ReadFields(const SourceText& text, StatBlockFields& fields, ChangeList& changes);

// Offers, for each field still missing, the first place its name stands
// anywhere in text after a blank, ',' or '(' (not "Base Atk", not the "Atk"
// of "Full Atk"), with its value up to the next ';'. This is how the reader
// finds keys, so a line the reader reads well is read here too.
void FindMissingFields(const SourceText& text, StatBlockFields& fields);

}  // namespace skarnet::import
