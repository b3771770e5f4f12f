// CPersonalizacion.
#include "base/customisation.h"

#include <array>
#include <string>

#include "base/data_paths.h"
#include "base/program_hooks.h"
#include "process/call_args.h"
#include "company_claves.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/work_area.h"

namespace base {
namespace {

// The data, in slot order.
constexpr std::array<std::string_view, 8> kMembers = {"nPortal",
                                                      "cContratoPort",
                                                      "cUserPort",
                                                      "nTipoIdentificacionPortal",
                                                      "nFormatoExportacionEnvioEmail",
                                                      "nFormatoExportacionFirmaDigital",
                                                      "cFormatoExportacionFirmaDigital",
                                                      "oContactoUBL"};

// The members read by SetValores and their Claves fields, in the order they are read.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kFields = {{
    {"nPortal", "NPORTAL"},
    {"nTipoIdentificacionPortal", "NTIPOIDPOR"},
    {"cUserPort", "CUSERPORT"},
    {"cContratoPort", "CCONTRPORT"},
    {"nFormatoExportacionEnvioEmail", "NFORMATENV"},
    {"nFormatoExportacionFirmaDigital", "NFORMATFIR"},
    {"cFormatoExportacionFirmaDigital", "CFORMATFIR"},
}};

// The function is looked up by name at the time of the call, so it has to be registered by then.
bool Logical(std::string_view function) {
  const xb::Value answer = xb::Functions().Call(function, {});
  return answer.IsTrue();
}

// The object that programs see as CPERSONALIZACION. Member names are matched without regard to
// case and turned into an index that kMembers and data_ share, so the order of kMembers decides
// where each value lives.
class Customisation final : public xb::Object {
 public:
  std::string ClassName() const override { return "CPERSONALIZACION"; }

  xb::Value GetMember(std::string_view name) override {
    const int slot = Slot(name);
    // A negative slot means the name is not one of this class's members, and the base class then
    // decides the answer.
    return slot < 0 ? xb::Object::GetMember(name) : data_[static_cast<size_t>(slot)];
  }
  xb::Value SetMember(std::string_view name, const xb::Value& value) override {
    const int slot = Slot(name);
    if (slot < 0) return xb::Object::SetMember(name, value);
    return data_[static_cast<size_t>(slot)] = value;
  }
  xb::Value CallMethod(std::string_view name, std::span<const xb::Value> args) override {
    if (xb::EqualIgnoringAsciiCase(name, "SetValores")) {
      SetValores(std::string(TextArg(args, 0, "")));
      return xb::Value();
    }
    return xb::Object::CallMethod(name, args);
  }

  // Handles the contact first and the Claves fields second. The contact step does not depend on
  // the alias having an open work area; the field step does.
  void SetValores(const std::string& alias) {
    // A program without the UBL contact (it supplies neither function) gets none.
    const bool contact_supplied = HookSupplied("LTERMINAL") && HookSupplied("CCONTACTOUBL");
    // The two hook checks come first because the short-circuit then keeps LTERMINAL from being
    // called in a program that does not supply it.
    if (contact_supplied && !Logical("LBRELKO") && !Logical("LORGANIZA") && !Logical("LTERMINAL")) {
      // Slot 7 is oContactoUBL in kMembers, so reordering that list means changing this index. The
      // reference lets the assignment below fill the slot itself.
      xb::Value& contact = data_[7];
      if (contact.IsObject()) {
        contact.AsObject()->CallMethod("SetValores", std::array{xb::Value(alias)});
      } else {
        // Reached only while the slot holds no object; later calls refresh the existing contact.
        // What is kept is the answer of New, not the object it was called on.
        const xb::Value made = xb::Functions().Call("CCONTACTOUBL", {});
        if (made.IsObject())
          contact = made.AsObject()->CallMethod("New", std::array{xb::Value(alias)});
      }
    }
    // Looked up after the contact calls, so the area pointer is not held while program functions
    // run.
    xb::WorkArea* const found = xb::AreaOf(alias);
    if (found == nullptr) return;
    xb::WorkArea& area = *found;
    for (const auto& [member, field] : kFields) {
      const int pos = area.FieldPos(field);
      // Each member in kFields must also be in kMembers: Slot would otherwise give -1, which the
      // cast turns into a huge index. A field missing from the table leaves the slot's earlier
      // value.
      if (pos != 0) data_[static_cast<size_t>(Slot(member))] = area.FieldGet(pos);
    }
  }

 private:
  static int Slot(std::string_view name) {
    for (size_t i = 0; i < kMembers.size(); ++i) {
      if (xb::EqualIgnoringAsciiCase(kMembers[i], name)) return static_cast<int>(i);
    }
    return -1;
  }
  std::array<xb::Value, kMembers.size()> data_;
};

// The one shared customisation, created empty on first use.
xb::ObjectPtr& Current() {
  static xb::ObjectPtr current;
  return current;
}

}  // namespace

xb::ObjectPtr NewCustomisation(std::string_view alias) {
  auto made = std::make_shared<Customisation>();
  made->SetValores(std::string(alias));
  return made;
}

// The new object is filled before it takes the shared place. Whoever still holds the old pointer
// keeps the old object with its old values.
void ReplaceCustomisation(std::string_view alias) { Current() = NewCustomisation(alias); }

xb::Value OPERSONALIZACION() {
  // Loaded on first demand, with the table open only for this block. If it cannot be opened
  // nothing is cached, so the next call tries again.
  if (!Current()) {
    CompanyClaves table;
    if (!table.open()) return xb::Value();
    Current() = NewCustomisation("Claves");
  }
  return xb::Value(Current());
}

// The next OPERSONALIZACION call reads the table afresh.
void ForgetCustomisation() { Current().reset(); }

void RegisterCustomisationFunctions(xb::FunctionRegistry& registry) {
  registry.Add("OPERSONALIZACION", &OPERSONALIZACION);
}

}  // namespace base
