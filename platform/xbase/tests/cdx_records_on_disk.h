// What the tags of an index file on disk hold, read without the engine's open (which rebuilds a
// tag it finds damaged): for the crash tests, which look at what a stopped process left.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xbase/cdx_file.h"
#include "xbase/cdx_tree.h"

namespace xb::table_test {

// The records past `count` that the tags of the index file hold (each as often as held). The
// tags are walked in byte order (the tests' keys are of plain ASCII letters and digits, whose
// byte order is their collation's, or numbers), with the fill byte of a character key, else of a
// number's.
inline std::vector<uint32_t> RecordsPastTheEnd(const std::string& cdx, uint32_t count) {
  std::string fault;
  int os_code = 0;
  std::unique_ptr<CdxIndexFile> file = CdxIndexFile::Open(cdx, false, true, &fault, &os_code);
  EXPECT_NE(file, nullptr) << cdx << ": " << fault;
  std::vector<uint32_t> past;
  if (!file || !file->LoadTags(&fault)) return past;
  for (const CdxTagInfo& tag : file->tags()) {
    for (const char fill : {' ', '\0'}) {
      CdxTree tree(*file, tag.header.root, {{tag.header.key_length, fill}, false});
      std::vector<uint32_t> found;
      for (bool ok = tree.First(); ok; ok = tree.Next()) {
        if (tree.CurrentRecno() > count) found.push_back(tree.CurrentRecno());
      }
      if (!tree.fault().empty()) continue;
      past.insert(past.end(), found.begin(), found.end());
      break;
    }
  }
  return past;
}

}  // namespace xb::table_test
