// Fuzz target: any bytes as a node page and as a whole compound index file held in memory. The
// page is decoded (and written back) and searched as a leaf; the file's tag bag is walked, every
// tag header it lists is decoded, and each tag is walked both ways, sought and changed. Must
// never crash, read out of bounds or loop without end: the tree stops every walk on a fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/cdx_file.h"
#include "xbase/cdx_format.h"
#include "xbase/cdx_tree.h"
#include "xbase/collation.h"

namespace {

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

size_t Walk(xb::CdxTree& tree) {
  size_t n = 0;
  for (bool ok = tree.First(); ok; ok = tree.Next()) n += tree.Current().recno & 1;
  for (bool ok = tree.Last(); ok; ok = tree.Previous()) n += tree.Current().key.size();
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t sink = 0;
  if (size >= xb::kCdxPageSize + 1) {
    const size_t kl = 1 + data[0] % xb::kCdxMaxKeyLength;
    xb::CdxPage page;
    std::copy(data + 1, data + 1 + xb::kCdxPageSize, page.begin());
    xb::CdxNode node;
    std::string fault;
    if (xb::DecodeCdxNode(page, {kl, ' '}, &node, &fault)) {
      xb::CdxPage out;
      sink += xb::EncodeCdxNode(node, {kl, ' '}, out) ? out[2] : 0;
    }
    // The page searched as a leaf for a key taken from the input, then read whole.
    xb::CdxNodeHeader header;
    if (xb::DecodeCdxNodeHeader(page, {kl, ' '}, &header, &fault) && header.leaf()) {
      const size_t count = header.count;
      const xb::CollationTable& weights = xb::CollationTable::Of(xb::Collation::Eswin);
      const std::string sought(reinterpret_cast<const char*>(data + 1),
                               std::min<size_t>(kl, size - 1 - xb::kCdxPageSize));
      auto at_or_after = [&](std::string_view key, uint32_t) {
        return weights.ComparePrefix(key, sought) >= 0;
      };
      xb::CdxLeafReader reader;
      xb::CdxFlatLeaf flat;
      size_t found = 0;
      if (reader.Start(page, count, {kl, ' '}, &flat, &fault) &&
          reader.Search(page, &flat, sought, weights, xb::CdxKeyTest(at_or_after), &found,
                        &fault) &&
          reader.ReadPassed(page, &flat, &fault) && reader.ReadTo(page, &flat, count, &fault)) {
        sink += found + (flat.keys.empty() ? 0 : static_cast<unsigned char>(flat.keys.back()));
      }
    }
  }
  if (size < xb::kCdxHeaderSize) return 0;
  xb::CdxMemoryPages pages(std::vector<uint8_t>(data, data + size));
  xb::CdxTree bag(pages, Le32(data), {{xb::kCdxTagNameLength, ' '}, false});
  std::vector<uint32_t> headers;
  for (bool ok = bag.First(); ok && headers.size() < 64; ok = bag.Next()) {
    headers.push_back(bag.Current().recno);
  }
  for (uint32_t offset : headers) {
    if (static_cast<size_t>(offset) + xb::kCdxHeaderSize > size) continue;
    xb::CdxTagHeader header;
    std::string fault;
    if (!xb::DecodeCdxTagHeader(
            std::span<const uint8_t, xb::kCdxHeaderSize>(data + offset, xb::kCdxHeaderSize),
            &header, &fault)) {
      continue;
    }
    const bool collate = (header.options & 0x80) == 0;
    xb::CdxTree tag(pages, header.root, {{header.key_length, collate ? ' ' : '\0'}, collate});
    sink += Walk(tag);
    sink += tag.SeekFirst("A") ? 1 : 0;
    sink += tag.SeekLast("M") ? 1 : 0;
    const std::string key(header.key_length, 'K');
    if (tag.Insert(key, 7)) sink += tag.Erase(key, 7) ? 1 : 0;
    sink += Walk(tag);
  }
  volatile size_t keep = sink;
  (void)keep;
  return 0;
}
