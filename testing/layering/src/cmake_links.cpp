/*
 * Turns CMake text into targets and link arrows in two stages: the parser cuts the text into
 * commands with their line numbers, then the reader runs those commands in order over a map of
 * list variables. Commands it does not know, if() and endif() among them, do nothing, which is why
 * both branches of an if run. Variables and functions start afresh for each CMakeLists, while the
 * caller's links gather the results of all the files read into them. Arrows are stored by target
 * name alone, so a target may be linked before it is defined.
 */
#include "layering/cmake_links.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "layering/source_tree.h"

namespace layering {
namespace {

std::string Lower(std::string text) {
  // The parameter is an unsigned char because std::tolower is undefined for the negative values a
  // plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Makes one pass over a text it only refers to, so the text must outlive it. The position is never
// reset: a second call of Commands() would find nothing.
class Parser {
 public:
  explicit Parser(const std::string& text) : text_(text) {}

  std::vector<CMakeCommand> Commands() {
    std::vector<CMakeCommand> commands;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '#') {
        SkipComment();
      } else if (IsNameChar(c)) {
        // Taken before the arguments are read, so a command spread over several lines is reported
        // at its name.
        const int line = line_;
        std::string name;
        while (at_ < text_.size() && IsNameChar(text_[at_])) name += text_[at_++];
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == '(') {
          ++at_;
          CMakeCommand command{.name = Lower(name), .line = line};
          ReadArguments(command);
          commands.push_back(std::move(command));
        }
      } else {
        Advance();
      }
    }
    return commands;
  }

 private:
  void Advance() {
    if (text_[at_] == '\n') ++line_;
    ++at_;
  }
  void SkipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }
  // Stops at the newline and leaves it there, so that Advance still counts the line.
  void SkipComment() {
    while (at_ < text_.size() && text_[at_] != '\n') ++at_;
  }

  // Up to the closing parenthesis (nested ones, as in if() conditions, are not arguments).
  void ReadArguments(CMakeCommand& command) {
    // Counts the parentheses open inside the command's own. In "if((A) AND B)" the first ')'
    // brings the depth from 1 to 0 and the second one ends the command; the words A, AND and B all
    // become arguments.
    int depth = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == ')') {
        ++at_;
        if (depth-- == 0) return;
      } else if (c == '(') {
        ++depth;
        ++at_;
      } else if (c == '#') {
        SkipComment();
      } else if (c == '"') {
        ++at_;
        std::string arg;
        while (at_ < text_.size() && text_[at_] != '"') {
          // Drops the backslash and takes the next character as it is, so an escaped quote does
          // not end the argument.
          if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
          arg += text_[at_];
          // Advance rather than a bare increment, since a quoted argument may run over several
          // lines.
          Advance();
        }
        if (at_ < text_.size()) ++at_;
        command.args.push_back(std::move(arg));
        command.quoted.push_back(true);
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        Advance();
      } else {
        std::string arg;
        // The branches above have taken every character that stops this loop, so it reads at least
        // one character and the outer loop always moves on.
        while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_])) &&
               text_[at_] != '(' && text_[at_] != ')' && text_[at_] != '"' && text_[at_] != '#') {
          arg += text_[at_++];
        }
        command.args.push_back(std::move(arg));
        command.quoted.push_back(false);
      }
    }
  }

  const std::string& text_;
  size_t at_ = 0;
  int line_ = 1;
};

using Variables = std::map<std::string, std::vector<std::string>>;

// The body is kept unexpanded; its variables are filled in on each call, with that call's
// parameters.
struct Function {
  std::vector<std::string> params;
  std::vector<CMakeCommand> body;
};

std::string JoinList(const std::vector<std::string>& values) {
  std::string joined;
  for (const std::string& v : values) joined += (joined.empty() ? "" : ";") + v;
  return joined;
}

