// The array runtime functions (AADD, ASIZE, ADEL, AINS, ASCAN, ACOPY, ACLONE, AEVAL, ASORT).
//
// Positions are 1-based as in stored expressions; a position outside the array leaves it unchanged
// (or finds nothing). Arrays are shared references: these functions change the array they are
// given, which every value holding it sees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "xbase/value.h"

namespace xb {

class FunctionRegistry;

// AADD: appends the value; answers it.
const Value& AAdd(Array& array, Value value);
// ASIZE: grows (with NIL elements) or shrinks the array to `size` (negative counts as 0).
void ASize(Array& array, int64_t size);
// ADEL: removes the element at `pos`, moving the following ones up; the last element becomes NIL
// and the length stays.
void ADel(Array& array, int64_t pos);
// AINS: inserts a NIL at `pos`, moving the following ones down; the last element falls off and the
// length stays.
void AIns(Array& array, int64_t pos);

// ASCAN: the position of the first element from `start` (default 1) over `count` elements (default:
// to the end) that matches, 0 when none. With a value, an element matches when it has the same
// type and `element = value` holds (SET EXACT applies: with it off a longer text matches a value
// that is its beginning, and "" matches every text; arrays match by reference). With a block, an
// element matches when the block answers true for (element, position).
size_t AScan(const Array& array, const Value& target, std::optional<int64_t> start = std::nullopt,
             std::optional<int64_t> count = std::nullopt);

// ACOPY: copies `count` elements (default: to the end) of `source` from `start` (default 1) into
// `target` from `target_pos` (default 1), as many as fit; nested arrays are copied by reference.
void ACopy(const Array& source, Array& target, std::optional<int64_t> start = std::nullopt,
           std::optional<int64_t> count = std::nullopt,
           std::optional<int64_t> target_pos = std::nullopt);

// ACLONE: a new array with the same elements; nested arrays are cloned too (a nested array that
// appears twice, or contains itself, is cloned once and keeps that shape).
ArrayPtr AClone(const Array& source);

// AEVAL: calls the block with (element, position) for `count` elements (default: to the end)
// from `start` (default 1).
void AEval(const Array& array, Block& block, std::optional<int64_t> start = std::nullopt,
           std::optional<int64_t> count = std::nullopt);

// ASORT: sorts `count` elements (default: to the end) from `start` (default 1). Without a block,
// ascending by SortOrder (type, then value; texts by the current collation). With a block, element
// a goes before b when the block answers true for (a, b). The sort is stable, never fails on a
// block that orders inconsistently, and leaves the array as it was when the block throws.
void ASort(Array& array, std::optional<int64_t> start = std::nullopt,
           std::optional<int64_t> count = std::nullopt, Block* order = nullptr);

// ARRAY(n1[, n2 ...]): a new array of n1 elements, each an array of n2 elements ..., NIL at the
// end.
ArrayPtr NewArray(std::span<const int64_t> dimensions);

// Registers AADD, ASIZE, ADEL, AINS, ASCAN, ACOPY, ACLONE, AEVAL, ASORT and ARRAY. (LEN of an
// array belongs to LEN, with the text functions.)
void RegisterArrayFunctions(FunctionRegistry& registry);

}  // namespace xb
