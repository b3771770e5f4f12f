// Prints the command ids of the first two menu items a fresh process creates, one a line.
#include <cstdio>

#include "menus/tmenu.h"

int main() {
  const auto first = menus::TMenuItem::New({.cPrompt = "&Uno"});
  const auto second = menus::TMenuItem::New({.cPrompt = "&Dos"});
  std::printf("%d\n%d\n", first->nId, second->nId);
  return 0;
}