// Empty items are dropped: "a;;b" gives a and b, and an empty value gives no items at all.
std::vector<std::string> SplitList(const std::string& value) {
  std::vector<std::string> items;
  size_t start = 0;
  for (size_t semi; (semi = value.find(';', start)) != std::string::npos; start = semi + 1) {
    if (semi > start) items.push_back(value.substr(start, semi - start));
  }
  if (start < value.size()) items.push_back(value.substr(start));
  return items;
}

// The interpreter of one CMakeLists.
class Reader {
 public:
  // The folder is empty for the CMakeLists at the root; "lib/base/CMakeLists.txt" gives
  // "lib/base".
  Reader(const std::string& file, CMakeLinks& links) : file_(file), links_(links) {
    const size_t slash = file.rfind('/');
    folder_ = slash == std::string::npos ? std::string{} : file.substr(0, slash);
  }

  // Runs the commands in order, so a function is known only after its definition. The depth counts
  // loops and calls together; a body nested deeper than kMaxDepth is silently left out.
  void Run(const std::vector<CMakeCommand>& commands, Variables& vars, int depth) {
    if (depth > kMaxDepth) return;  // a function that calls itself
    for (size_t i = 0; i < commands.size(); ++i) {
      const CMakeCommand& command = commands[i];
      if (command.name == "function" || command.name == "macro" || command.name == "foreach") {
        const size_t end = BlockEnd(commands, i);
        const std::vector<CMakeCommand> body(commands.begin() + static_cast<long>(i) + 1,
                                             commands.begin() + static_cast<long>(end));
        if (command.name == "foreach") {
          Loop(command, body, vars, depth);
        } else if (!command.args.empty()) {
          // Lower case to match the parser's command names, as CMake ignores the case of both. A
          // later definition replaces an earlier one.
          functions_[Lower(command.args[0])] =
              Function{{command.args.begin() + 1, command.args.end()}, body};
        }
        // Rests on the closing command, which the loop's increment then skips; for an unclosed
        // block it is the end of the list.
        i = end;
        continue;
      }
      Execute(command, Expand(command, vars), vars, depth);
    }
  }

 private:
  static constexpr int kMaxDepth = 16;

  // The index of the command that closes the block opened at `open` (or the end).
  static size_t BlockEnd(const std::vector<CMakeCommand>& commands, size_t open) {
    // Only blocks of the same kind are counted. With one foreach inside another, the inner one
    // raises the depth to 1, the first endforeach lowers it to 0 and the second is the answer.
    const std::string& kind = commands[open].name;
    int depth = 0;
    for (size_t i = open + 1; i < commands.size(); ++i) {
      if (commands[i].name == kind) ++depth;
      if (commands[i].name == "end" + kind && depth-- == 0) return i;
    }
    return commands.size();
  }

  std::string Substitute(std::string arg, const Variables& vars) const {
    // Innermost ${...} first; a bounded number of rounds (a value may name itself).
    for (int round = 0; round < 64; ++round) {
      const size_t close = arg.find('}');
      if (close == std::string::npos) break;
      // The first '}' pairs with the last "${" before it. With B set to X, "${A_${B}}" becomes
      // "${A_X}" in one round, and the next round looks up A_X.
      const size_t open = arg.rfind("${", close);
      if (open == std::string::npos) break;
      const std::string name = arg.substr(open + 2, close - open - 2);
      arg.replace(open, close - open + 1, Value(name, vars));
    }
    return arg;
  }

  std::string Value(const std::string& name, const Variables& vars) const {
    if (name == "CMAKE_CURRENT_SOURCE_DIR" || name == "CMAKE_CURRENT_LIST_DIR") {
      // The leading slash marks a path counted from the root of the tree; Define does not put the
      // folder before such a path again.
      return "/" + folder_;
    }
    if (name == "PROJECT_SOURCE_DIR" || name == "CMAKE_SOURCE_DIR") return "/";
    const auto it = vars.find(name);
    return it == vars.end() ? std::string{} : JoinList(it->second);
  }

