// The compiled HTML help (hhctrl.ocx, loaded for each call): the index, the search pane and one
// page per help topic, through a table of topics that maps numbers to pages.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

// HtmlHelpA of hhctrl.ocx; nullopt when the library cannot be loaded (the user is told).
std::optional<HWND> HTMLHELP(HWND window, const std::string& file, uint32_t command, void* data);

// The help file's full name: the current folder + "\" + the kit's help file name.
std::string HelpFileFullName();

void HELPINDEX();                       // the index pane, for the active window
void WINHELP(const std::string& file);  // the same for the given file
void HELPSEARCH(const std::string& text);
// One page: "page", "page#bookmark", or a number mapped through the topic table; nothing given
// takes the kit's current topic. An empty page shows the index. Requests closer than one
// second to the previous one show nothing.
void HELPTOPIC(std::optional<xb::Value> topic = {});
void HELPPOPUP();

// Replaces the topic table: rows {topic text, page name, bookmark}.
int SETAHELPTOPICS(const xb::Array& topics);
// The page of the first row whose topic equals the trimmed topic (a number as text); "".
std::string GETURLFROMTOPIC(const xb::Value& topic);
// Forgets the table and the time of the last request (tests).
void ResetHelp();

// A developer aid: builds from a chosen "topics.dbf" the routine that fills the topic table and
// puts it on the clipboard.
void MAKELISTHELP();

void RegisterHelpServiceFunctions(xb::FunctionRegistry& registry);

}  // namespace base
