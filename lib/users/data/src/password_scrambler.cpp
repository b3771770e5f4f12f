// The password scrambler over the base's ENCRYPT/DECRYPT with the configured key.
#include "users/password_scrambler.h"

#include <span>

#include "base/program_settings.h"
#include "base/scramblers.h"
#include "kit/message_boxes.h"
#include "xbase/registry.h"

namespace users {
namespace {

// A by-name call: the typed function's text, or the stop box and NIL without a key.
xb::Value ByName(std::span<const xb::Value> args, std::string_view name,
                 std::optional<std::string> (*scramble)(std::string_view)) {
  // A wrong argument is reported before the key is looked at, so no box about the key appears for
  // it.
  if (args.empty() || !args[0].IsText()) return xb::RaiseArgumentError(name, args);
  // The key has to be there before the call below, because the scramblers answer nullopt without
  // one and their result is dereferenced at once.
  if (!RequirePasswordKey(name)) return {};
  return xb::Value(*scramble(args[0].AsText()));
}

}  // namespace

// The setting is asked for again at each call, and an empty one counts as not configured.
std::optional<std::string> PasswordKey() {
  std::string key = base::ProgramSetting(kPasswordKeySetting);
  if (key.empty()) return std::nullopt;
  return key;
}

// Tells the user when the key is missing; what names the refused operation in the box's last
// sentence. The scramblers below stay silent in that case, so a caller that wants the message has
// to come through here first.
bool RequirePasswordKey(std::string_view what) {
  if (PasswordKey()) return true;
  kit::ShowBox(kit::BoxKind::Stop,
               "No está configurada la clave de las contraseñas de usuario (entrada \"" +
                   std::string(kPasswordKeySetting) + "\" de la sección \"" +
                   base::kSettingsSection + "\" de " + base::kSettingsFileName + ").\n\r" +
                   std::string(what) + ": no se ha modificado nada.",
               "Atención");
  return false;
}

std::optional<std::string> CENCRIPTA200(std::string_view text) {
  const std::optional<std::string> key = PasswordKey();
  if (!key) return std::nullopt;
  return base::ENCRYPT(text, *key);
}

std::optional<std::string> CDESENCRIPTA200(std::string_view scrambled) {
  const std::optional<std::string> key = PasswordKey();
  if (!key) return std::nullopt;
  return base::DECRYPT(scrambled, *key);
}

// A blank password is a full field of spaces put through the scrambler, not an empty string. It
// therefore depends on the key and is nullopt without one, as is the blank answer.
std::optional<std::string> NoPassword() { return CENCRIPTA200(std::string(kPasswordWidth, ' ')); }
std::optional<std::string> NoAnswer() { return CENCRIPTA200(std::string(kAnswerWidth, ' ')); }

void RegisterPasswordScramblerFunctions(xb::FunctionRegistry& registry) {
  registry.Register("CENCRIPTA200", [](std::span<const xb::Value> args) {
    return ByName(args, "CENCRIPTA200", &CENCRIPTA200);
  });
  registry.Register("CDESENCRIPTA200", [](std::span<const xb::Value> args) {
    return ByName(args, "CDESENCRIPTA200", &CDESENCRIPTA200);
  });
}

}  // namespace users
