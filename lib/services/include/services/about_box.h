// The About box (ACERCADE) and the product record's executable paths (SETEXEPATHS).
#pragma once

#include <string>

#include "xbase/registry_fwd.h"

namespace services {

// SETEXEPATHS: the record's cFullExePath becomes the running module's file and cMainExePath the
// product's main executable (the same file, or APPMAINEXENAME() in its folder); nothing without
// a record.
void SETEXEPATHS();

// The HTML resource of the About box's page for the product name: 19998 for the "WIRDA" and
// "TPV" products, 19999 otherwise.
int AboutPageResource(const std::string& cProductName);
// The version text: name + " " + CVERSIONEX() + ", Release " + the build's release.
std::string AboutVersionText(const std::string& cProductName);

// ACERCADE: the modal About box "ACERCADEEX"; its page is written to a temporary file while the
// box is open and deleted when it closes.
void ACERCADE();
// The temporary page of the open About box; "" when none is open.
std::string AboutPageFile();

// Registers ACERCADE for calls by name.
void RegisterAboutBoxFunctions(xb::FunctionRegistry& registry);

}  // namespace services
