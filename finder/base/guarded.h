// A mutex and its lock that clang's thread-safety analysis understands: a member marked
// SFT_GUARDED_BY(mutex) may only be touched while that mutex is held, and -Wthread-safety
// checks it at compile time. Other compilers see plain std::mutex and std::unique_lock.
#pragma once

#include <condition_variable>
#include <mutex>

#if defined(__clang__)
#define SFT_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define SFT_THREAD_ATTRIBUTE(x)
#endif

#define SFT_CAPABILITY(x) SFT_THREAD_ATTRIBUTE(capability(x))
#define SFT_SCOPED_CAPABILITY SFT_THREAD_ATTRIBUTE(scoped_lockable)
#define SFT_GUARDED_BY(x) SFT_THREAD_ATTRIBUTE(guarded_by(x))
#define SFT_REQUIRES(...) SFT_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
#define SFT_ACQUIRE(...) SFT_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
#define SFT_RELEASE(...) SFT_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))

namespace sft {

class SFT_CAPABILITY("mutex") Mutex {
 public:
  void lock() SFT_ACQUIRE() { mutex_.lock(); }
  void unlock() SFT_RELEASE() { mutex_.unlock(); }
  // Tells the analysis that the mutex is held here, where it cannot see so itself (in a
  // condition's test, which the wait runs with the mutex held).
  void AssertHeld() const SFT_THREAD_ATTRIBUTE(assert_capability(this)) {}

 private:
  friend class Lock;
  std::mutex mutex_;
};

// Holds a Mutex for its scope, and waits on condition variables with it.
class SFT_SCOPED_CAPABILITY Lock {
 public:
  explicit Lock(Mutex& mutex) SFT_ACQUIRE(mutex) : lock_(mutex.mutex_) {}
  ~Lock() SFT_RELEASE() {}
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  // Waits until `ready()` holds. The mutex is held whenever `ready` runs, but the analysis
  // cannot see into a lambda: `ready` reads guarded members through functions marked
  // SFT_REQUIRES, or is itself marked so.
  template <typename Ready>
  void Wait(std::condition_variable& condition, Ready ready) {
    condition.wait(lock_, ready);
  }

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace sft
