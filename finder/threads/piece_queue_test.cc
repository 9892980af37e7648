#include "finder/threads/piece_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace sft {
namespace {

// First in, first out, whether the queue empties now and then or is never empty (where it
// drops the pieces taken while others wait), with each piece's bytes moved through whole.
TEST(PieceQueue, FirstInFirstOutAtEveryLag) {
  const auto piece = [](std::size_t n) { return std::string(n % 70, 'a') + std::to_string(n); };
  for (const std::size_t lag : {0, 1, 15, 16, 17, 40}) {
    PieceQueue queue;
    std::size_t taken = 0;
    for (std::size_t pushed = 0; pushed < 500; ++pushed) {
      queue.push_back(piece(pushed));
      // `lag` pieces stay waiting: with none, the queue empties at every piece.
      if (pushed < lag) continue;
      EXPECT_EQ(queue.front(), piece(taken)) << "lag " << lag;
      queue.pop_front();
      ++taken;
    }
    for (; !queue.empty(); ++taken) {
      EXPECT_EQ(queue.front(), piece(taken)) << "lag " << lag;
      queue.pop_front();
    }
    EXPECT_EQ(taken, 500u) << "lag " << lag;
    queue.push_back("again");
    EXPECT_EQ(queue.front(), "again");
  }
}

}  // namespace
}  // namespace sft
