// The password rules of the login (LCHECKIN), on the record of the users table on which the
// login's view stands: a first password must be defined, passwords expire with a warning period,
// three wrong passwords disable a user (the Supervisor "00" answers the control question instead),
// and every outcome is written to the access-incident log. The rules ask their questions through
// the message boxes and their dialogs through a LoginPort (the login screens, or a test's double).
// No password or control answer is ever shown or logged: the typed texts are scrambled and the
// scrambled bytes compared in constant time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "xbase/date.h"
#include "xbase/registry_fwd.h"

namespace xb {
class WorkArea;
}

namespace users {

inline constexpr const char* kSupervisor = "00";
inline constexpr const char* kAdministrators = "000";
inline constexpr size_t kMinPasswordLength = 8;
inline constexpr int kFullTries = 3;  // TRY after a successful login

// Password definition (DEFPASS): what the dialog asks and what it gives back.
struct PasswordRequest {
  bool with_question = false;  // the Supervisor also defines the control question and answer
  int mode = 1;                // 1 "Definir nueva contraseña", 2 "Cambiar contraseña"
  bool ask_old = true;         // the old password is asked (never when the user has none)
  std::string question;        // the stored question shown in mode 2 (the answer never is)
  bool answer_stored = false;  // an empty answer then keeps the stored one
};
struct PasswordValues {
  std::string old_password;
  std::string password;
  std::string confirmation;
  std::string question;
  std::string answer;
};

// The checks the password-definition dialog runs over the typed values: `leaving` the check of
// one field when the focus leaves it for another field (true when it passes), `accept` every
// check in order (the id of the first field that fails). Each shows its own message.
struct PasswordChecks {
  std::function<bool(const PasswordValues&, int field)> leaving;
  std::function<std::optional<int>(const PasswordValues&)> accept;
};

// The dialogs the rules open.
class LoginPort {
 public:
  virtual ~LoginPort() = default;
  // DEFPASS: the accepted values (they passed checks.accept), nullopt when cancelled.
  virtual std::optional<PasswordValues> DefinePassword(const PasswordRequest& request,
                                                       const PasswordChecks& checks) = 0;
  // FORGOTMYPWD's dialog: shows the question and asks the answer until `right` accepts one
  // (true) or the user cancels (false).
  virtual bool AnswerControlQuestion(const std::string& question,
                                     const std::function<bool(const std::string&)>& right) = 0;
  // "Definición pregunta control": {question, answer}, both filled, or nullopt.
  virtual std::optional<std::pair<std::string, std::string>> DefineControlQuestion() = 0;
};

// The stored (scrambled) form of a typed password (padded or cut to 20), or of a control answer
// (trimmed, upper case, padded to 200); nullopt without the password key.
std::optional<std::string> ScrambledPassword(std::string_view typed);
std::optional<std::string> ScrambledAnswer(std::string_view typed);
// Constant-time comparison of two scrambled texts.
bool SameScrambled(std::string_view a, std::string_view b);
// Whether the typed password is the one stored in CCLAVE.
bool PasswordMatches(std::string_view typed, std::string_view stored);
// Whether the typed answer is the stored RESPUESTA (as stored now, or as an older answer typed).
bool AnswerMatches(std::string_view typed, std::string_view stored);
// Whether the stored CCLAVE is the form of "no password".
bool WithoutPassword(std::string_view stored);

// The fields of the password-definition dialog, by control id.
inline constexpr int kOldPasswordField = 90;
inline constexpr int kNewPasswordField = 100;
inline constexpr int kConfirmationField = 110;
inline constexpr int kQuestionField = 120;
inline constexpr int kAnswerField = 130;

// The check of one field of the password-definition dialog, with its message shown when it
// fails: the old password must be the stored one (when it is asked and there is one); the new
// password is required and has at least 8 characters; the confirmation equals the new password
// (on leaving the field an empty confirmation is not refused yet, on accept it is); with the
// control question, question and answer are required (the answer not when one is stored).
// True when the field passes; a field the request does not show always passes.
bool CheckPasswordField(const PasswordRequest& request, const PasswordValues& values,
                        std::string_view stored_password, int field, bool on_accept);

// The checks of the password-definition dialog in order on accept: the control id of the first
// field that fails after its message was shown, or nullopt when all pass.
std::optional<int> CheckPasswordValues(const PasswordRequest& request, const PasswordValues& values,
                                       std::string_view stored_password);
// The dialog's checks of that request against the stored CCLAVE.
PasswordChecks ChecksFor(const PasswordRequest& request, std::string stored_password);

// The waits after failed Supervisor passwords and control answers: nothing up to the third
// failure of the process, then one second more after each (at most 30), on the tick counter.
void WaitAfterSupervisorFailure();
void ResetSupervisorFailures();

// LCHECKIN on the current record of `users` (the login's view). `attempts` receives the failed
// attempts counted so far (3 - tries left). True when the user got in: the login state, the
// user's options and colours loaded, LACTIVO set and TRY 3. `answered`: the user has just
// answered the control question right (FORGOTMYPWD), so no typed password is compared before the
// new one is defined.
bool LCHECKIN(LoginPort& port, xb::WorkArea& users, int& attempts, std::string_view typed,
              bool ask_old = true, bool supervisor = false, int mode = 1, bool answered = false);

// FORGOTMYPWD: the control question of the current user; a right answer sets CHGPASS and TRY 0
// (true); cancelled: "Operación cancelada" (false). Every wrong answer is logged ("INCORRECTA").
bool FORGOTMYPWD(LoginPort& port, xb::WorkArea& users);

// GETFREE's record part: LACTIVO of the current record set false under a lock (the record kept).
bool ReleaseUser(xb::WorkArea& users);

// The record lock of the area's current record, tried until obtained.
void LockRecordWaiting(xb::WorkArea& area);

}  // namespace users
