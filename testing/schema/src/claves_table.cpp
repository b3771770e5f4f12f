// The company parameters table Claves (one record). Its fields are the parameters the programs
// load, those loaded under other names, and those the migration's version ladder and fix-ups and
// the revisions set. They are laid out the way the product grew: the fields each step of the
// version ladder gives defaults to sit just below that step's field count (an origin with fewer
// fields lacks them), the older parameters fill the places in between in their loading order,
// and the later additions follow. So an origin made of the first n fields has what that version
// had; in particular the 72-field version has the units key NCLAVEUDS at position 65. The exact
// places and every width not fixed by a value are assumed.
// ClavesC and IClaves share the structure (assumed).
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_source.h"

namespace schema {
namespace {

// The loaded parameters, in the order they are loaded.
constexpr std::string_view kLoaded =
    "CTITLIS CLOCALIDAD NDECCANT NDECCOMP NDECPORC LCTRLSTOCK LNOSTK LSTKPYP LAVISOINV "
    "NIVAPORTES NIVASERV LPAGADOS LDESCRIP LCOMPRA LORDPROD LIRPFAGR LNUMPRE LNUMPED LNUMALB "
    "LCOMPEDP LCOMPEDC LCOMALBC LCOMFACC LCOMFACP LCOMPREP LCOMPREF LMETER NCOSTEPROM "
    "NRECFINANC LCTRLUB CLITUB1 NPOSUB1 CLITUB2 NPOSUB2 CLITUB3 NPOSUB3 LCMPRECLI LCMPEDCLI "
    "LCMALBCLI LCMFACCLI LCMPEDPRO LCMALBPRO CALMACEN CSERIE NTIPOIVA LRECARGO LRECFACPRO "
    "CFAMSERV CPROVCONT CPAGOCONT LCAJAUNICA CCAJAUNICA CCODEMP CCODEMP2 CCTACLI CCTAPRO "
    "CVENCLI CABONOS CVENCALLE CCTAVENS CANTCLI CANTCLINIC CGRPSERV CCTAIRPF CSUBPORTES "
    "CSUBCTACLI CSUBCTAACL CSCTAANNIC CSCTASUPL CSCTAPV CSCTADPP CSCDPPNIC CSCTARFIN "
    "CCLAVEPASO LACTCONMOD LACTCONMOP CDNICIF CORDENANTE CENTIDAD CAGENCIA LSERIEREC LGRAFCLI "
    "LMULAGEN LGENEASI PGCADAPNIC LASIENUNIC LIVAINCL LNUMPEDP LNUMALBP LDTOPP LDTOESP "
    "LRECFINANC LUNIDADES CLITERAL1 CLITERAL2 LVENTAA LVENTAF LVENTAALBB LVENTAORDB LIVA "
    "CGRPCONT CLITPROP1 CLITPROP2 LINCPORT CSCTACOMPC CSCTADEVC CSPORTESC CSCTAIRPFC "
    "CSCTARFINC CSCTADPPC CSCDPPCNIC CCTACPRAS CCTADEVC CCTACPRASS CGRPCPRASS CSCTAFRECV "
    "CSCTAFRECC CCONTRASP LCVENBAJCO LCODBAR NPORCBENMI CCODDIVEMP LDUALEMP CCODGRU_EC "
    "CPAGO_EC NDTO_EC NCOPFAC_EC NIVA_EC LREQ_EC CCODDEF_EC CSERDEF_EC CPAGO_EP NIVA_EP "
    "CCODDEF_EP CSERDEF_EP CCTAREM_EC CCODPRO_EC CCODPRO_EP LACTCONPR SEGINGGAS";

// Loaded under other names or set by the migration's ladder and fix-ups, and the revisions'.
constexpr std::string_view kLater =
    "NENTCANT NENTPRECIO NDECPRECIO NENTRES NDECRES NENTCOMP NENCANTTIC NDECANTTIC NENPRECTIC "
    "NDEPRECTIC NDEPRECTEU NENRESTIC NDERESTIC LCTRLBAMIN NPEDPROV NPEDCLI NALBPROV NALBCLI "
    "NFACCLI_A NNUMORDEN NCLAVEUDS CDRIVERC CINDEXC CPATHBCH NTRANS CSCTACAJA NNUMTICA "
    "NNUMTICC_A NNUMTICC_B NPROPERTY NDESGLOTIC NFACPROV NFACRECCLI NFACRECPRO NPORTAL "
    "NCONTACTO CNOMCONTAC CTLFCONTAC CFAXCONTAC CEMAILCONT CDEPARTCON NFACCLI_AE NFACCLI_BE "
    "NABONO_E NFACRECC_E NFORMATENV NFORMATFIR CFORMATFIR CCTAIVASOP CCTAIVAREP NTIPENLACE "
    "CPATHZOLTE LVACACIREC NGASTORECC NGASTORECP CSCGASEMPV CSCGASEMPC NVENCAPART CSCTABIEID "
    "CSCTABIEFI CCTARECASO LDOBLECONV CPATHFICHE NNUMPRE NDOCUMENTO NIRPFA NIRPFB LASIVA2010 "
    "NTIPOIDPOR CUSERPORT CCONTRPORT LCONFIVAAR LPERCAMIVA CPRESENTAD CDNICIF_PR LSTCOBANTI "
    "CPATHGESTD LCOMFACPRO NCOSTE NDESGLOSE";

// Widths fixed by the values the programs write, and our choices where a name misleads.
constexpr std::string_view kWidths =
    "CTITLIS:C60? CLOCALIDAD:C30? NDECCANT:N1 NDECCOMP:N1 NDECPORC:N1 NIVAPORTES:N6.2? "
    "NIVASERV:N6.2? NCOSTEPROM:N1 NRECFINANC:N6.2? NPOSUB1:N2? NPOSUB2:N2? NPOSUB3:N2? "
    "CLITUB1:C10? CLITUB2:C10? CLITUB3:C10? CALMACEN:C3 CSERIE:C1 NTIPOIVA:N1 CFAMSERV:C8? "
    "CPROVCONT:C4 CPAGOCONT:C2 CCAJAUNICA:C3 CCODEMP:C3? CCODEMP2:C3? CCTACLI:C3 CCTAPRO:C3? "
    "CVENCLI:C3? CABONOS:C3? CVENCALLE:C3? CCTAVENS:C3 CANTCLI:C3 CANTCLINIC:C3 CGRPSERV:C12? "
    "CCTAIRPF:C12? CCLAVEPASO:C10? CDNICIF:C15? CORDENANTE:C40? CENTIDAD:C4 CAGENCIA:C4 "
    "PGCADAPNIC:L? CLITERAL1:C10 CLITERAL2:C10 CGRPCONT:C4 CLITPROP1:C10 CLITPROP2:C10 "
    "CSPORTESC:C12 CCTACPRAS:C3 CCTADEVC:C3 CCTACPRASS:C3 CGRPCPRASS:C9 CCONTRASP:C12? "
    "NPORCBENMI:N6.2? CCODDIVEMP:C3 CCODGRU_EC:C4 CPAGO_EC:C2 NDTO_EC:N1? NCOPFAC_EC:N2? "
    "NIVA_EC:N1 CCODDEF_EC:C3 CSERDEF_EC:C1 CPAGO_EP:C2 NIVA_EP:N1 CCODDEF_EP:C3 CSERDEF_EP:C1 "
    "CCTAREM_EC:C2 CCODPRO_EC:C6 CCODPRO_EP:C6 SEGINGGAS:L? NENTCANT:N2 NENTPRECIO:N2 "
    "NDECPRECIO:N1 NENTRES:N2 NDECRES:N1 NENTCOMP:N2 NENCANTTIC:N2 NDECANTTIC:N1 NENPRECTIC:N2 "
    "NDEPRECTIC:N1 NDEPRECTEU:N1 NENRESTIC:N2 NDERESTIC:N1 NPEDPROV:N7? NPEDCLI:N9? "
    "NALBPROV:N7? NALBCLI:N9? NFACCLI_A:N9? NNUMORDEN:N9? NCLAVEUDS:N1 CDRIVERC:C10? "
    "CINDEXC:C4 CPATHBCH:C50 NTRANS:N6? CSCTACAJA:C12 NNUMTICA:N9? NNUMTICC_A:N9? "
    "NNUMTICC_B:N9? NPROPERTY:N1 NDESGLOTIC:N2 NFACPROV:N9? NFACRECCLI:N9? NFACRECPRO:N9? "
    "NPORTAL:N2? NCONTACTO:N2? CNOMCONTAC:C40? CTLFCONTAC:C20? CFAXCONTAC:C20? CEMAILCONT:C60? "
    "CDEPARTCON:C40? NFACCLI_AE:N9 NFACCLI_BE:N9 NABONO_E:N9 NFACRECC_E:N9 NFORMATENV:N1 "
    "NFORMATFIR:N1 CFORMATFIR:C10? CCTAIVASOP:C3 CCTAIVAREP:C3 NTIPENLACE:N1 CPATHZOLTE:C254? "
    "NGASTORECC:N1 NGASTORECP:N1 CSCGASEMPV:C12 CSCGASEMPC:C12 NVENCAPART:N1 CSCTABIEID:C12 "
    "CSCTABIEFI:C12 CCTARECASO:C4 CPATHFICHE:C254? NNUMPRE:N9? NDOCUMENTO:N1 NIRPFA:N6.2? "
    "NIRPFB:N6.2? NTIPOIDPOR:N1? CUSERPORT:C30? CCONTRPORT:C30? CPRESENTAD:C40? "
    "CDNICIF_PR:C15? CPATHGESTD:C254? LCOMFACPRO:L NCOSTE:N6.2? NDESGLOSE:N2?";

// The steps of the version ladder: an origin with fewer than `below` fields gets these fields'
// defaults, so they are laid out to end at that count (a step that does not fit below its count
// ends where the next one begins). The units key opens its step, at position 65; the 82 step
// gives it a default again, but it keeps that first place.
struct LadderStep {
  int below;
  std::string_view fields;
};
constexpr LadderStep kLadder[] = {
    {50, "LNUMPED LNUMALB LMETER"},
    {53, "LCOMPRA LORDPROD NCOSTEPROM LIRPFAGR"},
    {57, "LCOMPEDP LCOMPEDC LCOMALBC"},
    {60, "LVENTAA LVENTAF LIVA LDTOPP LDTOESP"},
    {72, "NCLAVEUDS CDRIVERC CINDEXC LUNIDADES CLITERAL1 CLITERAL2 CSCTASUPL CSCTADPP"},
    {82,
     "LGRAFCLI CGRPCONT NENTCANT NENTPRECIO NENTRES NDECRES NENTCOMP NDECCOMP NNUMPRE "
     "NDOCUMENTO"},
    {85, "LCTRLBAMIN NTRANS CPATHBCH"},
    {139,
     "LIVAINCL CSCTARFIN NNUMTICA NNUMTICC_A NNUMTICC_B LRECFINANC NRECFINANC LNUMPRE "
     "CCTAVENS CANTCLI LGENEASI LASIENUNIC NPROPERTY CLITPROP1 CLITPROP2 CSCTACAJA "
     "NENCANTTIC NDECANTTIC NENPRECTIC NDEPRECTIC NENRESTIC NDERESTIC NDESGLOTIC "
     "CSUBCTAACL NFACPROV CSCTACOMPC CSCTADEVC CSPORTESC CSCTAIRPFC CSCTARFINC CSCTADPPC"},
    {145, "CSCTAPV LCVENBAJCO NPORCBENMI LCODBAR NDECPORC NIVASERV"},
};

std::vector<std::string> Names(std::string_view list) {
  std::vector<std::string> names;
  size_t i = 0;
  while (i < list.size()) {
    size_t end = std::min(list.find(' ', i), list.size());
    if (end > i) names.emplace_back(list.substr(i, end - i));
    i = end + 1;
  }
  return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The field names in their places.
std::vector<std::string> Layout() {
  std::vector<std::string> all;
  for (std::string_view list : {kLoaded, kLater}) {
    for (const std::string& name : Names(list)) {
      if (!Contains(all, name)) all.push_back(name);
    }
  }
  std::vector<std::string> slots(static_cast<size_t>(std::rbegin(kLadder)->below));
  std::vector<std::string> placed;
  size_t end = slots.size();  // the steps are placed from the top down
  for (auto step = std::rbegin(kLadder); step != std::rend(kLadder); ++step) {
    std::vector<std::string> fields = Names(step->fields);
    std::erase_if(fields, [&](const std::string& f) { return Contains(placed, f); });
    end = std::min(end, static_cast<size_t>(step->below));
    const size_t first = end - fields.size();
    for (size_t i = 0; i < fields.size(); ++i) slots[first + i] = fields[i];
    placed.insert(placed.end(), fields.begin(), fields.end());
    end = first;
  }
  // The other fields fill the free places in their order, then follow the last step.
  std::vector<std::string> rest;
  for (const std::string& name : all) {
    if (!Contains(placed, name)) rest.push_back(name);
  }
  auto next = rest.begin();
  for (std::string& slot : slots) {
    if (slot.empty() && next != rest.end()) slot = *next++;
  }
  slots.insert(slots.end(), next, rest.end());
  return slots;
}

std::vector<FieldDef> ClavesFields() {
  const std::vector<FieldDef> widths = ParseFields(kWidths);
  std::vector<FieldDef> fields;
  for (const std::string& name : Layout()) {
    auto w = std::find_if(widths.begin(), widths.end(),
                          [&](const FieldDef& g) { return g.name == name; });
    fields.push_back(w != widths.end() ? *w : ParseFields(name).front());
  }
  return fields;
}

}  // namespace

void AddClavesTables(std::vector<TableDef>* t) {
  const std::vector<FieldDef> fields = ClavesFields();
  for (const char* name : {"Claves", "ClavesC", "IClaves"}) {
    t->push_back(TableDef{name, Home::kCompany, fields, {}, std::string_view(name) != "Claves"});
  }
}

}  // namespace schema
