// The library's own index-chain table (the default of the program hook AINDEXCHAIN): 161 texts
// "Table, Tag1, Tag2 ...". A program that keeps no chain replaces the hook with an empty list.
#pragma once

#include <span>
#include <string_view>

#include "xbase/value.h"

namespace base {

// The rows, in re-indexing order.
std::span<const std::string_view> LibraryIndexChainRows();
// The rows as a fresh list of texts (what the hook answers).
xb::Value LibraryIndexChain();

}  // namespace base
