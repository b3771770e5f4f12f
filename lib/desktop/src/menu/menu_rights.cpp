/*
 * Holds the menu's rights for the whole process and answers who may open which option. Permission
 * text comes from the installed reader, is normalised to one character per row and cached, and
 * RowAccess turns a row's character into rights. The look-ups work on the slots instead: they turn
 * an option's text into a 1-based position and read the access, texts or item held there.
 * Everything lives in one static state, so a reader has to be installed before users other than
 * "00" get any permission text.
 */
#include "desktop/menu_rights.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "base/process_state.h"
#include "xbase/text_functions.h"

namespace desktop {
namespace {

struct MenuRightsState {
  PermissionReader reader;
  // Keyed by user and set, so a change of either one picks another entry without clearing the
  // rest.
  std::map<std::pair<std::string, int>, std::optional<std::string>> permission_cache;
  int set = 1;
  // Outside this vector positions count from 1: position 5 is slots[4], and 0 means not found.
  // EnsureSlot can grow it past kPermissionLength.
  std::vector<MenuSlot> slots = std::vector<MenuSlot>(kPermissionLength);
  bool build_failed = false;
  bool ever_built = false;
  int current_option = 0;
  std::string additional_doc = "Documen.pdf";
};

MenuRightsState& RightsState() {
  static MenuRightsState state;
  return state;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // toupper is undefined for negative values, so each char goes through unsigned char
           // first.
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// A stored access character as the look-ups read it.
char StoredAccess(char c) { return (c == '1' || c == '2') ? c : '0'; }

// Returns nullptr outside 1..size, which lets callers pass a failed look-up's 0 straight in. The
// pointer goes into the vector, so it must not be kept across EnsureSlot or ResetSlots.
const MenuSlot* SlotAt(int pos) {
  auto& slots = RightsState().slots;
  if (pos < 1 || pos > static_cast<int>(slots.size())) return nullptr;
  return &slots[pos - 1];
}

}  // namespace

void SetPermissionReader(PermissionReader reader) {
  RightsState().reader = std::move(reader);
  // Cached texts came from the previous reader and would otherwise go on being served.
  ClearPermissionCache();
}

void ClearPermissionCache() { RightsState().permission_cache.clear(); }

// An empty optional means that no reader is installed or that the reader gave no text;
// PermissionAt reads both as '0' for each row.
std::optional<std::string> PermissionString() {
  auto& state = RightsState();
  const std::string user = base::CCODUSER();
  // User "00" never reaches the reader or the cache.
  if (user == "00") return std::string(kPermissionLength, '2');
  const auto key = std::make_pair(user, state.set);
  auto found = state.permission_cache.find(key);
  if (found == state.permission_cache.end()) {
    std::optional<std::string> text;
    if (state.reader) text = state.reader(user, state.set);
    if (text) {
      std::string field = *text;
      // Only trailing blanks go; an all-blank field becomes empty, because npos + 1 wraps to 0.
      // With a width of 6, "12 x  " is cut to "12 x", mapped to "1200" and padded to "120000".
      field.erase(field.find_last_not_of(' ') + 1);
      if (field.size() > static_cast<size_t>(kPermissionLength)) field.resize(kPermissionLength);
      for (char& c : field) c = StoredAccess(c);
      field.resize(kPermissionLength, '0');
      text = std::move(field);
    }
    // An unreadable table is not kept: the next build reads again.
    if (!text) return std::nullopt;
    found = state.permission_cache.emplace(key, std::move(text)).first;
  }
  return found->second;
}

char PermissionAt(int row) {
  if (row >= 1 && base::CCODUSER() == "00") return '2';  // also past the string's width
  const auto text = PermissionString();
  if (!text || row < 1 || row > static_cast<int>(text->size())) return '0';
  return (*text)[row - 1];
}

// Works as getter and setter in one. A new set takes effect at the next PermissionString call,
// since the set is part of the cache key.
int QZ_NACCESO(std::optional<int> set) {
  if (set) RightsState().set = *set;
  return RightsState().set;
}

std::vector<MenuSlot>& MenuSlots() { return RightsState().slots; }

void ResetSlots(bool keep_texts) {
  auto& slots = RightsState().slots;
  // Never shorter than kPermissionLength, and at least as long as the old vector when texts are
  // kept, so fresh[i] below stays in range. Names, access and items start empty in both cases.
  std::vector<MenuSlot> fresh(std::max<size_t>(kPermissionLength, keep_texts ? slots.size() : 0));
  if (keep_texts) {
    for (size_t i = 0; i < slots.size(); ++i) {
      fresh[i].action = std::move(slots[i].action);
      fresh[i].image = std::move(slots[i].image);
    }
  }
  slots = std::move(fresh);
}

bool EnsureSlot(int pos) {
  if (pos < 1) return false;
  auto& slots = RightsState().slots;
  // Growing can move the vector's storage, so references to single slots taken earlier are no
  // longer valid.
  if (static_cast<size_t>(pos) > slots.size()) slots.resize(pos);
  return true;
}

void SetBuildFailed(bool failed) {
  RightsState().build_failed = failed;
  // Set after a failed build too: NoMenuHeld then returns false, and CheckOption answers kUnknown
  // instead of kAllowed.
  RightsState().ever_built = true;
}
bool BuildFailed() { return RightsState().build_failed; }
bool MenuEverBuilt() { return RightsState().ever_built; }

bool NoMenuHeld() {
  if (MenuEverBuilt()) return false;
  const auto& slots = RightsState().slots;
  return std::none_of(slots.begin(), slots.end(), [](const MenuSlot& slot) {
    return !slot.name.empty() || slot.access != 0 || slot.item;
  });
}

int ExactPosition(std::string_view option) {
  const std::string sought = xb::AllTrim(option);
  const auto& slots = RightsState().slots;
  for (size_t i = 0; i < slots.size(); ++i) {
    // Unused slots are skipped; otherwise an empty option would match the first of them.
    if (slots[i].name.empty() && slots[i].access == 0 && !slots[i].item) continue;
    if (SameIgnoringCase(xb::AllTrim(slots[i].name), sought)) return static_cast<int>(i) + 1;
  }
  return 0;
}

// An exact match anywhere wins over an earlier prefix match. With "Facturas proveedor" in slot 1
// and "Facturas" in slot 2, "facturas" gives 2 and "Fact" gives 1. The prefix pass is
// case-sensitive, so "FACT" gives 0.
int FindPosition(std::string_view option) {
  const std::string sought = xb::AllTrim(option);
  if (sought.empty()) return 0;
  if (const int exact = ExactPosition(sought)) return exact;
  const auto& slots = RightsState().slots;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].name.starts_with(sought)) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Takes exact names only, so a prefix counts as not found and gives "2", while a failed build
// gives "0" whatever the option.
std::string CACCESOMENU(std::string_view option) {
  if (BuildFailed()) return "0";
  const int pos = ExactPosition(option);
  if (pos == 0) return "2";
  return std::string(1, StoredAccess(SlotAt(pos)->access));
}

// The answer travels through *access; the return value is true on every path. *action_kept is
// written only when no position is found, so the caller must set it beforehand.
bool CHECKACCESOACCION(std::string_view option, bool* action_kept, bool* access) {
  if (!access) return true;
  const int pos = BuildFailed() ? 0 : FindPosition(option);
  if (pos == 0) {
    *access = false;
    if (action_kept) *action_kept = false;
  } else {
    *access = StoredAccess(SlotAt(pos)->access) != '0';
  }
  return true;
}

int NACCESOMENU(std::string_view option) { return FindPosition(option); }

std::string CGETMNUNAME(int pos) {
  const auto* slot = SlotAt(pos);
  return slot ? slot->name : std::string();
}
std::string CGETMNUACTION(int pos) {
  const auto* slot = SlotAt(pos);
  return slot ? slot->action : std::string();
}
std::string CGETMNUIMAGE(int pos) {
  const auto* slot = SlotAt(pos);
  return slot ? slot->image : std::string();
}
std::string CGETMNUACTIONBYNAME(std::string_view option) {
  return CGETMNUACTION(NACCESOMENU(option));
}

int NGETCURRENTMNUOPTION() { return RightsState().current_option; }
int NRESETCURRENTMNUOPTION() { return RightsState().current_option = 0; }
void SetCurrentMenuOption(int pos) { RightsState().current_option = pos; }

std::string DOCADICNAME(std::optional<std::string> file) {
  if (file) RightsState().additional_doc = std::move(*file);
  return RightsState().additional_doc;
}

OptionCheck CheckOption(std::string_view option, int* pos) {
  const int found = BuildFailed() ? 0 : FindPosition(option);
  if (pos) *pos = found;
  // Stored before any verdict, so a refused option becomes the current one and an unknown option
  // resets it to 0.
  SetCurrentMenuOption(found);
  // A program that builds no menu (the update programs) holds no option to refuse.
  if (found == 0) return NoMenuHeld() ? OptionCheck::kAllowed : OptionCheck::kUnknown;
  const MenuSlot* slot = SlotAt(found);
  // A found option without an item (a closing row) is refused.
  if (!slot->item) return OptionCheck::kDenied;
  // Tested before enabled, so an option that is already open reports kOpen even while it is
  // disabled.
  if (slot->item->checked && slot->item->checked()) return OptionCheck::kOpen;
  // An item without an enabled callback counts as disabled.
  const bool enabled = slot->item->enabled && slot->item->enabled();
  return enabled ? OptionCheck::kAllowed : OptionCheck::kDenied;
}

bool NoOptionOpen() {
  for (const auto& slot : RightsState().slots) {
    if (slot.item && slot.item->checked && slot.item->checked()) return false;
  }
  return true;
}

RowRights RowAccess(int row, bool active) {
  RowRights rights;
  rights.access = PermissionAt(row);
  // An inactive row is disabled but still reports its stored access.
  rights.enabled = active && rights.access != '0';
  return rights;
}

// Drops the installed reader along with the cache and slots, so SetPermissionReader has to be
// called again afterwards.
void ResetMenuRights() { RightsState() = MenuRightsState{}; }

}  // namespace desktop
