// The password rules of the login.
#include "users/login_rules.h"

#include <algorithm>

#include "base/process_state.h"
#include "base/table_access.h"
#include "kit/message_boxes.h"
#include "record_fields.h"
#include "table_making.h"
#include "users/colour_record.h"
#include "users/incident_log.h"
#include "users/login_state.h"
#include "users/password_scrambler.h"
#include "users/user_tables_creation.h"
#include "xbase/clock.h"
#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users {
namespace {

// Decides whether a user may log in, and keeps the user record in step with the outcome. LCHECKIN
// drives it: state of the user, password, active flag, expiry, a new password if one is due, then
// EnterUser. A wrong password goes to WrongPassword, which counts down TRY and either disables the
// user or, for the supervisor flow, leads through the control question back into LCHECKIN. Dialogs
// that need typed values go through LoginPort. All these functions work on the current record of
// the users table, so each step must leave it where it was.
constexpr int kFreeFailures = 3;
constexpr int kLongestWait = 30;
constexpr const char* kDenied = "Acceso denegado";
constexpr const char* kAttention = "Atención";
constexpr const char* kInformation = "Información";
constexpr const char* kDisabledText =
    "Usuario deshabilitado temporalmente, póngase en contacto con el Supervisor";

// One counter for the whole process, shared by wrong passwords and wrong control answers. It is
// kept in memory, so it starts at zero with each run.
int& SupervisorFailures() {
  static int failures = 0;
  return failures;
}

// Writes the fields into the current record under a lock obtained by waiting.
bool WriteLocked(xb::WorkArea& users, const Fields& fields) {
  LockRecordWaiting(users);
  const bool written = PutFields(users, fields);
  // Releases just this record, on success and failure alike.
  users.Unlock(users.RecNo());
  return written;
}

void Log(xb::WorkArea& users, std::string_view kind, std::optional<int> attempt = {}) {
  // The log opens its own view; the users table keeps its record.
  const uint32_t recno = users.RecNo();
  REGINCACCESO(xb::RTrim(FieldText(users, "CCODIGO")), xb::RTrim(FieldText(users, "CNOMBRE")), kind,
               attempt);
  users.GoTo(recno);
}

void Say(kit::BoxKind kind, const std::string& text, const char* title) {
  kit::ShowBox(kind, text, std::string(title));
}

// The user becomes the logged-in one.
bool EnterUser(xb::WorkArea& users) {
  const std::string code = FieldText(users, "CCODIGO");
  CCODUSUARIO(code);
  base::CCODUSER(code);
  SetUserName(xb::RTrim(FieldText(users, "CNOMBRE")));
  if (LCONFIG()) QZ_AUSUARIO(true);
  const bool written =
      WriteLocked(users, {{"LACTIVO", xb::Value(true)}, {"TRY", xb::Value(kFullTries)}});
  // The record number is kept across the loading of the colours, so that the caller gets its
  // record back.
  const uint32_t recno = users.RecNo();
  CARGACOLORES();
  users.GoTo(recno);
  return written;
}

// The password definition with its checks; the new values stored. False when cancelled.
bool DefineNewPassword(LoginPort& port, xb::WorkArea& users, const PasswordRequest& request,
                       std::string& typed) {
  const std::string stored = FieldText(users, "CCLAVE");
  const std::optional<PasswordValues> values =
      port.DefinePassword(request, ChecksFor(request, stored));
  // The port was given these same checks, but they are run once more on the values it hands back,
  // so nothing is stored on the port's word alone.
  if (!values || CheckPasswordValues(request, *values, stored)) return false;
  const std::optional<std::string> password = ScrambledPassword(values->password);
  if (!password) return false;
  Fields fields{{"CCLAVE", xb::Value(*password)},
                {"DFECHA", xb::Value(xb::Today())},
                {"CHGPASS", xb::Value(false)},
                {"TRY", xb::Value(kFullTries)}};
  if (request.with_question) {
    fields.emplace_back("PREGUNTA", xb::Value(xb::PadR(values->question, kAnswerWidth)));
    // A blank answer gets this far when one is already stored; leaving the field out keeps that
    // answer instead of overwriting it with blanks.
    if (!xb::AllTrim(values->answer).empty()) {
      fields.emplace_back("RESPUESTA", xb::Value(*ScrambledAnswer(values->answer)));
    }
  }
  if (!WriteLocked(users, fields)) return false;
  // Hands the new password back, because LCHECKIN compares its typed text with the stored one once
  // more after this call. It is set after the write, so a failure leaves the old text in place.
  typed = values->password;
  return true;
}

// Counts a failed try and reacts to what is left. With TRY at 3, left becomes 2 and the user is
// warned of two more chances; with TRY at 1, left becomes 0 and the user is disabled. The result
// is false except when the supervisor flow recovers through the control question.
bool WrongPassword(LoginPort& port, xb::WorkArea& users, int& attempts, bool supervisor) {
  // The floor of 0 keeps a record already at 0 from going negative.
  const int left = std::max(FieldInt(users, "TRY") - 1, 0);
  attempts = kFullTries - left;
  Log(users, kIncAttempts, attempts);
  if (supervisor) WaitAfterSupervisorFailure();
  if (supervisor && left == 0) {
    // In the supervisor flow the last failure does not disable the user. A right control answer
    // marks the password for change, and the second LCHECKIN starts with zero attempts and
    // answered set, so it skips the old password and asks for a new one.
    if (!FORGOTMYPWD(port, users)) return false;
    int again = 0;
    return LCHECKIN(port, users, again, "", false, true, 2, true);
  }
  if (left == 2 || left == 1) {
    Say(kit::BoxKind::Stop,
        std::string("La contraseña es incorrecta, vuélvalo a intentar. Tiene ") +
            (left == 2 ? "dos oportunidades" : "una oportunidad") + " más.",
        kDenied);
  } else {
    Say(kit::BoxKind::Stop, kDisabledText, kDenied);
  }
  Fields fields{{"TRY", xb::Value(left)}};
  // LCHECKIN admits no state but "1", so this value bars the user even with the right password.
  if (left == 0) fields.emplace_back("ESTADO", xb::Value("2"));
  WriteLocked(users, fields);
  if (left == 0) Log(users, kIncDisable, attempts);
  return false;
}

}  // namespace

