#include "finder/platform/search_thread_starts.h"

#include "finder/base/bounds.h"

namespace sft {

void SearchThreadStarts::Begin() {
  signals_.Begin();
  saved_taken_ = pthread_getattr_default_np(&saved_) == 0;
  if (!saved_taken_) return;
  pthread_attr_t small;
  if (pthread_getattr_default_np(&small) != 0) return;
  // Where the system refuses the size, the threads get its default stacks, which is only slower.
  if (pthread_attr_setstacksize(&small, kSearchThreadStackBytes) == 0) {
    (void)pthread_setattr_default_np(&small);
  }
  pthread_attr_destroy(&small);
}

void SearchThreadStarts::End() {
  if (saved_taken_) {
    (void)pthread_setattr_default_np(&saved_);
    pthread_attr_destroy(&saved_);
    saved_taken_ = false;
  }
  signals_.End();
}

}  // namespace sft
