#include "finder/output/hand_off.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finder/output/line_format.h"

namespace sft {
namespace {

struct Sample {
  std::uint64_t pass;
  unsigned char bytes[300];
  bool flag;
};

// Every kind of event, with payloads empty, long (past 255 bytes and one byte of length), full
// of every byte value and numbered up to the largest number, reads back as it was written,
// in order; a run of finished lines tells its count and bytes.
TEST(HandOff, EveryEventReadsBackAsWritten) {
  std::string every_byte;
  for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
  const std::string long_text(70000, 'x');
  struct Written {
    HandOff kind;
    bool numbered;
    std::uint64_t number;
    std::string text;
  };
  const std::vector<Written> written = {
      {HandOff::kLine, false, 0, ""},
      {HandOff::kLine, false, 0, long_text},
      {HandOff::kErrorText, false, 0, every_byte},
      {HandOff::kHit, true, 0, "a hit"},
      {HandOff::kHit, true, ~std::uint64_t{0}, every_byte},
      {HandOff::kAfterNumber, true, 1234567890123ULL, ":text\r\n"},
      {HandOff::kNoLeadIn, false, 0, ""},
  };
  std::string piece;
  for (const Written& w : written) {
    if (w.numbered) {
      AppendNumbered(piece, w.kind, w.number, w.text);
    } else {
      AppendEvent(piece, w.kind, w.text);
    }
  }
  Sample sample{};
  sample.pass = 77;
  for (std::size_t i = 0; i < sizeof sample.bytes; ++i) {
    sample.bytes[i] = static_cast<unsigned char>(i * 7);
  }
  sample.flag = true;
  AppendRecord(piece, HandOff::kLeadIn, sample);
  FinishedRun run;
  run.Open(piece);
  for (int i = 0; i < 3; ++i) {
    piece += "line\r\n";
    run.CountLine();
  }
  run.Close(piece);

  EventReader reader(piece);
  Event event{};
  for (const Written& w : written) {
    ASSERT_TRUE(reader.Next(event));
    EXPECT_EQ(event.kind, w.kind);
    if (w.numbered) {
      EXPECT_EQ(event.Number(), w.number);
      EXPECT_EQ(event.Text(), w.text);
    } else {
      EXPECT_EQ(event.payload, w.text);
    }
  }
  ASSERT_TRUE(reader.Next(event));
  EXPECT_EQ(event.kind, HandOff::kLeadIn);
  Sample read{};
  ASSERT_TRUE(event.Read(read));
  EXPECT_EQ(read.pass, 77u);
  EXPECT_EQ(std::string(read.bytes, read.bytes + sizeof read.bytes),
            std::string(sample.bytes, sample.bytes + sizeof sample.bytes));
  EXPECT_TRUE(read.flag);
  std::uint64_t other = 0;
  EXPECT_FALSE(event.Read(other)) << "a record of another size";
  ASSERT_TRUE(reader.Next(event));
  EXPECT_EQ(event.kind, HandOff::kFinished);
  EXPECT_EQ(event.Number(), 3u);
  EXPECT_EQ(event.Text(), "line\r\nline\r\nline\r\n");
  EXPECT_FALSE(reader.Next(event));
}

// A piece cut inside an event ends before it: nothing of the cut event is read.
TEST(HandOff, PieceCutShortEndsBeforeTheCutEvent) {
  std::string piece;
  AppendEvent(piece, HandOff::kLine, "whole");
  const std::size_t whole = piece.size();
  AppendEvent(piece, HandOff::kLine, "cut here");
  for (std::size_t cut = whole; cut < piece.size(); ++cut) {
    EventReader reader(std::string_view(piece).substr(0, cut));
    Event event{};
    ASSERT_TRUE(reader.Next(event));
    EXPECT_EQ(event.payload, "whole");
    EXPECT_FALSE(reader.Next(event)) << cut;
  }
}

// The finished bytes of a reported line are the formatted line as the stream writes it, a line
// feed in the prefix or one made by stripping the eighth bit included; after the number, with
// the prefix and the number in front, they are the same.
TEST(HitFormat, FinishedBytesAsTheStreamWritesTheLine) {
  const std::string texts[] = {"plain", "x\x8Ay", std::string(100, 'q'), ""};
  for (const char* prefix : {"", "F.TXT:", "two\nlines:"}) {
    for (bool numbers : {false, true}) {
      for (bool strip : {false, true}) {
        HitFormat format;
        format.SetOptions(numbers, strip);
        format.SetPrefix(prefix);
        for (const std::string& text : texts) {
          const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
          char line[HitFormat::kLineRoom];
          const std::size_t length = format.Format(42, bytes, 0, line);
          char expected[HitFormat::kFinishedRoom];
          const std::size_t size = FinishLine(std::string_view(line, length), expected);
          char finished[HitFormat::kFinishedRoom];
          EXPECT_EQ(std::string(finished, format.Finish(42, bytes, 0, finished)),
                    std::string(expected, size))
              << prefix << numbers << strip << text;
          if (!numbers || !format.MakesFinishedBytes()) continue;
          char joined[HitFormat::kFinishedRoom];
          std::size_t n = format.Head(42, joined);
          n += format.AfterNumber(bytes, 0, joined + n);
          EXPECT_EQ(std::string(joined, n), std::string(expected, size)) << prefix << text;
        }
      }
    }
  }
}

}  // namespace
}  // namespace sft
