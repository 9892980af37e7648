// mdx [KEYWORD]...   mdx --keywords | --help | -h | --version
// Looks up the MEDALDEX database: with 1 to 5 key words it runs `sft -a KEYWORD...
// DATABASE`, with none the help browser `mdxhelp`; both are found next to mdx. The program
// is replaced by the one it runs, so that program's exit status is mdx's.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finder/files/matching_files.h"
#include "finder/output/printable_name.h"
#include "finder/platform/posix_platform.h"
#include "launcher/keyword_listing.h"
#include "launcher/launcher.h"
#include "launcher/message_lines.h"
#include "posix/run_time_failure.h"
#include "posix/write_all.h"
#include "vocabulary/vocabulary_tables.h"

#ifndef MDX_VERSION
#define MDX_VERSION ""
#endif
#ifndef MDX_INSTALLED_DATABASE
#define MDX_INSTALLED_DATABASE ""
#endif

namespace {

// The folder of the running program, from the kernel's record of it (symbolic links
// resolved), else from argument 0.
std::string ProgramFolder(const char* argv0) {
  char path[PATH_MAX + 1];
  ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
  std::string program;
  if (length > 0 && length < PATH_MAX) {
    program.assign(path, static_cast<size_t>(length));
  } else if (argv0 != nullptr && std::strchr(argv0, '/') != nullptr) {
    program = argv0;
  } else {
    return ".";
  }
  size_t slash = program.rfind('/');
  return slash == 0 ? "/" : program.substr(0, slash);
}

bool IsFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Every text mdx prints itself: lines of words that may come from the user (key words, the
// database's path) or from the database, each line with its control codes shown as the
// finder shows those of a file name, so that none reaches the terminal as a command.
class OwnText {
 public:
  explicit OwnText(sft::TerminalCharset charset) : charset_(charset) {}

  // Writes `text` to `fd`: 0, or the errno of the write that failed.
  int Write(int fd, std::string_view text) const {
    return mdx::WriteAll(fd, sft::PrintableLines(text, charset_));
  }

  // The output and the message of a run that ends in mdx. A reader that left before the end
  // (`mdx --keywords | head`) took what it wanted, which is no failure; text lost anywhere else
  // (a full disk, a file size limit) is, and says so.
  int Print(const std::string& out, const std::string& message, int status) const {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const int error = Write(STDOUT_FILENO, out);
    Write(STDERR_FILENO, message);
    if (error == 0 || error == EPIPE) return status;
    const std::string reason = std::strerror(error);
    Write(STDERR_FILENO,
          mdx::MessageLines().Prose("mdx: cannot write the output: " + reason).Lines());
    return status == 0 ? 1 : status;
  }

 private:
  sft::TerminalCharset charset_;
};

// The whole file, or nothing where it cannot be opened or read. It is read into a string, which
// throws where memory runs out, rather than a string stream, which stops short and keeps what
// it has.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  char block[64 * 1024];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    text.append(block, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  return text;
}

int ListKeywords(const std::string& database, const OwnText& own) {
  std::optional<std::string> text = ReadFile(database);
  if (!text) {
    const int error = errno;
    own.Write(STDERR_FILENO, mdx::MessageLines()
                                 .Prose("mdx: cannot read")
                                 .Whole(database + ":")
                                 .Prose(std::strerror(error))
                                 .Lines());
    return 1;
  }
  return own.Print(mdx::ListKeywords(*text, mdx::EventPages()), "", 0);
}

}  // namespace

int main(int argc, char** argv) {
  // First of all: a bad_alloc anywhere in mdx, or one that not even the run-time's emergency
  // pool had room for, ends here with a message rather than by an abort.
  mdx::EndOnRunTimeFailure(
      {.out_of_memory = "mdx: out of memory\n", .internal_error = "mdx: internal error\n"});
  std::vector<std::string> keywords(argv + (argc > 0 ? 1 : 0), argv + argc);
  mdx::LaunchContext context;
  context.version = MDX_VERSION;
  context.program_folder = ProgramFolder(argc > 0 ? argv[0] : nullptr);
  context.database_variable = std::getenv("MDX_DATABASE");
  context.database_locations =
      mdx::DefaultDatabaseLocations(context.program_folder, MDX_INSTALLED_DATABASE);
  context.is_file = IsFile;
  context.finder_selects = [](const std::string& argument) {
    sft::PosixFileSystem files;
    return sft::FindMatchingFiles(argument, files);
  };
  // A database that cannot be read is the finder's to report.
  context.read_database = ReadFile;

  const OwnText own(
      sft::CharsetOfLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")));

  mdx::LaunchPlan plan = mdx::PlanLaunch(keywords, context);
  if (plan.list_keywords) return ListKeywords(plan.database, own);
  if (!plan.run) return own.Print(plan.output, plan.message, plan.status);
  own.Write(STDERR_FILENO, plan.notes);
  std::vector<char*> arguments;
  for (std::string& argument : plan.argv) arguments.push_back(argument.data());
  arguments.push_back(nullptr);
  execv(plan.program.c_str(), arguments.data());

  int error = errno;
  own.Write(STDERR_FILENO, mdx::MessageLines()
                               .Prose("mdx: cannot run")
                               .Whole(plan.program + ":")
                               .Prose(std::strerror(error))
                               .Lines());
  return error == ENOENT ? 127 : 126;
}
