// The vocabulary as the database builder looks it up: every listed event key word with the
// categories its cells show and its place on the pages, and the country codes. Built from the
// vocabulary tables that the browser draws its pages from, so the database carries exactly the
// words the pages list.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/record.h"
#include "vocabulary/vocabulary_tables.h"

namespace mdx {

struct ListedKeyword {
  std::string keyword;
  int section = 0;                     // index into Vocabulary::sections()
  int order = 0;                       // position of its first cell among all cells, in page order
  std::vector<Designator> categories;  // who its cells say competes, in cell order

  bool Lists(Designator designator) const;
};

struct ListedCountry {
  std::string name;
  std::string code;
};

class Vocabulary {
 public:
  // The vocabulary of the given pages; ok() is false (with error()) when a cell's designator
  // is not one the pages' legend defines.
  static Vocabulary FromPages(std::span<const KeywordPage> pages,
                              std::span<const CountryCell> countries);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  const ListedKeyword* Find(std::string_view keyword) const;
  // The section with this heading, or -1.
  int SectionIndex(std::string_view heading) const;
  // The code the country pages give a country name, or nullptr.
  const char* CountryCode(std::string_view name) const;

  const std::vector<std::string>& sections() const { return sections_; }
  const std::vector<ListedKeyword>& keywords() const { return keywords_; }
  const std::vector<ListedCountry>& countries() const { return countries_; }

 private:
  std::string error_;
  std::vector<std::string> sections_;
  std::vector<ListedKeyword> keywords_;
  std::vector<ListedCountry> countries_;
};

}  // namespace mdx
