// The folder's and the tab strip's entries in the window persistence: their design properties,
// with the prompts and the current tab read and assigned through their objects.
#include "controls/tabs_persistence.h"

#include "controls/tfolder.h"
#include "controls/ttabs.h"
#include "window/window_persistence.h"

namespace controls {
namespace {

// Builds a fresh array on each read, so adding to the returned array does not change the window's
// prompts until it is assigned back.
xb::Value PromptsValue(const std::vector<std::string>& prompts) {
  auto array = std::make_shared<xb::Array>();
  for (const std::string& prompt : prompts) array->emplace_back(prompt);
  return xb::Value(array);
}

// Keeps the text elements in order and drops the others: {"A", 5, "B"} gives two prompts. A value
// that is not an array gives an empty list, so assigning one clears the prompts.
std::vector<std::string> PromptsOf(const xb::Value& value) {
  std::vector<std::string> prompts;
  if (!value.IsArray()) return prompts;
  for (const xb::Value& element : *value.AsArray()) {
    if (element.IsText()) prompts.push_back(element.AsText());
  }
  return prompts;
}

// The accessors below pass the current option as the fallback, so assigning something that is not
// a number leaves it as it was.
int NumberOf(const xb::Value& value, int fallback) {
  return value.IsNumber() ? static_cast<int>(value.AsNumber()) : fallback;
}

}  // namespace

void RegisterTabClassesForPersistence() {
  // The initializer runs once, on the first call; later calls find it done and register nothing
  // again.
  static const bool done = [] {
    window::RegisterWindowClass(
        {.cName = "TFOLDER",
         .cParent = "TWINDOW",
         .factory = [] { return std::make_shared<TFolder>(); },
         .aProperties = TFolder::aProperties,
         .aAccessors = {
             {"aPrompts",
              [](window::TWindow& w) { return PromptsValue(static_cast<TFolder&>(w).aPrompts); },
              [](window::TWindow& w, const xb::Value& v) {
                // The cast is unchecked, so this accessor must be run on a TFolder and no other
                // window class.
                static_cast<TFolder&>(w).aPrompts = PromptsOf(v);
              }},
             {"nOption",
              [](window::TWindow& w) { return xb::Value(static_cast<TFolder&>(w).nOption); },
              [](window::TWindow& w, const xb::Value& v) {
                auto& folder = static_cast<TFolder&>(w);
                folder.nOption = NumberOf(v, folder.nOption);
              }},
         }});
    window::RegisterWindowClass(
        {.cName = "TTABS",
         .cParent = "TWINDOW",
         .factory = [] { return std::make_shared<TTabs>(); },
         .aProperties = TTabs::aProperties,
         .aAccessors = {
             {"aPrompts",
              [](window::TWindow& w) { return PromptsValue(static_cast<TTabs&>(w).aPrompts); },
              [](window::TWindow& w, const xb::Value& v) {
                static_cast<TTabs&>(w).aPrompts = PromptsOf(v);
              }},
             {"nOption",
              [](window::TWindow& w) { return xb::Value(static_cast<TTabs&>(w).nxOption); },
              [](window::TWindow& w, const xb::Value& v) {
                auto& tabs = static_cast<TTabs&>(w);
                // Stored under the name nOption like the folder's, although the member is
                // nxOption; the stored name has to stay if the member is renamed.
                tabs.nxOption = NumberOf(v, tabs.nxOption);
              }},
         }});
    return true;
  }();
  (void)done;
}

}  // namespace controls