  std::vector<std::string> Expand(const CMakeCommand& command, const Variables& vars) const {
    std::vector<std::string> args;
    for (size_t i = 0; i < command.args.size(); ++i) {
      std::string value = Substitute(command.args[i], vars);
      // With SRCS holding a.cpp and b.cpp, a quoted "${SRCS}" stays the one argument
      // "a.cpp;b.cpp", while the unquoted form gives two. An unset variable gives an empty
      // argument when quoted and none when unquoted.
      if (command.quoted[i]) {
        args.push_back(std::move(value));
      } else {
        for (std::string& item : SplitList(value)) args.push_back(std::move(item));
      }
    }
    return args;
  }

  // The body runs on the caller's own variables, not a copy, so a list(APPEND) inside the loop is
  // still there after it.
  void Loop(const CMakeCommand& command, const std::vector<CMakeCommand>& body, Variables& vars,
            int depth) {
    const std::vector<std::string> args = Expand(command, vars);
    if (args.empty()) return;
    std::vector<std::string> items;
    size_t from = 1;
    if (args.size() > 2 && args[1] == "IN") from = 3;  // IN LISTS / IN ITEMS
    for (size_t i = from; i < args.size(); ++i) {
      // LISTS is followed by names of variables, whose items are taken; in the other forms the
      // arguments are the items themselves. For "f IN LISTS SRCS" the index starts at 3, at SRCS.
      if (from == 3 && args[2] == "LISTS") {
        const auto it = vars.find(args[i]);
        if (it != vars.end()) items.insert(items.end(), it->second.begin(), it->second.end());
      } else {
        items.push_back(args[i]);
      }
    }
    for (const std::string& item : items) {
      vars[args[0]] = {item};
      Run(body, vars, depth + 1);
    }
  }

