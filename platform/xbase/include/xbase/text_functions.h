// The text runtime functions (ALLTRIM, SUBSTR, AT, STRTRAN, PADR ...) on bytes of code page 1252.
//
// Positions are 1-based as in stored expressions and 0 means "not found". Lengths and counts of
// zero or less give the empty text, never an error. Case and letters follow the selected
// collation (collation.h). A result longer than kMaxTextLength raises the string-overflow error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xb {

class FunctionRegistry;

// The longest text these functions build (256 MiB).
inline constexpr int64_t kMaxTextLength = int64_t{1} << 28;

// Blanks (byte 32) only; tabs and line ends stay.
std::string_view RTrimView(std::string_view text);
std::string_view LTrimView(std::string_view text);
std::string AllTrim(std::string_view text);
std::string Trim(std::string_view text);  // = RTrim
std::string RTrim(std::string_view text);
std::string LTrim(std::string_view text);

// PADR, PADL, PADC: the text filled with `fill` to `length` bytes (PADC puts the odd byte on the
// right); a longer text is cut to its first `length` bytes.
std::string PadR(std::string_view text, int64_t length, char fill = ' ');
std::string PadL(std::string_view text, int64_t length, char fill = ' ');
std::string PadC(std::string_view text, int64_t length, char fill = ' ');
// PADR appended to `out` (for keys built from several fields without a text of each); a length
// past the longest text counts as that length.
void AppendPadR(std::string& out, std::string_view text, int64_t length, char fill = ' ');

// SUBSTR: from `start` (1-based; 0 counts as 1; a negative start counts from the end, -1 being
// the last byte, and one before the beginning counts as 1) `count` bytes (default: to the end).
// A start past the end or a count of zero or less gives "".
std::string SubStr(std::string_view text, int64_t start,
                   std::optional<int64_t> count = std::nullopt);
// LEFT and RIGHT: the first or last `count` bytes (all of them when the text is shorter).
std::string Left(std::string_view text, int64_t count);
std::string Right(std::string_view text, int64_t count);

// AT and RAT: the position of the `occurrence`-th appearance of `search` in `text`, counted from
// the start (AT) or from the end (RAT); appearances do not overlap. 0 when there are fewer, when
// `search` is empty or when `occurrence` is below 1.
int64_t At(std::string_view search, std::string_view text, int64_t occurrence = 1);
int64_t RAt(std::string_view search, std::string_view text, int64_t occurrence = 1);

// STRTRAN: replaces the appearances of `search` (without overlap, from the left) by `replace`,
// beginning with the `start`-th and replacing `count` of them (default all). An empty `search`
// or a count below 1 leaves the text as it is; a start below 1 gives "".
std::string StrTran(std::string_view text, std::string_view search, std::string_view replace = {},
                    int64_t start = 1, std::optional<int64_t> count = std::nullopt);

// STUFF: removes `remove` bytes at `start` and inserts `insert` there. A start below 1 counts as
// 1, one past the end appends; `remove` is clamped to what is there (negative: 0).
std::string Stuff(std::string_view text, int64_t start, int64_t remove, std::string_view insert);

size_t Len(std::string_view text);
std::string Space(int64_t count);
std::string Replicate(std::string_view text, int64_t times);

// CHR: the byte of code `code` modulo 256. ASC: the code of the first byte, 0 for "".
std::string Chr(int64_t code);
int Asc(std::string_view text);

// ISDIGIT, ISALPHA, ISUPPER, ISLOWER: tests on the first byte; false for "".
bool IsDigit(std::string_view text);
bool IsAlpha(std::string_view text);
bool IsUpper(std::string_view text);
bool IsLower(std::string_view text);

// STRCAPFIRST: the first byte in upper case and the rest in lower case ("fACTURAS" -> "Facturas").
std::string StrCapFirst(std::string_view text);

// Registers the functions above and UPPER, LOWER, LEN (of texts and arrays), OEMTOANSI and
// ANSITOOEM. Numbers, dates and logicals given to the PAD functions are padded in their text form
// (CVALTOCHAR), other values give ""; a fill text gives its first byte (a blank when empty).
void RegisterTextFunctions(FunctionRegistry& registry);

}  // namespace xb
