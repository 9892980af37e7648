// The stop search, written once for any vector width. Included only by the translation unit of
// each instruction set, inside an unnamed namespace, so every copy stays private to its unit.
//
// Lanes provides: Vec, kWidth, Load, LoadRow (an aligned row of a LaneTest), Zero, Splat, Eq,
// Or, And and Mask (one bit per byte, from the top bit of each lane).

template <bool kStripHigh>
struct Test {
  typename Lanes::Vec keep, fold, value;
  explicit Test(const LaneTest& test)
      : keep(Lanes::LoadRow(test.keep)),
        fold(Lanes::LoadRow(test.fold)),
        value(Lanes::LoadRow(test.value)) {}
  typename Lanes::Vec Holds(typename Lanes::Vec bytes) const {
    if (kStripHigh) bytes = Lanes::And(bytes, keep);
    return Lanes::Eq(Lanes::Or(bytes, fold), value);
  }
};

// kPlain: every pattern has a first and an other test and none begins with a period, so no
// test needs a choice.
template <bool kStripHigh, bool kPlain>
StopMasks SearchStops(const StopTests& tests, const unsigned char* at) {
  using Vec = typename Lanes::Vec;
  constexpr std::size_t kParts = StopTests::kBlock / Lanes::kWidth;
  Vec bytes[kParts];
  Vec ends[kParts];
  Vec others[kParts];
  Vec any_start[kParts];
  for (std::size_t i = 0; i < kParts; ++i) {
    bytes[i] = Lanes::Load(at + i * Lanes::kWidth);
    ends[i] =
        Lanes::Or(Lanes::Eq(bytes[i], Lanes::Splat('\r')), Lanes::Eq(bytes[i], Lanes::Splat('\n')));
    others[i] = Lanes::Eq(bytes[i], Lanes::Zero());
    any_start[i] = Lanes::Zero();
  }
  if (!kPlain && tests.any_leading_period) {
    for (int k = 0; k < tests.count; ++k) {
      const Test<kStripHigh> first(tests.tests[k].first);
      for (std::size_t i = 0; i < kParts; ++i) {
        any_start[i] = Lanes::Or(any_start[i], first.Holds(bytes[i]));
      }
    }
  }
  for (int k = 0; k < tests.count; ++k) {
    const PatternStopTest& test = tests.tests[k];
    const Test<kStripHigh> first(test.first);
    const Test<kStripHigh> other(test.other);
    for (std::size_t i = 0; i < kParts; ++i) {
      Vec found = !kPlain && test.first_is_any ? any_start[i] : first.Holds(bytes[i]);
      if (kPlain || test.has_other) {
        found =
            Lanes::And(found, other.Holds(Lanes::Load(at + i * Lanes::kWidth + test.other.offset)));
      }
      others[i] = Lanes::Or(others[i], found);
    }
  }
  StopMasks masks{0, 0};
  for (std::size_t i = 0; i < kParts; ++i) {
    masks.line_ends |= static_cast<std::uint64_t>(Lanes::Mask(ends[i])) << (i * Lanes::kWidth);
    masks.others |= static_cast<std::uint64_t>(Lanes::Mask(others[i])) << (i * Lanes::kWidth);
  }
  return masks;
}

StopMasks SearchStopsWith(const StopTests& tests, const unsigned char* at) {
  if (tests.strip_high) return SearchStops<true, false>(tests, at);
  return tests.plain ? SearchStops<false, true>(tests, at) : SearchStops<false, false>(tests, at);
}
