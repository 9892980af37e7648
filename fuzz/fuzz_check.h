// A check that holds in every run of a fuzz target. Under libFuzzer a failed one aborts, which
// libFuzzer reports as a finding with the input that caused it; in the corpus replay test it
// throws, so that the test names the seed and goes on with the others.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef FUZZ_REPLAY

struct FuzzCheckFailure {
  std::string what;
};

#define FUZZ_CHECK(condition)                                                         \
  do {                                                                                \
    if (!(condition)) {                                                               \
      throw FuzzCheckFailure{std::string(__FILE__) + ":" + std::to_string(__LINE__) + \
                             ": check failed: " #condition};                          \
    }                                                                                 \
  } while (0)

#else

#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

#endif
