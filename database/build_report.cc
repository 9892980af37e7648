/*
 * Turns a filled BuildReport into plain text, one newline-ended line for each figure or entry.
 * FormatReport walks the lists in a fixed order and appends to a single string through two
 * lambdas: one writes in both forms of the report, the other only in the full one, so the short
 * form keeps the counts and drops the details. Nothing is sorted or checked here, so entries
 * appear in the order the builder left them.
 */
#include "database/build_report.h"

#include <set>

namespace mdx {
namespace {

// Equal ends collapse to one year: 1900 and 1900 give "1900", 1896 and 1984 give "1896-1984".
std::string YearSpan(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace

std::string DescribeSourceEvent(const SourceEvent& e) {
  // The leading std::string makes + append the season as a character; a bare literal plus a char
  // would move a pointer instead.
  return std::string("(") + e.season + ") " + e.discipline + " / " + e.gender + " / " + e.event;
}

std::string FormatReport(const BuildReport& report, bool full) {
  std::string text;
  auto line = [&text](const std::string& s) { text += s + "\n"; };
  // Each item of a list, in the full report only.
  auto item = [&](const std::string& s) {
    if (full) line(s);
  };
  line("Records written: " + std::to_string(report.records) + " (Games " +
       std::to_string(kFirstYear) + "-" + std::to_string(report.last_games) + "; " +
       std::to_string(report.later_rows) + " rows of later Games not written)");
  line("Source events mapped to listed key words: " + std::to_string(report.listed_events.size()));
  // Several source events can share one new key word, so the set counts words while
  // new_events.size() counts events.
  std::set<std::string> new_keywords;
  for (const ReportedEvent& e : report.new_events) new_keywords.insert(e.keyword);
  line("Source events given new key words: " + std::to_string(report.new_events.size()) + " (" +
       std::to_string(new_keywords.size()) + " new key words)");
  for (const ReportedEvent& e : report.new_events) {
    std::string keyword = e.keyword;
    // Pads with blanks to line up the columns. It cuts nothing, since NewKeywordFault refuses new
    // key words longer than kKeywordWidth.
    keyword.resize(kKeywordWidth, ' ');
    item("  " + keyword + " " + std::string(DesignatorText(e.designator)) + " " +
         YearSpan(e.first_year, e.last_year) + "  " + DescribeSourceEvent(e.event));
  }
  line("Listed key words without records: " + std::to_string(report.unused_keywords.size()));
  for (const UnusedListing& u : report.unused_keywords) item("  " + u.keyword + ": " + u.reason);
  line("Listed categories without records: " + std::to_string(report.unused_categories.size()));
  for (const UnusedListing& u : report.unused_categories) {
    item("  " + u.designator + " " + u.keyword + ": " + u.reason);
  }
  line("Listed country codes without records: " + std::to_string(report.unused_countries.size()));
  for (const std::string& c : report.unused_countries) item("  " + c);
  int decided = 0;
  for (const DesignatorDecision& d : report.designator_decisions) {
    // Under -M- only the women's entries differ from the designator; under -P- and -B- every
    // record does. An open event with 10 men's records and 2 entries in other_gender adds 2, a
    // pairs event with 10 and 10 adds 20.
    decided += d.designator == Designator::kMen ? static_cast<int>(d.other_gender.size())
                                                : d.men_records + d.women_records;
  }
  line("Designators that are not the athletes' gender: " +
       std::to_string(report.designator_decisions.size()) + " events, " + std::to_string(decided) +
       " records");
  for (const DesignatorDecision& d : report.designator_decisions) {
    std::string keyword = d.keyword;
    keyword.resize(kKeywordWidth, ' ');
    std::string why = d.designator == Designator::kPairs  ? "a woman and a man together"
                      : d.designator == Designator::kBoth ? "men and women together"
                                                          : "open event, women in the men's field";
    item("  " + keyword + " " + std::string(DesignatorText(d.designator)) + " " +
         YearSpan(d.first_year, d.last_year) + "  (" + d.season + ") " + d.discipline + " / " +
         d.event + ": " + why + " (" + std::to_string(d.men_records) + " men's, " +
         std::to_string(d.women_records) + " women's records)");
    for (const std::string& record : d.other_gender) item("    " + record);
  }
  // Left out when empty, as are the rewritten names below; the other lists print a count of 0.
  if (!report.without_country.empty()) {
    line("Records without a country code (the source gives none): " +
         std::to_string(report.without_country.size()));
    for (const std::string& r : report.without_country) item("  " + r);
  }
  line("Names shortened to fit 79 columns: " + std::to_string(report.shortened_names.size()));
  for (const std::string& n : report.shortened_names) item("  " + n);
  if (!report.rewritten_names.empty()) {
    line("Names rewritten to hold no designator, Games mark or medal: " +
         std::to_string(report.rewritten_names.size()));
    for (const std::string& n : report.rewritten_names) item("  " + n);
  }
  return text;
}

}  // namespace mdx
