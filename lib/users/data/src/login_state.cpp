// The process-wide login state and its accessors.
#include "users/login_state.h"

#include <span>
#include <utility>

#include "base/record_arrays.h"
#include "xbase/area_guard.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace users {
namespace {

// Holds who is logged in and a few settings that belong to the whole process. One LoginState
// object sits behind every accessor; those with an optional argument store it when given and
// return the current value either way. The code, the name and the options record are set
// separately, so a login must set the code first and then reload the options. Nothing here is
// locked against use from several threads.
constexpr const char* kNobody = "00";
constexpr const char* kNoName = "Inactivo";

struct LoginState {
  std::string user = kNobody;
  std::string name = kNoName;
  xb::Array version;
  bool logout = false;
  bool touch = false;
  std::string version_file;
  std::string config_alias;
  xb::ArrayPtr options;  // QZ_AUSUARIO's record, made on first use
};

LoginState& State() {
  static LoginState state;
  return state;
}

// The smallest options record, with the user code as its sole element, for when no configuration
// record can be had.
xb::ArrayPtr UserCodeOnly() {
  return std::make_shared<xb::Array>(xb::Array{xb::Value(State().user)});
}

// The user's record of the config alias, or an empty record of it with the user code first.
xb::ArrayPtr LoadOptions(const std::string& alias) {
  // An alias that is not open offers nothing to read from.
  if (xb::AreaOf(alias) == nullptr) return UserCodeOnly();
  xb::ArrayPtr record = base::AGETFIELD(xb::Value(State().user), 1, alias);
  // Guards the write to the first element, which an empty array does not have.
  if (record->empty()) return UserCodeOnly();
  (*record)[0] = xb::Value(State().user);
  return record;
}

}  // namespace

// Changing the code leaves the name and the options record as they were until they are set anew.
std::string CCODUSUARIO(std::optional<std::string> code) {
  if (code) State().user = std::move(*code);
  return State().user;
}

std::string CUSUARIO() { return State().name; }
void SetUserName(std::string name) { State().name = std::move(name); }

// Hands out a new array each time, so adding or replacing elements in it does not alter the stored
// version.
xb::ArrayPtr AQZVERSION() { return std::make_shared<xb::Array>(State().version); }
void SetQZVersion(const xb::Array& pairs) { State().version = pairs; }

bool LHACERLOGOUT() { return State().logout; }
void SETLHACERLOGOUT(bool on) { State().logout = on; }

bool LISTACTIL(std::optional<bool> on) {
  if (on) State().touch = *on;
  return State().touch;
}

std::string CFILEVER(std::optional<std::string> file) {
  if (file) State().version_file = std::move(*file);
  return State().version_file;
}

std::string ConfigAlias(std::optional<std::string> alias) {
  if (alias) State().config_alias = std::move(*alias);
  return State().config_alias;
}

// Writes an element, reloads the record or just returns it, in that order of precedence. Callers
// share the stored array, so an element written here is seen by those who already hold it; a
// reload puts a new array in its place.
xb::ArrayPtr QZ_AUSUARIO(bool load, int element, const xb::Value& value,
                         std::optional<std::string> config_alias) {
  LoginState& state = State();
  // Elements count from 1, so element 3 is written at index 2. Element 1 is the user code and
  // cannot be replaced this way. A number past the end writes nothing.
  if (element > 1 && state.options && static_cast<size_t>(element) <= state.options->size()) {
    (*state.options)[static_cast<size_t>(element) - 1] = value;
  } else if (load) {
    state.options = LoadOptions(config_alias.value_or(state.config_alias));
  } else if (!state.options) {
    state.options = UserCodeOnly();
  }
  return state.options;
}

// Drops the options record as well, so the next QZ_AUSUARIO call makes a new one.
void ResetLoginState() { State() = LoginState{}; }

void RegisterLoginStateFunctions(xb::FunctionRegistry& registry) {
  registry.Add("CCODUSUARIO", &CCODUSUARIO);
  registry.Add("CUSUARIO", &CUSUARIO);
  registry.Add("AQZVERSION", &AQZVERSION);
  registry.Register("QZ_AUSUARIO", [](std::span<const xb::Value> args) {
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : xb::Value(); };
    std::optional<std::string> alias;
    if (arg(3).IsText()) alias = arg(3).AsText();
    return xb::Value(
        QZ_AUSUARIO(arg(0).IsTrue(), static_cast<int>(arg(1).NumberOr(0)), arg(2), alias));
  });
  registry.Add("LHACERLOGOUT", &LHACERLOGOUT);
  registry.Register("SETLHACERLOGOUT", [](std::span<const xb::Value> args) {
    // Called without an argument, or with one that is not logical, it switches the logout on.
    SETLHACERLOGOUT(args.empty() || !args[0].IsLogical() || args[0].AsLogical());
    return xb::Value();
  });
  registry.Add("LISTACTIL", &LISTACTIL);
  registry.Add("CFILEVER", &CFILEVER);
}

}  // namespace users
