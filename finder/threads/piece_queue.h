// The pieces of output handed over for one item and not yet taken, first in, first out.
//
// It allocates nothing until its first piece comes: a run makes a thousand of them at its start,
// most of which never hold more than a piece or two, and std::deque allocates a block for each
// as it is made (a quarter of a millisecond for a thousand, before anything is searched). Its
// room is kept once made, for the items that come after in the same place.
#pragma once

#include <cassert>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace sft {

class PieceQueue {
 public:
  bool empty() const { return front_ == pieces_.size(); }
  void push_back(std::string&& piece) { pieces_.push_back(std::move(piece)); }
  std::string& front() {
    assert(!empty());
    return pieces_[front_];
  }
  void pop_front() {
    assert(!empty());
    ++front_;
    if (front_ == pieces_.size()) {
      pieces_.clear();
      front_ = 0;
    } else if (front_ >= kLeastDropped && 2 * front_ >= pieces_.size()) {
      // A queue that is never empty (a writer always a piece or more behind) drops the pieces
      // taken, so that it holds at most twice what is waiting.
      pieces_.erase(pieces_.begin(), pieces_.begin() + static_cast<std::ptrdiff_t>(front_));
      front_ = 0;
    }
  }

 private:
  static constexpr std::size_t kLeastDropped = 16;
  // Pieces before front_ have been taken: what is left of them is moved-from.
  std::vector<std::string> pieces_;
  std::size_t front_ = 0;
};

}  // namespace sft
