#include "finder/output/hand_off.h"

#include <cassert>

namespace sft {

namespace {

void PutLittleEndian(char* at, std::uint64_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) at[i] = static_cast<char>(value >> (8 * i));
}

std::uint64_t GetLittleEndian(const char* at, std::size_t bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i) {
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(at[i])) << (8 * i);
  }
  return value;
}

// Room for the whole event is made first, so that an append that fails for want of memory
// leaves no part of it.
void AppendParts(std::string& to, HandOff kind, const char* number, std::string_view text) {
  const std::size_t numbered = number != nullptr ? kNumberBytes : 0;
  const std::size_t payload = numbered + text.size();
  assert(payload <= kMostPayloadBytes);
  to.reserve(to.size() + kEventHeadBytes + payload);
  char head[kEventHeadBytes];
  head[0] = static_cast<char>(kind);
  PutLittleEndian(head + 1, payload, kEventHeadBytes - 1);
  to.append(head, sizeof head);
  to.append(number != nullptr ? number : "", numbered);
  to.append(text);
}

}  // namespace

void AppendEvent(std::string& to, HandOff kind, std::string_view text) {
  AppendParts(to, kind, nullptr, text);
}

void AppendNumbered(std::string& to, HandOff kind, std::uint64_t number, std::string_view text) {
  char digits[kNumberBytes];
  PutLittleEndian(digits, number, kNumberBytes);
  AppendParts(to, kind, digits, text);
}

std::uint64_t Event::Number() const {
  return payload.size() < kNumberBytes ? 0 : GetLittleEndian(payload.data(), kNumberBytes);
}

std::string_view Event::Text() const {
  return payload.size() < kNumberBytes ? std::string_view() : payload.substr(kNumberBytes);
}

bool EventReader::Next(Event& event) {
  if (rest_.size() < kEventHeadBytes) return false;
  const std::uint64_t length = GetLittleEndian(rest_.data() + 1, kEventHeadBytes - 1);
  if (length > rest_.size() - kEventHeadBytes) return false;
  event.kind = static_cast<HandOff>(rest_[0]);
  event.payload = rest_.substr(kEventHeadBytes, length);
  rest_.remove_prefix(kEventHeadBytes + length);
  return true;
}

void FinishedRun::Open(std::string& in) {
  if (open()) return;
  // The head is filled in where the run closes. An append that fails leaves the piece as it
  // was, so that the head tells only the whole lines after it.
  in.append(kEventHeadBytes + kNumberBytes, static_cast<char>(HandOff::kFinished));
  at_ = in.size() - kEventHeadBytes - kNumberBytes;
  lines_ = 0;
}

void FinishedRun::Close(std::string& in) {
  if (!open()) return;
  PutLittleEndian(&in[at_ + 1], in.size() - at_ - kEventHeadBytes, kEventHeadBytes - 1);
  PutLittleEndian(&in[at_ + kEventHeadBytes], lines_, kNumberBytes);
  at_ = kNone;
}

}  // namespace sft
