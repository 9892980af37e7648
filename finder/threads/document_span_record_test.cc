#include "finder/threads/document_span_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace sft {
namespace {

struct Find {
  int pattern;
  std::string line;
  std::uint64_t line_number;
  std::uint64_t pass;
};

// What the search does over the finds one by one, as one thread's store does: the index of the
// find after which every term is found, or -1, and the store as it is then (or at the end).
int StoreOneByOne(const std::vector<Find>& finds, const std::uint16_t* terms,
                  std::uint16_t all_terms, DocumentStore& store) {
  for (std::size_t i = 0; i < finds.size(); ++i) {
    const Find& find = finds[i];
    store.Store(find.pattern, terms[find.pattern],
                reinterpret_cast<const unsigned char*>(find.line.c_str()));
    if (store.mask == all_terms) return static_cast<int>(i);
  }
  return -1;
}

bool SameStore(const DocumentStore& a, const DocumentStore& b) {
  return a.mask == b.mask && std::memcmp(a.lines, b.lines, sizeof a.lines) == 0;
}

std::string RandomLine(std::mt19937& random) {
  // Empty lines too: a find of a pattern that begins with a period may copy none.
  std::string line(random() % 4 == 0 ? 0 : random() % 120, 'x');
  for (char& ch : line) ch = static_cast<char>(1 + random() % 255);
  return line;
}

// Patterns of up to four alternatives a term, the terms partly found before the chunk, finds
// of every pattern with lines of every length: the record, read back from its bytes, takes the
// store from the chunk's start to the same end as the finds taken one by one, wherever the
// search ends among them.
TEST(DocumentSpanRecord, ContinuesAsTheFindsOneByOne) {
  std::mt19937 random(1980);
  int ended = 0;
  for (int round = 0; round < 3000; ++round) {
    const int patterns = 1 + static_cast<int>(random() % kMaxPatterns);
    std::uint16_t terms[kMaxPatterns] = {};
    std::uint16_t all_terms = 0;
    int term = 0;
    for (int k = 0; k < patterns; ++k) {
      if (k > 0 && random() % 3 != 0) ++term;  // else an alternative of the term before
      terms[k] = static_cast<std::uint16_t>(1u << term);
      all_terms |= terms[k];
    }
    DocumentStore before;
    for (int k = 0; k < patterns; ++k) {
      if (random() % 3 != 0 || (before.mask | terms[k]) == all_terms) continue;
      before.Store(k, terms[k], reinterpret_cast<const unsigned char*>(RandomLine(random).c_str()));
    }
    std::vector<Find> finds(random() % 60);
    std::uint64_t line_number = random() % 5;
    for (Find& find : finds) {
      line_number += random() % 3;
      find = Find{static_cast<int>(random() % patterns), RandomLine(random), line_number,
                  7 + line_number / 10};
    }
    DocumentSpanRecord record;
    record.Clear();
    record.Found(0, 1, reinterpret_cast<const unsigned char*>("of the lead-in"), 0, 6);
    record.Clear();
    for (const Find& find : finds) {
      record.Found(find.pattern, terms[find.pattern],
                   reinterpret_cast<const unsigned char*>(find.line.c_str()), find.line_number,
                   find.pass);
    }
    const std::uint64_t last_pass = finds.empty() ? 7 : finds.back().pass + random() % 2;
    record.EndedInPass(last_pass);
    std::string bytes;
    record.AppendTo(bytes);
    ASSERT_LE(bytes.size(), DocumentSpanRecord::kMostBytes);
    DocumentSpanRecord read;
    ASSERT_TRUE(read.ReadFrom(bytes));

    DocumentStore expected = before;
    const int at = StoreOneByOne(finds, terms, all_terms, expected);
    DocumentStore store = before;
    const DocumentSpanRecord::Ending ending = read.Continue(store, all_terms);
    ASSERT_EQ(ending.found, at >= 0) << "round " << round;
    ASSERT_TRUE(SameStore(store, expected)) << "round " << round;
    if (at >= 0) {
      ++ended;
      EXPECT_EQ(ending.line_number, finds[at].line_number) << "round " << round;
      EXPECT_EQ(ending.in_last_pass, finds[at].pass == last_pass) << "round " << round;
    }
  }
  EXPECT_GT(ended, 500);
}

// Every term found first in its own find and then again and again: the record holds a store
// for each term, its longest, and stays within its bound.
TEST(DocumentSpanRecord, LongestRecordStaysWithinItsBound) {
  DocumentSpanRecord record;
  record.Clear();
  const std::string line(300, 'y');
  for (int round = 0; round < 3; ++round) {
    for (int k = 0; k < kMaxPatterns; ++k) {
      record.Found(k, static_cast<std::uint16_t>(1u << k),
                   reinterpret_cast<const unsigned char*>(line.c_str()), k, 0);
    }
  }
  std::string bytes;
  record.AppendTo(bytes);
  EXPECT_LE(bytes.size(), DocumentSpanRecord::kMostBytes);
  // The store at the first find of term k holds k + 1 lines.
  const std::size_t lines = kMaxPatterns * (kMaxPatterns + 1) / 2 + kMaxPatterns;
  EXPECT_GT(bytes.size(), lines * (kDocumentEntryBytes - 1));
}

// Bytes cut short anywhere, or with more after them, are no record; one that is read leaves
// nothing of the record read before.
TEST(DocumentSpanRecord, ReadsOnlyWholeRecords) {
  DocumentSpanRecord record;
  record.Clear();
  record.Found(2, 2, reinterpret_cast<const unsigned char*>("beta"), 4, 1);
  record.Found(0, 1, reinterpret_cast<const unsigned char*>("alpha"), 9, 2);
  record.EndedInPass(2);
  std::string bytes;
  record.AppendTo(bytes);
  DocumentSpanRecord read;
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(read.ReadFrom(std::string_view(bytes).substr(0, length))) << length;
  }
  EXPECT_FALSE(read.ReadFrom(bytes + '\0'));
  ASSERT_TRUE(read.ReadFrom(bytes));
  DocumentStore store;
  const DocumentSpanRecord::Ending ending = read.Continue(store, 3);
  EXPECT_TRUE(ending.found);
  EXPECT_EQ(ending.line_number, 9u);
  EXPECT_TRUE(ending.in_last_pass);
  EXPECT_STREQ(store.lines[0], "alpha");
  EXPECT_STREQ(store.lines[2], "beta");

  DocumentSpanRecord empty;
  empty.Clear();
  bytes.clear();
  empty.AppendTo(bytes);
  ASSERT_TRUE(read.ReadFrom(bytes));
  DocumentStore untouched;
  untouched.Store(1, 1, reinterpret_cast<const unsigned char*>("gamma"));
  EXPECT_FALSE(read.Continue(untouched, 3).found);
  EXPECT_STREQ(untouched.lines[1], "gamma");
  EXPECT_EQ(untouched.mask, 1);
}

}  // namespace
}  // namespace sft
