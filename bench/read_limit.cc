// The benchmark's measure of how fast this machine hands out a file: THREADS threads each open
// the file, read their own slice of it with pread into a block of their own and touch every
// byte (a sum of its words, printed so that nothing is left out). No search is faster than
// this; bench/run compiles it and times it beside sft.
//
//   read_limit THREADS FILE
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kBlockBytes = 128 * 1024;

struct Slice {
  const char* path = nullptr;
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
  std::uint64_t sum = 0;
  bool failed = false;
};

std::uint64_t SumOfWords(const unsigned char* bytes, std::size_t size) {
  std::uint64_t sum = 0;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    sum += word;
  }
  for (; i < size; ++i) sum += bytes[i];
  return sum;
}

void* ReadSlice(void* argument) {
  Slice& slice = *static_cast<Slice*>(argument);
  // Each thread its own descriptor, so that the system's read-ahead follows each slice.
  const int fd = open(slice.path, O_RDONLY);
  if (fd < 0) {
    slice.failed = true;
    return nullptr;
  }
  posix_fadvise(fd, static_cast<off_t>(slice.begin), static_cast<off_t>(slice.end - slice.begin),
                POSIX_FADV_SEQUENTIAL);
  alignas(64) static thread_local unsigned char block[kBlockBytes];
  for (std::uint64_t at = slice.begin; at < slice.end;) {
    const std::size_t want =
        static_cast<std::size_t>(slice.end - at < kBlockBytes ? slice.end - at : kBlockBytes);
    const ssize_t got = pread(fd, block, want, static_cast<off_t>(at));
    if (got <= 0) {
      slice.failed = got < 0;
      break;
    }
    slice.sum += SumOfWords(block, static_cast<std::size_t>(got));
    at += static_cast<std::uint64_t>(got);
  }
  close(fd);
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[1]) < 1) {
    std::fprintf(stderr, "usage: read_limit THREADS FILE\n");
    return 2;
  }
  const std::size_t threads = static_cast<std::size_t>(std::atoi(argv[1]));
  struct stat status;
  if (stat(argv[2], &status) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  const std::uint64_t size = static_cast<std::uint64_t>(status.st_size);
  std::vector<Slice> slices(threads);
  std::vector<pthread_t> ids(threads);
  for (std::size_t t = 0; t < threads; ++t) {
    // Slices of whole blocks, so that no read straddles two threads' pages.
    const std::uint64_t blocks = (size + kBlockBytes - 1) / kBlockBytes;
    slices[t].path = argv[2];
    slices[t].begin = blocks * t / threads * kBlockBytes;
    slices[t].end = t + 1 == threads ? size : blocks * (t + 1) / threads * kBlockBytes;
    pthread_create(&ids[t], nullptr, ReadSlice, &slices[t]);
  }
  std::uint64_t sum = 0;
  bool failed = false;
  for (std::size_t t = 0; t < threads; ++t) {
    pthread_join(ids[t], nullptr);
    sum += slices[t].sum;
    failed = failed || slices[t].failed;
  }
  std::printf("%016llx\n", static_cast<unsigned long long>(sum));
  return failed ? 1 : 0;
}
