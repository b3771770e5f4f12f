// The browse module's functions that stored expressions and programs call by name.
#pragma once

namespace xb {
class FunctionRegistry;
}

namespace controls {

// SACARDEMAIN (window): the library's own, since neither program supplies one: takes the window
// out of the main window's tool-window list and never ends it; answers NIL. A program may
// register its own under the same name; the row tooltip calls whichever is registered.
void RegisterBrowseFunctions(xb::FunctionRegistry& registry);

}  // namespace controls
