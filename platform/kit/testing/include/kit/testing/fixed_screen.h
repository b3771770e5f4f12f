// Fixed answers for the visual-style and screen-metrics seams.
#pragma once

#include <map>

#include "kit/screen_metrics.h"
#include "kit/visual_styles.h"

namespace kit::testing {

class FixedVisualStyles final : public VisualStyles {
 public:
  FixedVisualStyles(bool themed, bool active) : themed_(themed), active_(active) {}
  bool IsAppThemed() override { return themed_; }
  bool IsThemeActive() override { return active_; }

 private:
  bool themed_;
  bool active_;
};

// Given metrics and base units; any other metric is the real one.
class FixedScreenMetrics final : public ScreenMetrics {
 public:
  explicit FixedScreenMetrics(DialogBaseUnits units) : units_(units) {}
  FixedScreenMetrics& Set(int index, int value) {
    metrics_[index] = value;
    return *this;
  }
  int SystemMetric(int index) override {
    const auto it = metrics_.find(index);
    return it != metrics_.end() ? it->second : ScreenMetrics::Production().SystemMetric(index);
  }
  DialogBaseUnits BaseUnits() override { return units_; }

 private:
  DialogBaseUnits units_;
  std::map<int, int> metrics_;
};

}  // namespace kit::testing
