// mdx-build-db [--report REPORT_FILE] [--last-games YEAR] SOURCE_FOLDER OUTPUT_FILE
// Builds the MEDALDEX database of the Games 1896 to YEAR (1984 unless given) from
// SOURCE_FOLDER/summer.csv and SOURCE_FOLDER/winter.csv and prints the figures of what it did;
// with --report the full report goes to REPORT_FILE. It writes nothing but the
// files it is asked for, and only as regular files: an output that exists and is something else (a
// device, a FIFO, a symbolic link, a folder), that is one of the sources, or that is the other
// output, is refused before anything is read. Each file is written to a temporary file of a unique
// name in its folder, flushed to the disk and renamed into place, so a failed build leaves the old
// file as it was and builds that run at once each leave a whole database (the last rename wins).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/csv_reader.h"
#include "database/database_builder.h"
#include "database/vocabulary.h"
#include "finder/output/printable_name.h"
#include "finder/platform/posix_platform.h"
#include "vocabulary/vocabulary_tables.h"

namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] =
    "usage: mdx-build-db [--report REPORT_FILE] [--last-games YEAR] SOURCE_FOLDER OUTPUT_FILE\n"
    "Builds the MEDALDEX database OUTPUT_FILE from the medal-winners tables\n"
    "SOURCE_FOLDER/summer.csv and SOURCE_FOLDER/winter.csv and prints a short report.\n"
    "  --report REPORT_FILE  write the full report (every new key word, every designator\n"
    "                        that is not the athletes' gender, every name shortened or\n"
    "                        rewritten) to REPORT_FILE\n"
    "  --last-games YEAR     the Games held up to YEAR (1984 unless given; at most the\n"
    "                        source's last year, 2014 for the tables of 1896-2014)\n"
    "  --help                print this text\n"
    "OUTPUT_FILE and REPORT_FILE are written only as regular files, never over a source,\n"
    "a device, a FIFO, a symbolic link or each other.\n";

// Far more than the tables will ever hold; a larger file is not a medal table.
constexpr off_t kMaxSourceBytes = off_t{256} << 20;

struct Identity {
  dev_t device;
  ino_t inode;
  bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const struct stat& info) {
  return Identity{info.st_dev, info.st_ino};
}

// The temporary file being written, removed if the build is interrupted.
volatile std::sig_atomic_t temporary_set = 0;
char temporary_name[PATH_MAX + 1];

extern "C" void RemoveTemporaryAndDie(int signal_number) {
  if (temporary_set) unlink(temporary_name);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// A path to be written: refused unless it is absent or a regular file that is not one of the
// sources. Its identity, when it exists, goes to `existing`.
bool CheckOutputPath(const std::string& path, const std::vector<Identity>& sources,
                     std::optional<Identity>* existing, std::string* error) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    *error = "cannot use " + path + ": " + std::strerror(errno);
    return false;
  }
  if (S_ISLNK(info.st_mode)) {
    *error = path + " is a symbolic link; name the file itself, or remove the link";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    *error = path + " exists and is not a regular file; it is left as it is";
    return false;
  }
  *existing = IdentityOf(info);
  for (const Identity& source : sources) {
    if (source == **existing) {
      *error = path + " is one of the source tables; it is left as it is";
      return false;
    }
  }
  return true;
}

// The path as it will be reached: its folder resolved, its own name kept.
fs::path Resolved(const std::string& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  fs::path folder = fs::weakly_canonical(absolute.parent_path(), ec);
  return ec ? absolute.lexically_normal() : folder / absolute.filename();
}

class SourceTable {
 public:
  ~SourceTable() {
    if (fd_ >= 0) close(fd_);
  }
  bool Open(const std::string& path, std::string* error) {
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info;
    if (fd_ < 0 || fstat(fd_, &info) != 0) {
      *error = "cannot read " + path + ": " + std::strerror(errno);
      return false;
    }
    if (!S_ISREG(info.st_mode)) {
      *error = path + " is not a regular file";
      return false;
    }
    if (info.st_size > kMaxSourceBytes) {
      *error =
          path + " is too large for a medal table (" + std::to_string(info.st_size) + " bytes)";
      return false;
    }
    identity_ = IdentityOf(info);
    return true;
  }
  ssize_t Read(char* buffer, size_t size) {
    for (;;) {
      ssize_t got = read(fd_, buffer, size);
      if (got >= 0 || errno != EINTR) return got;
    }
  }
  // Known once Open has succeeded.
  Identity identity() const { return identity_; }

 private:
  int fd_ = -1;
  Identity identity_{};
};

// Writes a file of a unique name beside `path`, then renames it to `path`.
class AtomicFile {
 public:
  explicit AtomicFile(const std::string& path) : path_(path) {}
  ~AtomicFile() {
    if (fd_ >= 0) close(fd_);
    if (!temporary_.empty()) {
      temporary_set = 0;
      unlink(temporary_.c_str());
    }
  }

