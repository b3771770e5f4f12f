// A page the printer recorded (an enhanced metafile page file) as the tests read it: its texts
// at their reference points (in code page 1252) and its line segments, in device units.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace reports_ui::testing {

// Reads an enhanced metafile back into plain lists that a test can compare. ReadPreviewPage walks
// the records in order, keeping wide-character texts and following the pen to turn moves and lines
// into segments; HasPreviewSegment then searches those segments.
struct PreviewPageText {
  POINT at;
  std::string text;
};
struct PreviewPageSegment {
  POINT from, to;
};
struct PreviewPage {
  std::vector<PreviewPageText> texts;
  std::vector<PreviewPageSegment> segments;
};

inline PreviewPage ReadPreviewPage(const std::string& file) {
  PreviewPage page;
  HENHMETAFILE emf = GetEnhMetaFileA(file.c_str());
  // A file that cannot be opened gives the same empty result as a page without texts or lines.
  if (!emf) return page;
  // The callback captures nothing, as a plain function pointer requires, so its state travels
  // through LPARAM.
  struct Reading {
    PreviewPage* page;
    POINT pen{};
  } reading{&page};
  EnumEnhMetaFile(
      nullptr, emf,
      [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
        auto& r = *reinterpret_cast<Reading*>(data);
        if (record->iType == EMR_EXTTEXTOUTW) {
          const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
          // offString counts bytes from the start of the record, hence the BYTE pointer.
          const auto* chars = reinterpret_cast<const wchar_t*>(
              reinterpret_cast<const BYTE*>(record) + text->emrtext.offString);
          // The zeroed buffer supplies the terminator, which nChars does not count.
          char narrow[256] = {};
          WideCharToMultiByte(1252, 0, chars, static_cast<int>(text->emrtext.nChars), narrow,
                              sizeof narrow - 1, nullptr, nullptr);
          r.page->texts.push_back(
              {{text->emrtext.ptlReference.x, text->emrtext.ptlReference.y}, narrow});
        } else if (record->iType == EMR_MOVETOEX) {
          const auto* move = reinterpret_cast<const EMRMOVETOEX*>(record);
          r.pen = {move->ptl.x, move->ptl.y};
        } else if (record->iType == EMR_LINETO) {
          const auto* line = reinterpret_cast<const EMRLINETO*>(record);
          const POINT to{line->ptl.x, line->ptl.y};
          r.page->segments.push_back({r.pen, to});
          // A line leaves the pen at its end, so consecutive lines join up.
          r.pen = to;
        }
        return 1;
      },
      &reading, nullptr);
  DeleteEnhMetaFile(emf);
  return page;
}

// Matches exact coordinates and direction: a segment drawn from `to` to `from` is not found.
inline bool HasPreviewSegment(const PreviewPage& page, POINT from, POINT to) {
  for (const PreviewPageSegment& s : page.segments) {
    if (s.from.x == from.x && s.from.y == from.y && s.to.x == to.x && s.to.y == to.y) return true;
  }
  return false;
}

}  // namespace reports_ui::testing
