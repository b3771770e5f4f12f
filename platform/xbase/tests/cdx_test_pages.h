// Helpers of the index page tests: sorted-key material, trees from entries and damaged copies of
// a page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "xbase/cdx_format.h"
#include "xbase/cdx_tree.h"

namespace xb::cdx_test {

// A tree written bottom up from entries given in order (`next` answers false at the end), as a
// tag build writes it; its root page (0 on failure, with `fault` set).
inline uint32_t TreeFrom(CdxPages& pages, CdxKeyOrder order, uint32_t max_recno,
                         const std::function<bool(CdxEntry&)>& next, std::string* fault) {
  CdxTreeBuilder builder(pages, order, max_recno);
  CdxEntry e;
  while (next(e) && builder.Add(e.key, e.recno)) {
  }
  const uint32_t root = builder.Finish();
  if (root == 0 && fault) *fault = builder.fault();
  return root;
}

// Keys over a few letters (accented ones among them) in runs that share their beginnings, with
// trailing fill.
inline std::string RunKey(std::mt19937& rng, size_t length, char fill) {
  static const std::string letters = "aAbB\xF1\xD1\xE1\xC1zZ09";  // ñ Ñ á Á
  std::string key(1 + rng() % length, fill);
  for (char& c : key) c = letters[rng() % letters.size()];
  key.resize(length, fill);
  return key;
}

// Calls `check(bad, whole, at)` for copies of a leaf page with one byte changed at every
// `stride`-th place from its packed entries' layout on, `whole` telling whether the whole
// decoding accepts that copy.
template <typename Check>
void ForEachDamagedLeaf(const CdxPage& page, CdxKeyShape shape, size_t stride, uint8_t flip,
                        Check check) {
  for (size_t at = 14; at < kCdxPageSize; at += stride) {
    CdxPage bad = page;
    bad[at] = static_cast<uint8_t>(bad[at] ^ flip);
    CdxNode node;
    std::string fault;
    check(bad, DecodeCdxNode(bad, shape, &node, &fault), at);
  }
}

}  // namespace xb::cdx_test