  bool Create(std::string* error) {
    fs::path target(path_);
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string name = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    if (name.size() > PATH_MAX) {
      *error = "the name " + path_ + " is too long";
      return false;
    }
    std::vector<char> pattern(name.begin(), name.end());
    pattern.push_back('\0');
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
      *error = "cannot write in " + folder.string() + ": " + std::strerror(errno);
      return false;
    }
    temporary_ = pattern.data();
    std::memcpy(temporary_name, temporary_.c_str(), temporary_.size() + 1);
    temporary_set = 1;
    // mkstemp makes the file private; the database is for every user, as the umask allows.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd_, 0666 & ~mask);
    return true;
  }

  bool Write(std::string_view data) {
    while (!data.empty()) {
      ssize_t wrote = write(fd_, data.data(), data.size());
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) {
        write_error_ = errno;
        return false;
      }
      data.remove_prefix(static_cast<size_t>(wrote));
    }
    return true;
  }

  // Flushes the file to the disk and renames it over `path`, which is looked at once more
  // first: if something that is not a regular file has appeared there, it is left alone.
  bool Commit(std::string* error) {
    if (write_error_ != 0 || fsync(fd_) != 0 || close(fd_) != 0) {
      int number = write_error_ != 0 ? write_error_ : errno;
      fd_ = -1;
      *error = "cannot write " + path_ + ": " + std::strerror(number);
      return false;
    }
    fd_ = -1;
    struct stat info;
    if (lstat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      *error = path_ + " is no longer a regular file; it is left as it is";
      return false;
    }
    if (rename(temporary_.c_str(), path_.c_str()) != 0) {
      *error = "cannot rename " + temporary_ + " to " + path_ + ": " + std::strerror(errno);
      return false;
    }
    temporary_set = 0;
    temporary_.clear();
    return true;
  }

 private:
  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  int write_error_ = 0;
};

// How the terminal reads what the builder prints, as the locale says.
sft::TerminalCharset Charset() {
  static const sft::TerminalCharset charset =
      sft::CharsetOfLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  return charset;
}

// One line the builder prints, with its control codes shown as '?' as the kit shows those of a
// file name: paths and the rows of the source are the user's bytes, and none may reach the
// terminal as a command or break the line.
void Say(std::ostream& stream, std::string_view line) {
  stream << sft::PrintableName(line, Charset()) << "\n";
}

int Fail(const std::string& message) {
  Say(std::cerr, "mdx-build-db: " + message);
  return 1;
}

// The short report, whose lines name events and key words of the source.
void PrintReport(const mdx::BuildReport& report) {
  std::cout << sft::PrintableLines(mdx::FormatReport(report, false), Charset());
}

// A year of four digits, not before the first Games.
std::optional<int> GamesYear(const std::string& text) {
  if (text.size() != 4 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  int year = std::stoi(text);
  return year < mdx::kFirstYear ? std::nullopt : std::optional<int>(year);
}

int Usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  std::string report_file;
  int last_games = mdx::kDefaultLastGames;
  while (arguments.size() > 2 && (arguments[0] == "--report" || arguments[0] == "--last-games")) {
    if (arguments[0] == "--report") {
      report_file = arguments[1];
    } else if (std::optional<int> year = GamesYear(arguments[1])) {
      last_games = *year;
    } else {
      return Fail("--last-games takes a year from " + std::to_string(mdx::kFirstYear) +
                  " on, not \"" + arguments[1] + "\"");
    }
    arguments.erase(arguments.begin(), arguments.begin() + 2);
  }
  if (arguments.size() != 2 || arguments[0].empty() || arguments[1].empty() ||
      (arguments[0][0] == '-' && arguments[0] != "-")) {
    return Usage();
  }
  const fs::path folder = arguments[0];
  const std::string output = arguments[1];

  mdx::Vocabulary vocabulary = mdx::Vocabulary::FromPages(mdx::EventPages(), mdx::CountryCells());
  if (!vocabulary.ok()) return Fail(vocabulary.error());

  struct Table {
    std::string path;
    char season;
    SourceTable file;
  };
  Table tables[] = {{(folder / "summer.csv").string(), 'S', {}},
                    {(folder / "winter.csv").string(), 'W', {}}};
  std::vector<Identity> sources;
  std::string error;
  for (Table& table : tables) {
    if (!table.file.Open(table.path, &error)) return Fail(error);
    sources.push_back(table.file.identity());
  }

  std::optional<Identity> output_identity, report_identity;
  if (!CheckOutputPath(output, sources, &output_identity, &error)) return Fail(error);
  if (!report_file.empty()) {
    if (!CheckOutputPath(report_file, sources, &report_identity, &error)) return Fail(error);
    bool same = output_identity && report_identity ? *output_identity == *report_identity
                                                   : Resolved(output) == Resolved(report_file);
    if (same) return Fail("the report and the database cannot be one file: " + report_file);
  }

  std::signal(SIGINT, RemoveTemporaryAndDie);
  std::signal(SIGTERM, RemoveTemporaryAndDie);
  std::signal(SIGHUP, RemoveTemporaryAndDie);
  // Over a file size limit a write fails with EFBIG, like one on a full disk, instead of the
  // signal ending the build with its temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);

  mdx::DatabaseBuilder builder(vocabulary, last_games);
  for (Table& table : tables) {
    mdx::CsvReader reader(
        [&table](char* buffer, size_t size) { return table.file.Read(buffer, size); });
    if (!builder.ReadTable(table.path, table.season, reader)) break;
  }
  if (!builder.Finish()) return Fail(builder.error());

  AtomicFile database(output);
  if (!database.Create(&error)) return Fail(error);
  builder.WriteDatabase([&database](std::string_view piece) { return database.Write(piece); });
  if (!database.Commit(&error)) return Fail(error);
  Say(std::cout, "mdx-build-db: wrote " + output);

  const mdx::BuildReport& report = builder.report();
  if (report_file.empty()) {
    PrintReport(report);
    return 0;
  }
  AtomicFile full(report_file);
  if (!full.Create(&error)) return Fail(error);
  full.Write(mdx::FormatReport(report));
  if (!full.Commit(&error)) return Fail(error);
  PrintReport(report);
  Say(std::cout, "Full report: " + report_file);
  return 0;
}
