// A device of known metrics that records what is drawn on it, page by page: 10 pixels a
// millimetre (2100 x 2970 pixels on 210 x 297 mm), 72 pixels an inch, texts 10 pixels a
// character wide and 10 high; it places pictures too. Or, as a text file, characters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/printer.h"
#include "reports_ui/page_header_print.h"

namespace reports_ui::testing {

struct Drawn {
  enum Kind { kText, kLine, kBox, kPicture } kind = kText;
  int page = 0;
  int row = 0, col = 0, row2 = 0, col2 = 0;
  std::string text;
  HFONT font = nullptr;
  COLORREF colour = 0;
  int pad = 0;
};

class RecordingDevice : public kit::Printer {
 public:
  bool text_file = false;
  int pages_started = 0, pages_ended = 0;
  bool ended = false;
  std::vector<Drawn> drawn;

  void StartPage() override { ++pages_started; }
  void EndPage() override { ++pages_ended; }
  void End() override { ended = true; }
  void Say(int nRow, int nCol, const std::string& cText, HFONT hFont, std::optional<int>,
           std::optional<COLORREF> nClrText, int, std::optional<int> nPad) override {
    if (cText.empty()) return;
    drawn.push_back({Drawn::kText, pages_started, nRow, nCol, 0, 0, cText, hFont,
                     nClrText.value_or(0), nPad.value_or(0)});
  }
  void Line(int nTop, int nLeft, int nBottom, int nRight, HPEN) override {
    drawn.push_back({Drawn::kLine, pages_started, nTop, nLeft, nBottom, nRight});
  }
  int Box(int nTop, int nLeft, int nBottom, int nRight, HPEN) override {
    drawn.push_back({Drawn::kBox, pages_started, nTop, nLeft, nBottom, nRight});
    return 0;
  }
  void SayPicture(int row, int column, const std::string& file, int width, int height) override {
    drawn.push_back({Drawn::kPicture, pages_started, row, column, height, width, file});
  }
  int GetTextWidth(const std::string& cText, HFONT) override {
    return static_cast<int>(cText.size()) * (text_file ? 1 : 10);
  }
  int GetTextHeight(HFONT) override { return text_file ? 1 : 10; }
  int nVertRes() const override { return text_file ? 64 : 2970; }
  int nHorzRes() const override { return text_file ? 80 : 2100; }
  int nVertSize() const override { return text_file ? static_cast<int>(64 * 25.4) : 297; }
  int nHorzSize() const override { return text_file ? static_cast<int>(80 * 25.4) : 210; }
  int nLogPixelX() const override { return text_file ? 1 : 72; }
  int nLogPixelY() const override { return text_file ? 1 : 72; }
  bool IsTextFile() const override { return text_file; }

  // The texts drawn, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Drawn& d : drawn)
      if (d.kind == Drawn::kText) texts.push_back(d.text);
    return texts;
  }
};

}  // namespace reports_ui::testing
