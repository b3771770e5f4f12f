// The rights of the main menu, without windows: the current user's permission string (one access
// character per menu-table row: "0" none, "1" read only, "2" full), cached per user code and
// permission set; the menu slots (per position: name, access character, action text, image and
// the item's checked/enabled state); and the look-ups the screens ask before they open.
// After a failed build (users or menu table not opened) every rights answer is "0" until a build
// succeeds; before any build an option the menu does not hold counts as "2".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// Width of a permission string once padded; slot arrays start at this size and grow with the table.
inline constexpr int kPermissionLength = 512;

// Reads the raw permission field (ACCESOS + set) of a user: nullopt when the users table cannot be
// opened, "" when the user is not there.
using PermissionReader =
    std::function<std::optional<std::string>(const std::string& user_code, int set)>;

// The state of one menu item as the look-ups see it.
struct SlotItemState {
  std::function<bool()> checked;  // the option's window is open
  std::function<bool()> enabled;
};

struct MenuSlot {
  std::string name;
  char access = 0;  // 0: nothing stored (reads as "0")
  std::string action;
  std::string image;
  std::optional<SlotItemState> item;  // none for a closing row or an empty position
};

// Installs the reader of permission fields (the users table by default) and clears the cache.
void SetPermissionReader(PermissionReader reader);

// The permission string of the current user (CCODUSER) for the current set: right-trimmed, blanks
// read as "0", padded with "0" to 512 characters; user "00" has "2" everywhere. nullopt when the
// users table cannot be read.
std::optional<std::string> PermissionString();
// The character for a 1-based row number: "0" past the string, below 1, blank or unreadable.
char PermissionAt(int row);
// Forgets every cached string.
void ClearPermissionCache();

// QZ_NACCESO: gets or sets the permission set (1-4); answers it.
int QZ_NACCESO(std::optional<int> set = {});

// The slots.
std::vector<MenuSlot>& MenuSlots();
// Clears names, access characters and items (keep_texts false: actions and images too) to 512
// empty positions.
void ResetSlots(bool keep_texts);
// Makes position `pos` (1-based) exist; false when pos is below 1.
bool EnsureSlot(int pos);
// Marks a build as started/failed/succeeded.
void SetBuildFailed(bool failed);
bool BuildFailed();
// Whether a build has ever run.
bool MenuEverBuilt();
// Whether the program has no menu: never built and no position stored by hand.
bool NoMenuHeld();

// Positions (1-based), 0 when absent. ExactPosition: first name equal to the trimmed text, case
// ignored. FindPosition: ExactPosition, else the first stored name that begins with the trimmed
// text (case kept); an empty text finds nothing.
int ExactPosition(std::string_view option);
int FindPosition(std::string_view option);

// CACCESOMENU / CACCESOOPTION: the option's access character as text.
std::string CACCESOMENU(std::string_view option);
// CHECKACCESOACCION: returns true; with `ask_access`, *access is set (false for an unknown option,
// also clearing *action_kept) to "its character is not 0".
bool CHECKACCESOACCION(std::string_view option, bool* action_kept, bool* access);
// NACCESOMENU.
int NACCESOMENU(std::string_view option);
// CGETMNUNAME, CGETMNUACTION, CGETMNUIMAGE: "" out of range.
std::string CGETMNUNAME(int pos);
std::string CGETMNUACTION(int pos);
std::string CGETMNUIMAGE(int pos);
std::string CGETMNUACTIONBYNAME(std::string_view option);
// The current option position.
int NGETCURRENTMNUOPTION();
int NRESETCURRENTMNUOPTION();
void SetCurrentMenuOption(int pos);
// DOCADICNAME: gets or sets the additional documentation file ("Documen.pdf").
std::string DOCADICNAME(std::optional<std::string> file = {});

// The check of LCHKMENU without its messages: what it found. Without a menu (NoMenuHeld) every
// option is allowed.
enum class OptionCheck { kAllowed, kOpen, kDenied, kUnknown };
OptionCheck CheckOption(std::string_view option, int* pos);
// Whether no stored item is checked (LFREEMENU without its message).
bool NoOptionOpen();

// The per-row rights step: the access character of row `row` ("0" when unreadable or blank) and
// the enabled state (active && character is not "0").
struct RowRights {
  char access = '0';
  bool enabled = false;
};
RowRights RowAccess(int row, bool active = true);

// Back to the start of the process (tests).
void ResetMenuRights();

}  // namespace desktop