// Padding to the full width makes the scrambled text comparable with the stored field; trailing
// blanks in what was typed therefore make no difference within that width.
std::optional<std::string> ScrambledPassword(std::string_view typed) {
  return CENCRIPTA200(xb::PadR(typed, kPasswordWidth));
}

// Trimmed and put in capitals first, so " Rex " and "rex" give the same result.
std::optional<std::string> ScrambledAnswer(std::string_view typed) {
  return CENCRIPTA200(xb::PadR(xb::Upper(xb::AllTrim(typed)), kAnswerWidth));
}

// Gathers the differences of all bytes instead of stopping at the first one, so the number of
// steps depends on the lengths and not on where the texts differ. Equal bytes give 0 under XOR;
// 0x41 against 0x43 gives 2, which stays in the total. Unequal lengths start it at 1, so a text
// padded with zero bytes does not pass as equal.
bool SameScrambled(std::string_view a, std::string_view b) {
  unsigned difference = a.size() == b.size() ? 0u : 1u;
  const size_t length = std::max(a.size(), b.size());
  for (size_t i = 0; i < length; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    difference |= static_cast<unsigned>(x ^ y);
  }
  return difference == 0;
}

bool PasswordMatches(std::string_view typed, std::string_view stored) {
  const std::optional<std::string> scrambled = ScrambledPassword(typed);
  return scrambled && SameScrambled(*scrambled, stored);
}

// Accepts two stored forms: the answer in capitals, as ScrambledAnswer makes it, and the answer
// with its letters as typed. A stored "REX" is matched by "rex", whereas a stored "Rex" needs
// "Rex". A blank answer never matches, even if the stored one is blank.
bool AnswerMatches(std::string_view typed, std::string_view stored) {
  const std::optional<std::string> now = ScrambledAnswer(typed);
  const std::optional<std::string> older = CENCRIPTA200(xb::PadR(xb::AllTrim(typed), kAnswerWidth));
  if (!now || !older) return false;
  const bool as_now = SameScrambled(*now, stored);
  const bool as_older = SameScrambled(*older, stored);
  return (xb::AllTrim(typed).size() > 0) && (as_now || as_older);
}

// An empty password is recognised by its scrambled form. If that form cannot be made, the record
// counts as having a password, so the password check is not skipped.
bool WithoutPassword(std::string_view stored) {
  const std::optional<std::string> none = NoPassword();
  return none && SameScrambled(*none, stored);
}

