// The folder's and the tab strip's entries in the window persistence: their design properties,
// with the prompts and the current tab read and assigned through their objects.
#include "controls/tabs_persistence.h"

#include "controls/tfolder.h"
#include "controls/ttabs.h"
#include "window/window_persistence.h"

namespace controls {
namespace {

xb::Value PromptsValue(const std::vector<std::string>& prompts) {
  auto array = std::make_shared<xb::Array>();
  for (const std::string& prompt : prompts) array->emplace_back(prompt);
  return xb::Value(array);
}

std::vector<std::string> PromptsOf(const xb::Value& value) {
  std::vector<std::string> prompts;
  if (!value.IsArray()) return prompts;
  for (const xb::Value& element : *value.AsArray()) {
    if (element.IsText()) prompts.push_back(element.AsText());
  }
  return prompts;
}

int NumberOf(const xb::Value& value, int fallback) {
  return value.IsNumber() ? static_cast<int>(value.AsNumber()) : fallback;
}

}  // namespace

// The design properties both classes share: the prompts and the current tab (held in nOption by
// the folder and in nxOption by the strip).
template <class T, int T::*Option>
std::vector<window::SavedProperty> TabAccessors() {
  return {
      window::PropertyOf<T>(
          "aPrompts", [](T& w) { return PromptsValue(w.aPrompts); },
          [](T& w, const xb::Value& v) { w.aPrompts = PromptsOf(v); }),
      window::PropertyOf<T>(
          "nOption", [](T& w) { return xb::Value(w.*Option); },
          [](T& w, const xb::Value& v) { w.*Option = NumberOf(v, w.*Option); }),
  };
}

void RegisterTabClassesForPersistence() {
  static const bool done = [] {
    window::RegisterSavedClass({.cName = "TFOLDER",
                                .cParent = "TWINDOW",
                                .factory = [] { return std::make_shared<TFolder>(); },
                                .aProperties = TFolder::aProperties,
                                .aAccessors = TabAccessors<TFolder, &TFolder::nOption>()});
    window::RegisterSavedClass({.cName = "TTABS",
                                .cParent = "TWINDOW",
                                .factory = [] { return std::make_shared<TTabs>(); },
                                .aProperties = TTabs::aProperties,
                                .aAccessors = TabAccessors<TTabs, &TTabs::nxOption>()});
    return true;
  }();
  (void)done;
}

}  // namespace controls
