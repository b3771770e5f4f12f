// Conversion between the OEM code page 850 (DOS-era files) and the Windows code page 1252 (our
// text), by fixed tables, never through the operating system's locale.
//
// Every character that both pages hold converts both ways and round-trips. The rest map to a
// readable stand-in: box-drawing characters to "+", "-", "=" and "|", shades and blocks to "#",
// typographic quotes and dashes of 1252 to their ASCII forms, letters with a caron to their base
// letter, "™" to "T", and the five bytes 1252 leaves undefined to "?". OEM 0xD5 (a dotless "ı" in
// 850, the euro sign in its euro revision 858) and the euro sign "€" of 1252 convert to each other,
// so that euro amounts typed under DOS survive. Bytes below 0x80 are the same in both pages.
#pragma once

#include <string>
#include <string_view>

namespace xb {

char OemToAnsiChar(char oem);
char AnsiToOemChar(char ansi);

// OEMTOANSI and ANSITOOEM: the text converted byte by byte (same length).
std::string OemToAnsi(std::string_view oem);
std::string AnsiToOem(std::string_view ansi);

}  // namespace xb