  void Execute(const CMakeCommand& command, const std::vector<std::string>& args, Variables& vars,
               int depth) {
    const std::string& name = command.name;
    if (name == "set" && !args.empty()) {
      std::vector<std::string> values;
      // CACHE and PARENT_SCOPE end the values: what follows them is not part of the list.
      for (size_t i = 1; i < args.size() && args[i] != "CACHE" && args[i] != "PARENT_SCOPE"; ++i) {
        values.push_back(args[i]);
      }
      vars[args[0]] = values;
    } else if (name == "list" && args.size() >= 2 && args[0] == "APPEND") {
      std::vector<std::string>& list = vars[args[1]];
      list.insert(list.end(), args.begin() + 2, args.end());
    } else if (name == "file" && args.size() >= 2 &&
               (args[0] == "GLOB" || args[0] == "GLOB_RECURSE")) {
      std::vector<std::string> patterns;
      for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] != "CONFIGURE_DEPENDS") patterns.push_back(args[i]);
      }
      vars[args[1]] = patterns;
    } else if (name == "project_library" || name == "project_test" ||
               name == "project_fuzz_target") {
      if (args.empty()) return;
      const bool test = name != "project_library";
      Define(args[0], command.line, After(args, "SOURCES"), test);
      Link(args[0], command.line, After(args, "DEPENDS"));
      // Private dependencies count as arrows like the public ones.
      Link(args[0], command.line, After(args, "PRIVATE_DEPENDS"));
    } else if (name == "project_test_library") {
      // Its sources and headers lie below testing/ of the module.
      if (args.empty()) return;
      // This path stands in for a source, so that the target's place is the module's test support
      // instead of its code.
      Define(args[0], command.line, {"testing/src/"}, false);
      Link(args[0], command.line, After(args, "DEPENDS"));
    } else if (name == "add_library" || name == "add_executable") {
      // An ALIAS line names another target where sources would stand, so it defines nothing.
      if (args.empty() || std::find(args.begin(), args.end(), "ALIAS") != args.end()) return;
      Define(args[0], command.line, {args.begin() + 1, args.end()}, false);
    } else if (name == "target_link_libraries" || name == "add_dependencies") {
      if (args.empty()) return;
      Link(args[0], command.line, {args.begin() + 1, args.end()});
    } else if (const auto it = functions_.find(name); it != functions_.end()) {
      // Asked last, so the helpers named above are read directly even where the file defines a
      // function of the same name.
      Call(it->second, args, vars, depth);
    }
  }

  void Call(const Function& function, const std::vector<std::string>& args, Variables& vars,
            int depth) {
    // A copy: the function sees its caller's variables, but what it sets ends with the call.
    Variables local = vars;
    for (size_t i = 0; i < function.params.size(); ++i) {
      local[function.params[i]] = {i < args.size() ? args[i] : std::string{}};
    }
    // Cleared first because the copy may hold the ARGN of an enclosing call. With the one
    // parameter "name", the arguments "core a.cpp b.cpp" give name = core and ARGN = a.cpp, b.cpp.
    local["ARGN"] = {};
    for (size_t i = function.params.size(); i < args.size(); ++i) local["ARGN"].push_back(args[i]);
    Run(function.body, local, depth + 1);
  }

  // The arguments after `keyword` up to the next upper-case keyword of the project's helpers.
  static std::vector<std::string> After(const std::vector<std::string>& args,
                                        const std::string& keyword) {
    static const std::set<std::string> kKeywords{"SOURCES", "DEPENDS", "PRIVATE_DEPENDS", "GUI",
                                                 "TIMEOUT"};
    std::vector<std::string> values;
    const auto start = std::find(args.begin(), args.end(), keyword);
    // A missing keyword gives an empty list; the test also keeps the iterator from stepping past
    // the end.
    for (auto it = start == args.end() ? args.end() : start + 1;
         it != args.end() && !kKeywords.contains(*it); ++it) {
      values.push_back(*it);
    }
    return values;
  }

  void Define(const std::string& target, int line, const std::vector<std::string>& sources,
              bool test) {
    // The folder of the CMakeLists is the place when no argument reads as a path.
    TargetDefinition definition{
        .name = target, .file = file_, .line = line, .place_path = folder_, .test = test};
    // The first argument that reads as a file of the tree places the target.
    for (const std::string& source : sources) {
      if (source.find_first_of("./") == std::string::npos) continue;  // STATIC, WIN32, ...
      // In lib/base, "STATIC src/a.cpp" skips STATIC and gives "lib/base/src/a.cpp". A path that
      // climbs above the root comes back empty, and the next argument is tried.
      std::string path =
          source.starts_with('/') ? NormalPath(source) : NormalPath(folder_ + "/" + source);
      if (!path.empty()) {
        definition.place_path = std::move(path);
        break;
      }
    }
    // emplace leaves an existing entry alone, which keeps the first definition of a name.
    links_.targets.emplace(target, std::move(definition));
  }

  void Link(const std::string& from, int line, const std::vector<std::string>& deps) {
    static const std::set<std::string> kKeywords{"PUBLIC",      "PRIVATE",      "INTERFACE",
                                                 "LINK_PUBLIC", "LINK_PRIVATE", "debug",
                                                 "optimized",   "general"};
    for (const std::string& dep : deps) {
      // System libraries are recorded too; CheckLinks passes over the names that no CMakeLists
      // defined.
      if (!kKeywords.contains(dep)) links_.arrows.push_back({file_, line, from, dep});
    }
  }

  std::string file_;
  std::string folder_;
  CMakeLinks& links_;
  std::map<std::string, Function> functions_;
};

}  // namespace

std::vector<CMakeCommand> ParseCMake(const std::string& text) { return Parser(text).Commands(); }

void ReadCMakeLists(const std::string& file, const std::string& text, CMakeLinks& links) {
  Variables vars;
  Reader(file, links).Run(ParseCMake(text), vars, 0);
}

}  // namespace layering