// Checks one field and tells the user what is wrong with it. It serves both leaving a field and
// accepting the whole dialog; on_accept makes a difference for the confirmation alone.
bool CheckPasswordField(const PasswordRequest& request, const PasswordValues& values,
                        std::string_view stored_password, int field, bool on_accept) {
  switch (field) {
    case kOldPasswordField:
      // A record without a password has no old one to ask for, so the check passes.
      if (request.ask_old && !WithoutPassword(stored_password) &&
          !PasswordMatches(values.old_password, stored_password)) {
        Say(kit::BoxKind::Info, "La contraseña anterior no es correcta, verifique los datos",
            kInformation);
        return false;
      }
      return true;
    case kNewPasswordField: {
      const std::string password = xb::AllTrim(values.password);
      if (password.empty()) {
        Say(kit::BoxKind::Alert, "La contraseña en el usuario es obligatoria.", kAttention);
        return false;
      }
      if (password.size() < kMinPasswordLength) {
        Say(kit::BoxKind::Info, "La contraseña debe contener al menos 8 caracteres.", kInformation);
        return false;
      }
      return true;
    }
    case kConfirmationField: {
      const std::string confirmation = xb::RTrim(values.confirmation);
      // An empty confirmation may be left, since the user may still come back to it, but it is
      // refused on accepting. One that has been filled in must match in both cases.
      if (confirmation.empty() ? on_accept : confirmation != xb::RTrim(values.password)) {
        Say(kit::BoxKind::Info,
            "Los dos valores indicados para la nueva contraseña no coinciden, verifique los datos.",
            kInformation);
        return false;
      }
      return true;
    }
    case kQuestionField:
    case kAnswerField: {
      if (!request.with_question) return true;
      // The question must always be filled in; the answer may stay blank when one is already
      // stored.
      const bool empty = field == kQuestionField
                             ? xb::AllTrim(values.question).empty()
                             : xb::AllTrim(values.answer).empty() && !request.answer_stored;
      if (empty) {
        Say(kit::BoxKind::Alert, "Debe rellenar la pregunta y la respuesta", kAttention);
        return false;
      }
      return true;
    }
    default:
      return true;
  }
}

// Yields the first field that fails, or nothing when all pass. Stopping there means the user sees
// one message at a time, and the dialog learns which field to return to.
std::optional<int> CheckPasswordValues(const PasswordRequest& request, const PasswordValues& values,
                                       std::string_view stored_password) {
  for (const int field :
       {kOldPasswordField, kNewPasswordField, kConfirmationField, kQuestionField, kAnswerField}) {
    if (!CheckPasswordField(request, values, stored_password, field, true)) return field;
  }
  return std::nullopt;
}

// Both functions hold their own copies of the request and the stored password, so they stay usable
// after the caller's objects are gone.
PasswordChecks ChecksFor(const PasswordRequest& request, std::string stored_password) {
  return {.leaving =
              [request, stored_password](const PasswordValues& values, int field) {
                return CheckPasswordField(request, values, stored_password, field, false);
              },
          .accept =
              [request, stored_password](const PasswordValues& values) {
                return CheckPasswordValues(request, values, stored_password);
              }};
}

void WaitAfterSupervisorFailure() {
  const int failures = ++SupervisorFailures();
  // The first three failures cost no wait; the fourth passes 1 to SEGUNDOS, the fifth 2, and from
  // the thirty-third on it stays at 30.
  if (failures > kFreeFailures) base::SEGUNDOS(std::min(failures - kFreeFailures, kLongestWait));
}

void ResetSupervisorFailures() { SupervisorFailures() = 0; }

void LockRecordWaiting(xb::WorkArea& area) {
  // Read once, so that each retry asks for the same record.
  const uint32_t recno = area.RecNo();
  base::RetryEveryHalfSecond(0, [&] { return area.RLock(recno); });
}

bool ReleaseUser(xb::WorkArea& users) {
  return WriteLocked(users, {{"LACTIVO", xb::Value(false)}});
}

// Lets the user replace a forgotten password by answering the control question. Success does not
// log anyone in: it sets CHGPASS, which makes a following LCHECKIN with zero attempts ask for a
// new password.
bool FORGOTMYPWD(LoginPort& port, xb::WorkArea& users) {
  const std::string question = xb::RTrim(FieldText(users, "PREGUNTA"));
  const std::string stored = FieldText(users, "RESPUESTA");
  const bool answered = port.AnswerControlQuestion(question, [&](const std::string& typed) {
    if (AnswerMatches(typed, stored)) return true;
    // Each wrong answer is logged and adds to the same waiting counter as wrong supervisor
    // passwords.
    Log(users, kIncWrongAnswer);
    WaitAfterSupervisorFailure();
    return false;
  });
  if (!answered) {
    Say(kit::BoxKind::Alert, "Operación cancelada", kAttention);
    return false;
  }
  return WriteLocked(users, {{"CHGPASS", xb::Value(true)}, {"TRY", xb::Value(0)}});
}

