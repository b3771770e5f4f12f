// The management panel's payloads byte by byte, its answers, and the percent escaping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/panel_messages.h"

namespace services {
namespace {

// Every byte of the payload outside the given fields is zero.
void ExpectZeroOutside(const Payload& payload, const std::vector<std::pair<size_t, size_t>>& used) {
  for (size_t i = 0; i < payload.size(); ++i) {
    bool inside = false;
    // Each field is a start and a length, with the end excluded: {4, 22} covers bytes 4 to 25.
    for (const auto& [from, length] : used) inside = inside || (i >= from && i < from + length);
    if (!inside) {
      // EXPECT rather than ASSERT, so one run lists every stray byte.
      EXPECT_EQ(payload[i], 0) << "byte " << i;
    }
  }
}

TEST(PanelPayloads, WebPageHoldsTheUrlAndTheFlag) {
  const Payload payload = WebPagePayload("https://example.test/a b", true);
  // 512 bytes of URL and a four-byte flag.
  ASSERT_EQ(payload.size(), 516u);
  EXPECT_EQ(PayloadText(payload, 0, 512), "https://example.test/a b");
  EXPECT_EQ(PayloadInt(payload, 512), 1);
  EXPECT_EQ(payload[512], 1);  // little-endian
  // The URL has 24 characters. Of the flag only the first byte is set, so its other three are
  // checked as zero.
  ExpectZeroOutside(payload, {{0, 24}, {512, 1}});
  EXPECT_EQ(PayloadInt(WebPagePayload("x", false), 512), 0);
}

TEST(PanelPayloads, TextsAreCutToTheirFieldLessOneAndStayTerminated) {
  const std::string long_url(600, 'u');
  const Payload web = WebPagePayload(long_url, false);
  EXPECT_EQ(PayloadText(web, 0, 512), std::string(511, 'u'));
  // The field's last byte stays zero, which keeps a cut text from running into the flag behind it.
  EXPECT_EQ(web[511], 0);

  const Payload file = OpenFilePayload(7, std::string(513, 'f'));
  EXPECT_EQ(PayloadText(file, 4, 512), std::string(511, 'f'));
  EXPECT_EQ(file[4 + 511], 0);

  // The 256-character folder is the edge case: it would fill its field exactly and leave no room
  // for the zero, so one character is dropped.
  const Payload run = RunPayload({.nId = 1,
                                  .cPath = std::string(300, 'p'),
                                  .cParams = std::string(600, 'a'),
                                  .cDir = std::string(256, 'd')});
  EXPECT_EQ(PayloadText(run, 4, 256), std::string(255, 'p'));
  EXPECT_EQ(run[4 + 255], 0);
  EXPECT_EQ(PayloadText(run, 260, 512), std::string(511, 'a'));
  EXPECT_EQ(run[260 + 511], 0);
  EXPECT_EQ(PayloadText(run, 772, 256), std::string(255, 'd'));
  EXPECT_EQ(run[772 + 255], 0);
}

TEST(PanelPayloads, OpenFileHoldsTheIdAndThePath) {
  // Four different bytes in the id make the byte order visible: the lowest, 0x04, comes first.
  const Payload payload = OpenFilePayload(0x01020304, "C:\\Datos\\Factura ñ.pdf");
  ASSERT_EQ(payload.size(), 516u);
  EXPECT_EQ(payload[0], 0x04);
  EXPECT_EQ(payload[1], 0x03);
  EXPECT_EQ(payload[2], 0x02);
  EXPECT_EQ(payload[3], 0x01);
  EXPECT_EQ(PayloadText(payload, 4, 512), "C:\\Datos\\Factura ñ.pdf");
  EXPECT_EQ(static_cast<unsigned char>(payload[4 + 17]), 0xF1);  // "ñ" in code page 1252
  // 17 characters before the "ñ", one byte for it and four for ".pdf" make 22; in a two-byte
  // encoding the text would reach one byte further.
  ExpectZeroOutside(payload, {{0, 4}, {4, 22}});
}

TEST(PanelPayloads, RunRequestFieldsSitAtTheirOffsets) {
  const Payload payload = RunPayload({.nId = -2,
                                      .cPath = "C:\\QZ\\prog.exe",
                                      .cParams = "%2Fa",
                                      .cDir = "C:\\QZ",
                                      .lWait = true,
                                      .lShowProgress = false});
  // 4 for the id, 256 + 512 + 256 for the texts and 4 for each of the two flags.
  ASSERT_EQ(payload.size(), 1036u);
  EXPECT_EQ(PayloadInt(payload, 0), -2);
  // A negative id fills its upper bytes with 0xFF, so all four count as used below.
  EXPECT_EQ(payload[3], 0xFF);
  EXPECT_EQ(PayloadText(payload, 4, 256), "C:\\QZ\\prog.exe");
  // The parameters are stored as given, still escaped.
  EXPECT_EQ(PayloadText(payload, 260, 512), "%2Fa");
  EXPECT_EQ(PayloadText(payload, 772, 256), "C:\\QZ");
  EXPECT_EQ(PayloadInt(payload, 1028), 1);
  EXPECT_EQ(PayloadInt(payload, 1032), 0);
  // The flag at 1032 is off and therefore not listed; the next check turns it on.
  ExpectZeroOutside(payload, {{0, 4}, {4, 14}, {260, 4}, {772, 5}, {1028, 1}});
  EXPECT_EQ(PayloadInt(RunPayload({.lShowProgress = true}), 1032), 1);
}

TEST(PanelPayloads, AppWindowAndAppClosedCarryTheProcessAndTheWindow) {
  const Payload window = AppWindowPayload(4242, 0x00A1B2C3u);
  ASSERT_EQ(window.size(), 8u);
  EXPECT_EQ(PayloadInt(window, 0), 4242);
  EXPECT_EQ(static_cast<uint32_t>(PayloadInt(window, 4)), 0x00A1B2C3u);
  const Payload closed = AppClosedPayload(77);
  ASSERT_EQ(closed.size(), 4u);
  EXPECT_EQ(PayloadInt(closed, 0), 77);
}

TEST(PanelAnswers, OnlyAnEightByteAnswerIsRead) {
  const Payload answer = AnswerPayload(123456, -7);
  EXPECT_EQ(ReadAnswer(answer.data(), answer.size()), (PanelAnswer{123456, -7}));
  // A valid payload of another kind, 1036 bytes long, to show that a longer block is refused and
  // not read by its first eight bytes.
  const Payload longer = RunPayload({.nId = 5});
  const struct {
    const void* data;
    size_t size;
  } wrong[] = {
      {answer.data(), 4}, {answer.data(), 0}, {nullptr, 8}, {longer.data(), longer.size()}};
  for (const auto& w : wrong) EXPECT_EQ(ReadAnswer(w.data, w.size), (PanelAnswer{0, 0})) << w.size;
}

// Digits and the minus sign are escaped too, unlike in UrlEncode, and "ñ" counts as no letter: its
// byte becomes "%F1".
TEST(PanelEscaping, LettersStayEverythingElseIsEscaped) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"Abc xyZ", "Abc%20xyZ"}, {"1", "%31"}, {"/p=2 -x", "%2Fp%3D%32%20%2Dx"},
      {"ñÑ", "%F1%D1"},         {"", ""},     {"+%", "%2B%25"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QZCC_ESCAPE(c.text), c.escaped) << c.text;
    // Every escaped text comes back, except a plus sign, which comes back as a blank.
    std::string back = c.text;
    for (char& ch : back) ch = ch == '+' ? ' ' : ch;
    EXPECT_EQ(QZCC_UNESCAPE(c.escaped), back) << c.escaped;
  }
}

// "%2B" gives a blank just as a bare plus does, so escaping does not preserve a plus sign. A "%"
// without two hex digits after it stays, and reading goes on at the next character: in "%%41" the
// first "%" is kept and "%41" still becomes "A".
TEST(PanelEscaping, UnescapeTakesOnlyWholeHexPairsAndTurnsPlusIntoBlank) {
  const struct {
    std::string text, plain;
  } cases[] = {
      {"%2B", " "},   {"a+b", "a b"},   {"%2b%41", " A"}, {"%4", "%4"},
      {"%G1", "%G1"}, {"100%", "100%"}, {"%%41", "%A"},   {"%e1", "\xE1"},
  };
  for (const auto& c : cases) EXPECT_EQ(QZCC_UNESCAPE(c.text), c.plain) << c.text;
}

}  // namespace
}  // namespace services
