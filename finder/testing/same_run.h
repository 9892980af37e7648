// For the tests that hold a run on many threads (or in chunks) to the same run on one thread.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "finder/testing/test_platform.h"

namespace sft {

// The same status, error text and output, written in the same pieces too, so that a full disk
// or a closed pipe cuts the output at the same byte.
inline void ExpectSameRun(const FinderRun& one, const FinderRun& many, const std::string& what) {
  ASSERT_EQ(many.status, one.status) << what;
  ASSERT_EQ(many.err, one.err) << what;
  ASSERT_EQ(many.out.size(), one.out.size()) << what;
  ASSERT_TRUE(many.out == one.out) << what;
  ASSERT_TRUE(many.out_writes == one.out_writes) << what;
}

}  // namespace sft
