// RecordingBoxes: message boxes that record each request (kind, title, text) and answer from a
// scripted list; a box asked for beyond the list is answered 0 (closed without a button).
#pragma once

#include <deque>
#include <vector>

#include "kit/message_boxes.h"

namespace kit::testing {

class RecordingBoxes final : public MessageBoxes {
 public:
  // The answers of the next boxes, in order (1 the first button, 2 the second, 0 closed).
  RecordingBoxes& Answer(int button) {
    answers_.push_back(button);
    return *this;
  }
  int Show(const BoxRequest& request) override {
    shown_.push_back(request);
    if (answers_.empty()) return 0;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  const std::vector<BoxRequest>& shown() const { return shown_; }

 private:
  std::deque<int> answers_;
  std::vector<BoxRequest> shown_;
};

}  // namespace kit::testing
