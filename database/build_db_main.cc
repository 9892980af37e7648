// mdx-build-db [--report REPORT_FILE] SOURCE_FOLDER OUTPUT_FILE
// Builds the MEDALDEX database from SOURCE_FOLDER/summer.csv and SOURCE_FOLDER/winter.csv
// and prints what it did; with --report the full report, with every source event given a
// new key word, goes to REPORT_FILE and the output keeps to the figures. The database is written to
// a temporary file beside OUTPUT_FILE and renamed into place, so a failed build never leaves a
// partial database behind.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "database_builder.h"
#include "vocabulary.h"
#include "vocabulary_tables.h"

namespace {

// Far more than the tables will ever hold; a larger file is not a medal table.
constexpr std::uintmax_t kMaxSourceBytes = 256u << 20;

bool ReadWholeFile(const std::filesystem::path& path, std::string* text, std::string* error) {
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    *error = "cannot read " + path.string() + ": " + ec.message();
    return false;
  }
  if (size > kMaxSourceBytes) {
    *error = path.string() + " is too large for a medal table (" + std::to_string(size) + " bytes)";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  if (!in.good() && !in.eof()) {
    *error = "cannot read " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  *text = contents.str();
  return true;
}

bool WriteAtomically(const std::filesystem::path& path, const std::string& text,
                     std::string* error) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
      *error = "cannot write " + temporary.string() + ": " + std::strerror(errno);
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    *error = "cannot rename " + temporary.string() + " to " + path.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

int Fail(const std::string& message) {
  std::cerr << "mdx-build-db: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string report_file;
  if (arguments.size() == 4 && arguments[0] == "--report") {
    report_file = arguments[1];
    arguments.erase(arguments.begin(), arguments.begin() + 2);
  }
  if (arguments.size() != 2) {
    std::cerr << "usage: mdx-build-db [--report REPORT_FILE] SOURCE_FOLDER OUTPUT_FILE\n"
                 "  reads SOURCE_FOLDER/summer.csv and SOURCE_FOLDER/winter.csv\n";
    return 2;
  }
  const std::filesystem::path folder = arguments[0];
  const std::filesystem::path output = arguments[1];

  mdx::Vocabulary vocabulary = mdx::Vocabulary::FromPages(mdx::EventPages(), mdx::CountryCells());
  if (!vocabulary.ok()) return Fail(vocabulary.error());

  std::vector<mdx::SourceFile> sources = {{(folder / "summer.csv").string(), 'S', ""},
                                          {(folder / "winter.csv").string(), 'W', ""}};
  for (mdx::SourceFile& source : sources) {
    std::string error;
    if (!ReadWholeFile(source.name, &source.text, &error)) return Fail(error);
  }

  mdx::BuildResult result = mdx::BuildDatabase(sources, vocabulary);
  if (!result.ok) return Fail(result.error);

  std::string error;
  if (!WriteAtomically(output, result.database, &error)) return Fail(error);
  std::cout << "mdx-build-db: wrote " << output.string() << "\n";
  if (report_file.empty()) {
    std::cout << mdx::FormatReport(result.report);
    return 0;
  }
  if (!WriteAtomically(report_file, mdx::FormatReport(result.report), &error)) return Fail(error);
  std::cout << mdx::FormatReport(result.report, false) << "Full report: " << report_file << "\n";
  return 0;
}
