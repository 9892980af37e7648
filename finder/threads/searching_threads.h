// The threads that search ahead of the writer, counted in at their OrderedOutput so that the
// writer knows when none is left, and stopped and joined on every way out.
#pragma once

#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

#include "finder/base/platform.h"
#include "finder/threads/ordered_output.h"

namespace sft {

class SearchingThreads {
 public:
  SearchingThreads(OrderedOutput& ordered, ThreadStarts& starts)
      : ordered_(ordered), starts_(starts) {}
  ~SearchingThreads() { StopAndJoin(); }
  SearchingThreads(const SearchingThreads&) = delete;
  SearchingThreads& operator=(const SearchingThreads&) = delete;

  // Starts up to `wanted` threads that run `search`, each counting itself out at its end;
  // fewer where the system has no room for more, which still gives the same output. False
  // where none could be started.
  template <typename Search>
  bool Start(std::size_t wanted, const Search& search) {
    // Held through every way out of the starts.
    struct Held {
      ThreadStarts& starts;
      explicit Held(ThreadStarts& held) : starts(held) { starts.Begin(); }
      ~Held() { starts.End(); }
      Held(const Held&) = delete;
      Held& operator=(const Held&) = delete;
    } held(starts_);
    while (threads_.size() < wanted && StartOne(search)) {
    }
    return !threads_.empty();
  }

  // Ends the run's searching: no item is started any more, and every thread is waited for.
  void StopAndJoin() {
    ordered_.Stop();
    for (auto& thread : threads_) thread.join();
    threads_.clear();
  }

 private:
  template <typename Search>
  bool StartOne(const Search& search) {
    ordered_.CountIn();
    try {
      threads_.emplace_back([this, search] {
        search();
        ordered_.CountOut();
      });
      return true;
    } catch (const std::exception&) {
      // No room for another thread (std::system_error) or for its record (std::bad_alloc).
      ordered_.CountOut();
      return false;
    }
  }

  OrderedOutput& ordered_;
  ThreadStarts& starts_;
  std::vector<std::thread> threads_;
};

}  // namespace sft