// Carries out the login on the current user record and is true once the user has been entered. The
// attempts argument goes in and out: 0 stands for a first try, and WrongPassword sets it to the
// tries used. With answered set, the control question has taken the place of the old password.
bool LCHECKIN(LoginPort& port, xb::WorkArea& users, int& attempts, std::string_view typed_in,
              bool ask_old, bool supervisor, int mode, bool answered) {
  if (!RequirePasswordKey("Identificación de usuario")) return false;
  std::string typed(typed_in);

  if (FieldText(users, "ESTADO") != "1") {
    Log(users, kIncDisable, 0);
    Say(kit::BoxKind::Stop, kDisabledText, kDenied);
    return false;
  }
  // A record without a password passes this first check and has to define one further down.
  const bool has_password = !WithoutPassword(FieldText(users, "CCLAVE"));
  if (has_password && !answered && !PasswordMatches(typed, FieldText(users, "CCLAVE"))) {
    return WrongPassword(port, users, attempts, supervisor);
  }

  if (FieldFlag(users, "LACTIVO")) {
    if (kit::AskBox(kit::BoxKind::YesNo, "El usuario está activo. ¿Desea liberarlo?",
                    std::string(kAttention))) {
      ReleaseUser(users);
    }
    // The flag is read again from the record, so the login goes on only if the release really took
    // effect.
    if (FieldFlag(users, "LACTIVO")) return false;
  }
  const bool is_supervisor = xb::RTrim(FieldText(users, "CCODIGO")) == kSupervisor;
  // The supervisor's password is not left to expire: a record set that way has its expiry fields
  // cleared.
  if (is_supervisor && FieldFlag(users, "CADUCAPAS")) {
    WriteLocked(
        users,
        {{"CADUCAPAS", xb::Value(false)}, {"DIASVIGEN", xb::Value(0)}, {"PREAVISO", xb::Value(0)}});
  }

  bool need_new = false;
  bool expiry_noted = false;
  if (!is_supervisor && has_password && FieldFlag(users, "CADUCAPAS") &&
      !FieldFlag(users, "CHGPASS") && attempts == 0) {
    const xb::Value changed = FieldValue(users, "DFECHA");
    const xb::Date since = changed.DateOr();
    // For a password set on 1 January of a common year with DIASVIGEN 90 and PREAVISO 10, expires
    // is 1 April. The warning starts on 22 March, and from 1 April itself a new password is
    // required.
    const xb::Date expires = since + FieldInt(users, "DIASVIGEN");
    const xb::Date today = xb::Today();
    if (today >= expires) {
      Say(kit::BoxKind::Alert, "Ha caducado su contraseña", kAttention);
      need_new = true;
      expiry_noted = true;
    } else if (today >= expires - FieldInt(users, "PREAVISO")) {
      need_new = kit::AskBox(kit::BoxKind::YesNo,
                             "Su contraseña caducará el " + xb::DToC(expires, "dd/mm/yy") +
                                 ". ¿desea cambiar ahora su contraseña ?",
                             std::string(kAttention));
      expiry_noted = !need_new;
    }
  }

  if (!has_password || (FieldFlag(users, "CHGPASS") && attempts == 0) || need_new) {
    if (!has_password) {
      Say(kit::BoxKind::Alert,
          "Usuario sin contraseña definida o ésta no es válida. Debe definir una nueva "
          "contraseña.",
          kAttention);
    }
    PasswordRequest request;
    request.with_question = supervisor;
    request.mode = mode;
    request.ask_old = ask_old && has_password && !answered;
    if (mode == 2 && supervisor) {
      request.question = xb::RTrim(FieldText(users, "PREGUNTA"));
      // A stored question is taken as a sign that an answer is stored with it, which allows the
      // answer to be left blank.
      request.answer_stored = !request.question.empty();
    }
    if (!DefineNewPassword(port, users, request, typed)) {
      if (expiry_noted) Log(users, kIncExpired);
      return false;
    }
  }

  // Needed although the password was checked above: that check is skipped for an answered control
  // question or a record without a password. After a change, typed holds the new password and
  // CCLAVE is read afresh.
  if (!PasswordMatches(typed, FieldText(users, "CCLAVE"))) {
    return WrongPassword(port, users, attempts, supervisor);
  }
  // A supervisor without a control question must define one before entering, since FORGOTMYPWD
  // relies on it; cancelling ends the login.
  if (is_supervisor && xb::AllTrim(FieldText(users, "PREGUNTA")).empty()) {
    const auto defined = port.DefineControlQuestion();
    if (!defined) return false;
    WriteLocked(users, {{"PREGUNTA", xb::Value(xb::PadR(defined->first, kAnswerWidth))},
                        {"RESPUESTA", xb::Value(*ScrambledAnswer(defined->second))}});
  }
  // Cleared once every check has passed, so earlier failures no longer slow down later ones.
  if (supervisor) ResetSupervisorFailures();
  return EnterUser(users);
}

}  // namespace users
