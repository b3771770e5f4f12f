/*
 * Keeps one replaceable link that receives window commands, with a silent link standing in when
 * none is installed. WindowLink can therefore dereference it without a null check.
 */
#include "desktop/window_menu_link.h"

#include <utility>

namespace desktop {
namespace {

class SilentWindowLink : public WindowMenuLink {
 public:
  void Run(WindowCommand) override {}
};

std::shared_ptr<WindowMenuLink>& InstalledWindowLink() {
  static std::shared_ptr<WindowMenuLink> link = std::make_shared<SilentWindowLink>();
  return link;
}

}  // namespace

WindowMenuLink& WindowLink() { return *InstalledWindowLink(); }

std::shared_ptr<WindowMenuLink> InstallWindowLink(std::shared_ptr<WindowMenuLink> link) {
  auto previous = std::move(InstalledWindowLink());
  // Passing null restores the silent link; the old one goes back to the caller, who then owns that
  // reference.
  InstalledWindowLink() = link ? std::move(link) : std::make_shared<SilentWindowLink>();
  return previous;
}

}  // namespace desktop
