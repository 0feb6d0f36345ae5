#include "import/full_layout_reader.h"

#include <algorithm>
#include <set>

#include "import/damage_row.h"
#include "import/field_reader.h"
#include "import/markdown_text.h"
#include "import/title_lines.h"
#include "import/value_scanner.h"

namespace skarnet::import {
namespace {

// Row keys are a few words: "Hit Dice", "Space/Reach", "Base Attack/Grapple".
constexpr std::size_t kMaxKeyBytes = 40;

bool IsRowKey(std::string_view key) {
  if (key.empty() || key.size() > kMaxKeyBytes || !IsAsciiLetter(key.front())) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return IsAsciiLetter(c) || c == ' ' || c == '/' || c == '-' || c == '\'';
  });
}

// A row with text in its key's cell only, which names no field.
bool IsTitleRow(const TableRow& row) {
  if (row.key.Trimmed().Empty() || FieldNamed(row.key.View())) return false;
  return std::all_of(row.cells.begin(), row.cells.end(), [](const SourceText& c) { return c.Trimmed().Empty(); });
}

void AppendTo(SourceText& cell, const SourceText& more) {
  if (!cell.Empty()) cell.PushJoin(' ');
  cell.Append(more);
}

}  // namespace

FullLayout::FullLayout(const std::vector<SourceText>& lines) {
  for (TableRow& row : ReadTableRows(lines)) {
    if (row.loose) {
      AddLoose(row.key);
    } else if (rows_.empty() && IsTitleRow(row)) {
      // A simple table's rows above the first row of a field: the name and
      // the type line, in the key's column with nothing beside them.
      TableRow title;
      title.loose = true;
      title.cells.push_back(row.key);
      titles_.push_back(std::move(title));
    } else if (!row.key.Trimmed().Empty()) {
      rows_.push_back(std::move(row));
      lastLoose_ = false;
    } else if (rows_.empty()) {
      titles_.push_back(std::move(row));
    } else {
      // A cell that wraps onto a row of its own, its key cell empty.
      TableRow& last = rows_.back();
      if (last.cells.size() < row.cells.size()) last.cells.resize(row.cells.size());
      for (std::size_t k = 0; k < row.cells.size(); ++k) {
        if (!row.cells[k].Empty()) AppendTo(last.cells[k], row.cells[k]);
      }
    }
  }
  for (const TableRow& row : rows_) {
    if (FieldNamed(row.key.View())) monsters_ = std::max(monsters_, row.cells.size());
  }
}

void FullLayout::AddLoose(const SourceText& raw) {
  const SourceText line = PlainMarkdown(raw).Trimmed();
  if (line.Empty()) return;
  const std::size_t colon = line.View().find(':');
  if (colon != std::string_view::npos && IsRowKey(line.Trimmed(0, colon).View())) {
    TableRow row;
    row.key = line.Trimmed(0, colon);
    row.cells.push_back(line.Trimmed(colon + 1, line.Size()));
    openParens_ = OpenParens(row.cells.back().View());
    rows_.push_back(std::move(row));
    lastLoose_ = true;
    return;
  }
  if (rows_.empty()) {
    TableRow title;
    title.loose = true;
    title.cells.push_back(HeadingText(line));
    titles_.push_back(std::move(title));
    return;
  }
  // A row broken where the text was wrapped goes on: after a key whose value
  // is on the next line, inside parentheses, or as any field goes on.
  if (!lastLoose_) return;
  SourceText& value = rows_.back().cells.back();
  if (value.Empty() || ContinuesField(value.View(), line.View(), openParens_)) {
    AppendTo(value, line);
    openParens_ = OpenParens(line.View(), openParens_);
  }
}

bool FullLayout::Recognized() const {
  std::set<Field> named;
  for (const TableRow& row : rows_) {
    if (const auto field = FieldNamed(row.key.View())) named.insert(*field);
  }
  return named.size() >= 2;
}

StatBlockFields FullLayout::Read(std::size_t column, ChangeList& changes) const {
  StatBlockFields fields;
  const std::size_t k = column - 1;
  // A table's title row names each column its own; a heading of plain text
  // above the table stands for them when there is none.
  std::vector<SourceText> titles;
  for (const bool loose : {false, true}) {
    for (const TableRow& title : titles_) {
      const std::size_t at = loose ? 0 : k;
      if (title.loose == loose && at < title.cells.size()) titles.push_back(title.cells[at]);
    }
  }
  // A "Size/Type:" row is the type line; it stands in for a name only when
  // nothing better is found.
  for (const TableRow& row : rows_) {
    const std::string_view key = row.key.View();
    if ((key == "Size/Type" || key == "Type") && k < row.cells.size()) titles.push_back(row.cells[k]);
  }
  fields.name = NameAmongTitles(titles, changes);
  for (const TableRow& row : rows_) {
    const auto field = FieldNamed(row.key.View());
    if (!field || k >= row.cells.size()) continue;
    const SourceText value = row.cells[k].Trimmed();
    if (!value.Empty()) fields.Offer(*field, value);
  }
  if (!fields[Field::kAttack] && !fields[Field::kFullAttack]) {
    const SourceText* attacks = Cell("Attacks", k);
    const SourceText* damage = Cell("Damage", k);
    if (attacks != nullptr && damage != nullptr) {
      if (auto list = AttacksWithDamage(*attacks, *damage, changes)) fields.Offer(Field::kFullAttack, *list);
    }
  }
  return fields;
}

const SourceText* FullLayout::Cell(std::string_view key, std::size_t column) const {
  for (const TableRow& row : rows_) {
    if (row.key.View() == key && column < row.cells.size() && !row.cells[column].Trimmed().Empty()) {
      return &row.cells[column];
    }
  }
  return nullptr;
}

}  // namespace skarnet::import
