// A company's tables with realistic rows: parameters, currencies, VAT kinds, payment methods,
// customers, suppliers, articles with stock, supplier and customer documents with lines in
// several VAT rates, receipts, tickets, stock history. Spanish texts with accents and "ñ",
// empty dates, deleted rows and memos. The first company gets the full set, the others a
// smaller one; every other table of the catalogue is created empty.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "company_fill.h"
#include "xbase/file_services.h"

namespace install_builder {
namespace {

using xb::Value;

// A default-built date is the empty date. Rows use it to write a date field as expressly empty,
// where other rows leave the field out.
const Value kNoDate{xb::Date()};

using Fields = std::vector<std::pair<std::string, Value>>;

// A row, with the fields a level-7 origin's table has beside the current ones.
void AddRow(const Fill& f, TableWriter* w, Fields row, const Fields& level_seven) {
  // `row` is taken by value, so the extra fields go into a copy owned by this call. At other
  // levels they are dropped here, because those names belong to the level-7 structure.
  if (f.c.description().level == 7) row.insert(row.end(), level_seven.begin(), level_seven.end());
  w->Add(row);
}

// The company's single parameter row. Its codes tie in with the other tables: warehouse "AL1" is
// in Almacen, currency "EUR" in Divisas, and series "A" is the one most documents carry.
// NIVAPORTES and LASIVA2010 turn on the same year, 2010: an origin of 2009 gets 16 and false, one
// of 2012 gets 18 and true. Move one threshold and the other has to follow.
void Claves(const Fill& f, TableWriter* w) {
  w->Add({{"CTITLIS", Value(f.company.name)},
          {"CLOCALIDAD", Value("Logroño")},
          {"NDECCANT", Value(2)},
          {"NDECCOMP", Value(2)},
          {"NDECPORC", Value(2)},
          {"LCTRLSTOCK", Value(true)},
          {"NIVAPORTES", Value(f.GeneralRate())},
          {"LPAGADOS", Value(true)},
          {"CALMACEN", Value("AL1")},
          {"CSERIE", Value("A")},
          {"NTIPOIVA", Value(1)},
          {"CPROVCONT", Value("0026")},
          {"CCODEMP", Value("001")},
          {"CCTACLI", Value("430")},
          {"CCTAPRO", Value("400")},
          {"CCTAVENS", Value("705")},
          {"CANTCLI", Value("437")},
          {"CANTCLINIC", Value("438")},
          {"CSCTASUPL", Value("7050000")},
          {"CSCTADPP", Value("6650000")},
          {"CDNICIF", Value("B12345674")},
          {"CORDENANTE", Value("QZ Informática Profesional")},
          {"CPRESENTAD", Value("Gestoría Peñalver y Asociados")},
          {"CENTIDAD", Value("2100")},
          {"CAGENCIA", Value("0418")},
          {"LUNIDADES", Value(false)},
          {"NCLAVEUDS", Value(1)},
          {"CLITERAL1", Value("Cantidad")},
          {"CLITERAL2", Value("")},
          {"CGRPCONT", Value("0001")},
          {"CLITPROP1", Value("Talla")},
          {"CLITPROP2", Value("Color")},
          {"CCODDIVEMP", Value("EUR")},
          {"NENTCANT", Value(7)},
          {"NENTPRECIO", Value(7)},
          {"NDECPRECIO", Value(2)},
          {"NENTRES", Value(12)},
          {"NDECRES", Value(2)},
          {"CPATHBCH", Value("C:\\BANCOS\\")},
          {"NTRANS", Value(1)},
          {"CCTAIVASOP", Value("472")},
          {"CCTAIVAREP", Value("477")},
          {"CSCGASEMPV", Value("6260000")},
          {"CFORMATFIR", Value("XML/UBL")},
          {"NFORMATFIR", Value(1)},
          {"NFACCLI_AE", Value(900000001)},
          {"LCONFIVAAR", Value(true)},
          {"CDNICIF_PR", Value("B98765432")},
          {"LSTCOBANTI", Value(false)},
          {"LASIVA2010", Value(f.c.year() >= 2010)}});
}

// Rates are units of the currency for one euro, so the euro itself has 1 and the peseta its fixed
// 166.386. The peseta also differs in having no decimals and an empty DFECACT. The last row is
// written as deleted, so the table holds four records of which three are live.
void Divisas(const Fill& f, TableWriter* w) {
  w->Add({{"CCODDIV", Value("EUR")},
          {"CDETDIV", Value("Euro")},
          {"NVALDIV", Value(1)},
          {"NENTPREC", Value(7)},
          {"NDECPREC", Value(2)},
          {"NENTRES", Value(12)},
          {"NDECRES", Value(2)},
          {"NVALEURO", Value(1)},
          {"LZONAEURO", Value(true)},
          {"DFECACT", Value(Day(2002, 1, 1))}});
  w->Add({{"CCODDIV", Value("PTS")},
          {"CDETDIV", Value("Peseta")},
          {"NVALDIV", Value(166.386)},
          {"NENTPREC", Value(9)},
          {"NDECPREC", Value(0)},
          {"NENTRES", Value(12)},
          {"NDECRES", Value(0)},
          {"NVALEURO", Value(166.386)},
          {"NVALEURO99", Value(166.386)},
          {"NTASACONV", Value(166.386)},
          {"LZONAEURO", Value(true)},
          {"DFECACT", kNoDate}});
  // This row goes through AddRow because the level-7 table also has NINCDIV. Keep the code "USD":
  // customer 000004 refers to it.
  AddRow(f, w,
         {{"CCODDIV", Value("USD")},
          {"CDETDIV", Value("Dólar estadounidense")},
          {"NVALDIV", Value(1.2563)},
          {"NDECPREC", Value(2)},
          {"NDECRES", Value(2)}},
         {{"NINCDIV", Value(2.5)}});
  w->Add({{"CCODDIV", Value("DEM")}, {"CDETDIV", Value("Marco alemán")}}, true);
}

// The letters G, R and S are what Articulo puts in CTIPOIVA, so they must stay in step with it.
// The first two rates follow the year of the installation: 18 and 8 from 2010 on, 16 and 7 before.
// The rates of 4 and 0 are the same for all years. Document rows take their rates from the same
// two Fill methods wherever they are to follow the year.
void Ivas(const Fill& f, TableWriter* w) {
  w->Add({{"CTIPOIVA", Value("G")},
          {"CDETIVA", Value("General")},
          {"NPORCIVA", Value(f.GeneralRate())},
          {"NPORCREC", Value(4)},
          {"CSCTAREASO", Value("4750000")}});
  w->Add({{"CTIPOIVA", Value("R")},
          {"CDETIVA", Value("Reducido")},
          {"NPORCIVA", Value(f.ReducedRate())},
          {"NPORCREC", Value(1)}});
  w->Add({{"CTIPOIVA", Value("S")},
          {"CDETIVA", Value("Superreducido")},
          {"NPORCIVA", Value(4)},
          {"NPORCREC", Value(0.5)}});
  w->Add({{"CTIPOIVA", Value("E")}, {"CDETIVA", Value("Exento")}, {"NPORCIVA", Value(0)}});
}

// Provinc refers to both zone codes, so a zone dropped here would leave provinces pointing at
// nothing.
void Zonas(const Fill&, TableWriter* w) {
  w->Add({{"CCODZONA", Value("0001")}, {"CNOMZONA", Value("Norte")}});
  w->Add({{"CCODZONA", Value("0002")}, {"CNOMZONA", Value("Valle del Ebro")}});
}

// Province codes are padded to four characters, "0026" and not "26". Customers, suppliers and
// agents store them in that form, so a code changed here has to change there too.
void Provinc(const Fill&, TableWriter* w) {
  w->Add(
      {{"CCODPROV", Value("0026")}, {"CNOMPROV", Value("La Rioja")}, {"CCODZONA", Value("0002")}});
  w->Add({{"CCODPROV", Value("0028")}, {"CNOMPROV", Value("Madrid")}, {"CCODZONA", Value("0001")}});
  w->Add(
      {{"CCODPROV", Value("0031")}, {"CNOMPROV", Value("Navarra")}, {"CCODZONA", Value("0002")}});
}

// These three codes are the ones Articulo's rows use. The last family leaves the two TAC fields
// out, which gives the table a row without them beside two that have them.
void Familias(const Fill&, TableWriter* w) {
  w->Add({{"CCODFAM", Value("ALIM")},
          {"CNOMFAM", Value("Alimentación")},
          {"NCANT_TAC", Value(3)},
          {"CDES_TAC", Value("Alimentación")}});
  w->Add({{"CCODFAM", Value("BEB")},
          {"CNOMFAM", Value("Bebidas y licores")},
          {"NCANT_TAC", Value(1)},
          {"CDES_TAC", Value("Bebidas")}});
  w->Add({{"CCODFAM", Value("FERR")}, {"CNOMFAM", Value("Ferretería y menaje")}});
}

// The NPORC fields share out the amount and the NAPL fields give the days, so the shares of a
// method should add up to 100. Method "36" shows the split: 50 after 30 days and 50 after 60.
// Customers, orders and tickets use "CO"; the suppliers and customer 000002 use "30". The "CO" row
// has one more field in a level-7 origin.
void FPago(const Fill& f, TableWriter* w) {
  AddRow(f, w,
         {{"CCODPAGO", Value("CO")},
          {"CDESPAGO", Value("Contado")},
          {"NPORC1", Value(100)},
          {"LPAGADO", Value(true)},
          {"NMODALIDAD", Value(1)}},
         {{"LCONTADO", Value(true)}});
  w->Add({{"CCODPAGO", Value("@T")},
          {"CDESPAGO", Value("Tarjeta de crédito")},
          {"NPORC1", Value(100)},
          {"LPAGADO", Value(true)},
          {"NINTERNET", Value(1)}});
  w->Add({{"CCODPAGO", Value("30")},
          {"CDESPAGO", Value("Giro a 30 días")},
          {"NPORC1", Value(100)},
          {"NAPL1", Value(30)},
          {"NMODALIDAD", Value(2)},
          {"NVENCAPART", Value(2)}});
  w->Add({{"CCODPAGO", Value("36")},
          {"CDESPAGO", Value("Giros a 30 y 60 días")},
          {"NPORC1", Value(50)},
          {"NAPL1", Value(30)},
          {"NPORC2", Value(50)},
          {"NAPL2", Value(60)}});
}

// The first account is complete and its parts agree: the IBAN is "ES76" followed by entity 2100,
// branch 0418, check digits 45 and account 0200051332. Change one part and the IBAN must change
// with it. Customer 000001, the first receipt and the remittance all refer to account "01". The
// second account has no check digits and no IBAN, so that incomplete accounts occur as well.
void CtaRem(const Fill&, TableWriter* w) {
  w->Add({{"CCTAREM", Value("01")},
          {"CNOMCTA", Value("Caixabank, oficina de Logroño")},
          {"CENTIDAD", Value("2100")},
          {"CAGENCIA", Value("0418")},
          {"CDC", Value("45")},
          {"CCUENTA", Value("0200051332")},
          {"CIBAN", Value("ES7621000418450200051332")},
          {"CSUFIJO", Value("000")},
          {"CSUFIJO58", Value("001")}});
  w->Add({{"CCTAREM", Value("02")},
          {"CNOMCTA", Value("Banco Santander, cuenta de cobros")},
          {"CENTIDAD", Value("0049")},
          {"CAGENCIA", Value("1500")},
          {"CCUENTA", Value("2110012345")},
          {"CSUFIJO", Value("002")}});
}

// Both codes are used elsewhere: Claves and TicketT name "AL1", while Stocks and HistMovi use the
// two of them.
void Almacen(const Fill&, TableWriter* w) {
  w->Add({{"CCODALM", Value("AL1")}, {"CNOMBRE", Value("Almacén central")}});
  w->Add({{"CCODALM", Value("AL2")}, {"CNOMBRE", Value("Tienda de Peñaflor")}});
}

void GrpVent(const Fill&, TableWriter* w) {
  w->Add({{"CGRPCONTA", Value("7000000")}, {"CGRPNOM", Value("Ventas de mercaderías")}});
}

// The customer documents refer to these agents by code. The second commission, 3.5, has a decimal,
// unlike the first.
void Agentes(const Fill&, TableWriter* w) {
  w->Add({{"CCODAGE", Value("A01")},
          {"CAPEAGE", Value("Muñoz Ortega")},
          {"CNBRAGE", Value("Begoña")},
          {"NCOM1", Value(5)},
          {"CCODPROV", Value("0026")}});
  w->Add({{"CCODAGE", Value("A02")},
          {"CAPEAGE", Value("Íñiguez Sáenz")},
          {"CNBRAGE", Value("Joaquín")},
          {"NCOM1", Value(3.5)},
          {"CCODPROV", Value("0031")}});
}

// Customers 000001 and 000002 go to every company that has rows, and the rest to the first company
// alone. The NIVA values run from 1 to 4 over the four live customers, so each value occurs once
// in the full set. Customer 000002 is the one with LREQ and a discount.
void Clientes(const Fill& f, TableWriter* w) {
  w->Add({{"CCODCLI", Value("000001")},
          {"CNOMCLI", Value("Peña Ibáñez, José María")},
          {"CDNICIF", Value("16543210X")},
          {"CDIRCLI", Value("Avenida de España, 3")},
          {"CPOBCLI", Value("Logroño")},
          {"CCODPROV", Value("0026")},
          {"CPTLCLI", Value("26002")},
          {"CCODPAGO", Value("CO")},
          {"CCODAGE", Value("A01")},
          {"NIVA", Value(1)},
          {"CCTAREM", Value("01")},
          {"CENTIDAD", Value("2100")},
          {"CAGENCIA", Value("0418")},
          {"CCUENTA", Value("0200051332")},
          {"CSERIEFACT", Value("A")},
          {"CCODDIV", Value("EUR")},
          {"CNACCLI", Value("ESP")},
          {"EMAIL", Value("jmpena@correo.es")},
          {"MOBSERV", Value::Memo("Cliente desde 1998.\r\nPrefiere entregas por la mañana.")}});
  // Series "B" and payment method "30" set this customer apart from the first, which has series
  // "A" and pays by "CO".
  w->Add({{"CCODCLI", Value("000002")},
          {"CNOMCLI", Value("Distribuciones Muñoz, S.L.")},
          {"CDNICIF", Value("B26000001")},
          {"CPOBCLI", Value("Haro")},
          {"CCODPROV", Value("0026")},
          {"CCODPAGO", Value("30")},
          {"NIVA", Value(2)},
          {"LREQ", Value(true)},
          {"NDTO", Value(5)},
          {"CSERIEFACT", Value("B")},
          {"CCODDIV", Value("EUR")}});
  // The smaller companies stop here with two live customers. Since the return also skips the end
  // of the function, the deleted row and the scaled customers belong to the first company alone.
  if (!f.full) return;
  w->Add({{"CCODCLI", Value("000003")},
          {"CNOMCLI", Value("Café Añoranza")},
          {"CDNICIF", Value("E31000002")},
          {"CPOBCLI", Value("Pamplona")},
          {"CCODPROV", Value("0031")},
          {"CCODPAGO", Value("CO")},
          {"NIVA", Value(3)},
          {"CCODDIV", Value("EUR")}});
  w->Add({{"CCODCLI", Value("000004")},
          {"CNOMCLI", Value("Exportaciones Gûell, S.A.")},
          {"CDNICIF", Value("A08000003")},
          {"NIVA", Value(4)},
          {"CCODDIV", Value("USD")},
          {"CNACCLI", Value("FRA")}});
  w->Add({{"CCODCLI", Value("000005")}, {"CNOMCLI", Value("Cliente dado de baja")}}, true);
  ScaledCustomers(f, w);
}

// Two addresses of the same customer, told apart by CIDENDIR. Customer order 1 refers to address
// "0", so that pair of customer and identifier has to remain.
void DirCli(const Fill&, TableWriter* w) {
  w->Add({{"CCODCLI", Value("000001")},
          {"CIDENDIR", Value("0")},
          {"CNOMCOM", Value("Domicilio fiscal")},
          {"CDIRCLI", Value("Avenida de España, 3")},
          {"CPOBCLI", Value("Logroño")},
          {"CCODPROV", Value("0026")}});
  w->Add({{"CCODCLI", Value("000001")},
          {"CIDENDIR", Value("1")},
          {"CNOMCOM", Value("Almacén de La Guardia")},
          {"CPOBCLI", Value("Laguardia")}});
}

// The carriage rates 18, 8, 4 and 0 are the ones PedProT writes for orders 1 to 4, whose suppliers
// are these same four in the same order. A rate changed here should be changed there as well.
void Proveedo(const Fill& f, TableWriter* w) {
  const struct {
    const char* code;
    const char* name;
    int iva;
    double portes;
  } rows[] = {{"000001", "Conservas Ñora, S.A.", 0, 18},
              {"000002", "Bodegas Martínez Lacuesta", 1, 8},
              {"000003", "Harinas del Cierzo, S.Coop.", 3, 4},
              {"000004", "Suministros Peñalba", 0, 0}};
  for (const auto& r : rows) {
    // The codes are compared as text, which orders them correctly because all have six digits with
    // leading zeros. `break` relies on the array being in ascending order: "000003" is the first
    // to exceed the limit, and a smaller company gets two suppliers.
    if (!f.full && std::string_view(r.code) > "000002") break;
    w->Add({{"CCODPRO", Value(r.code)},
            {"CNOMPRO", Value(r.name)},
            {"CNIFDNI", Value("A26111222")},
            {"CPOBPRO", Value("Logroño")},
            {"CCODPROV", Value("0026")},
            {"CCODPAGO", Value("30")},
            {"NIVA", Value(r.iva)},
            {"NIVAPORTES", Value(r.portes)},
            {"CCODDIV", Value("EUR")},
            {"CSERIEFACT", Value("A")},
            {"CCTACPRAS", Value("600")}});
  }
}

// The barcodes differ in length on purpose of coverage: 12, 13, 15 and 18 digits of kind 1, and a
// short one of 7 digits that has kind 3. The references are used by the stock, the document lines
// and the promotion, so renaming one here means renaming it there.
void Articulo(const Fill& f, TableWriter* w) {
  const struct {
    const char* ref;
    const char* detail;
    const char* fam;
    const char* barcode;
    int code_kind;
    const char* vat;
    double price;
  } rows[] = {{"ACE001", "Aceite de oliva virgen extra 1 l", "ALIM", "841234567890", 1, "R", 4.95},
              {"VIN001", "Vino tinto crianza Rioja 75 cl", "BEB", "8412345678903", 1, "G", 7.5},
              {"PAN001", "Harina de trigo 1 kg", "ALIM", "841234567890123", 1, "S", 0.85},
              {"MEN001", "Sartén antiadherente 24 cm", "FERR", "841234567890123456", 1, "G", 18.9},
              {"ROS001", "Roscón de Reyes (pedido)", "ALIM", "2000001", 3, "R", 12}};
  int n = 0;
  for (const auto& r : rows) {
    // `n` is the index of the row about to be written, so a smaller company stops after ACE001 and
    // VIN001.
    if (!f.full && n == 2) break;
    // The purchase and average cost prices are taken from the sale price: VIN001 at 7.5 gets 4.5
    // and 4.125. The first article alone has an entry date, and the second alone has text in its
    // memo; the others get an empty date and an empty memo.
    w->Add({{"CREF", Value(r.ref)},
            {"CDETALLE", Value(r.detail)},
            {"CCODFAM", Value(r.fam)},
            {"CCODEBAR", Value(r.barcode)},
            {"NTIPOCODE", Value(r.code_kind)},
            {"CTIPOIVA", Value(r.vat)},
            {"NPVP", Value(r.price)},
            {"NPZOREP", Value(r.price * 0.6)},
            {"NCOSTEPROM", Value(r.price * 0.55)},
            {"CCODDIV", Value("EUR")},
            {"NSTOCKMIN", Value(5)},
            {"LCTRLSTOCK", Value(true)},
            {"CCODPRO", Value("000001")},
            {"DENTALM", n == 0 ? Value(Day(2012, 1, 10)) : kNoDate},
            {"MOBSERV", n == 1 ? Value::Memo("Añada 2008. Crianza de 12 meses en barrica.")
                               : Value::Memo("")}});
    // Counted after the row is added, because the row's date and memo are chosen by the index from
    // 0.
    ++n;
  }
  if (f.full)
    w->Add({{"CREF", Value("OLD001")}, {"CDETALLE", Value("Artículo descatalogado")}}, true);
  // The down-payment article goes with the valuation documents, so it exists just where the
  // description asks for those, and in the first company. It has no price or stock control.
  if (f.full && f.c.description().valuation_documents) {
    w->Add({{"CREF", Value("ANT001")},
            {"CDETALLE", Value("Anticipo a cuenta")},
            {"CTIPOIVA", Value("G")},
            {"LANTICIPO", Value(true)},
            {"LCTRLSTOCK", Value(false)}});
  }
  ScaledArticles(f, w);
}

// The first company gets six rows, three articles in two warehouses; the others get the three of
// "AL1". The stock in "AL2" is negative, so that readers meet a value below zero. For ACE001 the
// two figures equal the two movements in HistMovi, 120 in and -3 out.
void Stocks(const Fill& f, TableWriter* w) {
  for (const char* ref : {"ACE001", "VIN001", "PAN001"}) {
    w->Add({{"CCODALM", Value("AL1")}, {"CREF", Value(ref)}, {"NSTOCK", Value(120)}});
    if (f.full) w->Add({{"CCODALM", Value("AL2")}, {"CREF", Value(ref)}, {"NSTOCK", Value(-3)}});
  }
}

// Supplier orders: dated 2010-06-30, 2010-07-01 and empty, from suppliers with different
// carriage VAT; lines in VAT rates 16, 18, 7, 8 and 4.
void PedProT(const Fill&, TableWriter* w) {
  // The first two dates stand on either side of 1 July 2010, when the general and reduced Spanish
  // VAT rates rose from 16 and 7 to 18 and 8. The position in the array ties a date to its order:
  // index 2, the empty date, belongs to order 3.
  const xb::Date dates[] = {Day(2010, 6, 30), Day(2010, 7, 1), xb::Date(), Day(2012, 3, 15)};
  for (int i = 0; i < 4; ++i) {
    // Order and supplier numbers both come from `i`: index 2 gives order 3 from supplier "000003".
    // The prefix "00000" makes a six-character code only while i + 1 has one digit. Orders 1 and 3
    // have a delivery date, so order 3 has one although its own date is empty. LCALCULA is set on
    // order 4 alone, and the totals run from 100 to 103.
    w->Add({{"NNUMPED", Value(i + 1)},
            {"CCODPRO", Value("00000" + std::to_string(i + 1))},
            {"DFECPED", Value(dates[i])},
            {"DFECENT", i % 2 == 0 ? Value(Day(2010, 7, 15)) : kNoDate},
            {"CCODDIV", Value("EUR")},
            {"NVALDIV", Value(1)},
            {"CESTADO", Value("P")},
            {"NPORTES", Value(12.5)},
            {"NIVAPORTES", Value(i == 0   ? 18
                                 : i == 1 ? 8
                                 : i == 2 ? 4
                                          : 0)},
            {"NTOTPED", Value(100 + i)},
            {"LCALCULA", Value(i == 3)}});
  }
}

// Serves both supplier orders and supplier delivery notes, which differ here just in the name of
// the number field. The caller passes that name, "NNUMPED" or "NNUMALB".
void SupplierLines(const char* number_field, TableWriter* w) {
  const double rates[] = {16, 18, 7, 8, 4};
  const char* refs[] = {"ACE001", "VIN001", "PAN001", "MEN001", "ACE001"};
  for (int i = 0; i < 5; ++i) {
    // Integer division spreads the five lines over three documents: i / 2 + 1 gives 1, 1, 2, 2, 3.
    // Thus document 1 mixes the rates 16 and 18, document 2 has 7 and 8, and document 3 has 4. The
    // line total is price times ten, the ordered quantity: for index 3, 5.5 * 10 = 55. The last
    // line has nothing delivered and the third has no stock date.
    w->Add({{number_field, Value(i / 2 + 1)},
            {"CREF", Value(refs[i])},
            {"CDETALLE", Value("Línea de compra")},
            {"NPREDIV", Value(2.5 + i)},
            {"NCANPED", Value(10)},
            {"NCANENT", Value(i == 4 ? 0 : 10)},
            {"NIVA", Value(rates[i])},
            {"DFECSTOCK", i == 2 ? kNoDate : Value(Day(2010, 7, 1 + i))},
            {"NTOTLINEA", Value((2.5 + i) * 10)}});
  }
}

// The numbers 1 to 3 are those SupplierLines gives its lines. The first note refers back to
// supplier order 1, the second has an empty delivery date, and the third is written as deleted.
void AlbProT(const Fill&, TableWriter* w) {
  w->Add({{"NNUMALB", Value(1)},
          {"CCODPRO", Value("000001")},
          {"SUALBARAN", Value("ALB-7731")},
          {"DFECALB", Value(Day(2010, 7, 2))},
          {"DFECENT", Value(Day(2010, 7, 3))},
          {"CCODDIV", Value("EUR")},
          {"NVALDIV", Value(1)},
          {"NNUMPED", Value(1)},
          {"CSERIE", Value("A")},
          {"NTOTALB", Value(77.9)}});
  w->Add({{"NNUMALB", Value(2)},
          {"CCODPRO", Value("000002")},
          {"SUALBARAN", Value("2010/0815")},
          {"DFECALB", Value(Day(2010, 7, 20))},
          {"DFECENT", kNoDate},
          {"CCODDIV", Value("EUR")},
          {"CSERIE", Value("A")}});
  w->Add({{"NNUMALB", Value(3)}, {"CCODPRO", Value("000003")}, {"SUALBARAN", Value("ANULADO")}},
         true);
}

// The bases agree with the lines in FacProL: 10 * 10 = 100 at 18, and 5 * 10 = 50 at 4. RecibosP
// repeats the total of 174.5 and the supplier's own number, so these must be changed together. A
// level-7 origin also stores the delivery note's number in the first invoice.
void FacProT(const Fill& f, TableWriter* w) {
  AddRow(f, w,
         {{"CSERIE", Value("A")},
          {"NNUMFAC", Value(1)},
          {"CCODPRO", Value("000001")},
          {"DFECFAC", Value(Day(2011, 2, 28))},
          {"NTIPOIVA", Value(1)},
          {"LRECARGO", Value(true)},
          {"LIRPFAGR", Value(true)},
          {"CCODDIV", Value("EUR")},
          {"NBASE1", Value(100)},
          {"NIVA1", Value(18)},
          {"NBASE2", Value(50)},
          {"NIVA2", Value(4)},
          {"NTOTFAC", Value(174.5)},
          {"CNOMPRO", Value("Conservas Ñora, S.A.")},
          {"CSUFAC", Value("F-2011/77")},
          {"DSUFECFAC", Value(Day(2011, 2, 25))}},
         {{"NNUMALB", Value(1)}});
  w->Add({{"CSERIE", Value("A")},
          {"NNUMFAC", Value(2)},
          {"CCODPRO", Value("000002")},
          {"DFECFAC", Value(Day(2011, 3, 31))},
          {"LSUJETOPA", Value(true)},
          {"CCODDIV", Value("EUR")}});
}

// The rates are plain numbers, not taken from Fill, as the invoice is dated in 2011 whatever the
// year of the installation. The second invoice has no lines.
void FacProL(const Fill&, TableWriter* w) {
  w->Add({{"CSERIE", Value("A")},
          {"NNUMFAC", Value(1)},
          {"CREF", Value("ACE001")},
          {"NPREUNIT", Value(10)},
          {"NCANENT", Value(10)},
          {"NIVA", Value(18)},
          {"DFECSTOCK", Value(Day(2011, 2, 28))}});
  w->Add({{"CSERIE", Value("A")},
          {"NNUMFAC", Value(1)},
          {"CREF", Value("PAN001")},
          {"NPREUNIT", Value(5)},
          {"NCANENT", Value(10)},
          {"NIVA", Value(4)},
          {"DFECSTOCK", Value(Day(2011, 2, 28))}});
}

// A quote of series "B" (the series that carries IRPF).
void PreCliT(const Fill&, TableWriter* w) {
  w->Add({{"NNUMPRE", Value(1)},
          {"CSERIE", Value("B")},
          {"CCODCLI", Value("000003")},
          {"CCODAGE", Value("A02")},
          {"DFECPRE", Value(Day(2012, 4, 20))},
          {"NIRPF", Value(15)},
          {"CCODDIV", Value("EUR")},
          {"COBSERV", Value("Presupuesto válido 30 días")}});
}

// The line of quote 1, with a discount of its own: 12 * 18.9 = 226.8, less 10 % leaves 204.12.
void PreCliL(const Fill& f, TableWriter* w) {
  w->Add({{"NNUMPRE", Value(1)},
          {"CREF", Value("MEN001")},
          {"CDETALLE", Value("Sartén antiadherente 24 cm")},
          {"NPREUNIT", Value(18.9)},
          {"NIVA", Value(f.GeneralRate())},
          {"NCANENT", Value(12)},
          {"NDTO", Value(10)}});
}

// NTOTANTI is the down payment of 20 that PedCliL shows as a line of its own with price -20. The
// empty delivery date goes with that table's first line, of which nothing has been delivered.
void PedCliT(const Fill&, TableWriter* w) {
  w->Add({{"NNUMPED", Value(1)},
          {"CCODCLI", Value("000001")},
          {"CIDENDIR", Value("0")},
          {"CCODAGE", Value("A01")},
          {"DFECPED", Value(Day(2012, 5, 2))},
          {"DFECENT", kNoDate},
          {"CCODPAGO", Value("CO")},
          {"CCODDIV", Value("EUR")},
          {"NVALDIV", Value(1)},
          {"NTOTPED", Value(59.4)},
          {"NTOTANTI", Value(20)}});
}

void PedCliL(const Fill& f, TableWriter* w) {
  w->Add({{"NNUMPED", Value(1)},
          {"CREF", Value("VIN001")},
          {"CDETALLE", Value("Vino tinto crianza Rioja 75 cl")},
          {"NPREUNIT", Value(7.5)},
          {"NIVA", Value(f.GeneralRate())},
          {"NCANPED", Value(6)},
          {"NCANENT", Value(0)}});
  // The down payment is a line without an article: empty reference, quantity 1 and a negative
  // price. It sets no VAT rate.
  w->Add({{"NNUMPED", Value(1)},
          {"CREF", Value("")},
          {"CDETALLE", Value("Anticipo a cuenta")},
          {"NPREUNIT", Value(-20)},
          {"NCANPED", Value(1)},
          {"LREGALO", Value(false)}});
}

// One note is still to be invoiced, with an empty CFACTURA, and the other has been. The invoice is
// named by its series and its number padded to nine digits, so "A000000001" is invoice 1 of series
// "A" in FacCliT, made out to the same customer 000001.
void AlbCliT(const Fill&, TableWriter* w) {
  w->Add({{"NNUMALB", Value(1)},
          {"CSERIE", Value("A")},
          {"CCODCLI", Value("000002")},
          {"CCODAGE", Value("A02")},
          {"DFECALB", Value(Day(2012, 5, 10))},
          {"NDTOESP", Value(2)},
          {"NDPP", Value(1)},
          {"CFACTURA", Value("")},
          {"CCODDIV", Value("EUR")},
          {"NTOTALB", Value(91.26)}});
  w->Add({{"NNUMALB", Value(2)},
          {"CSERIE", Value("A")},
          {"CCODCLI", Value("000001")},
          {"DFECALB", Value(Day(2012, 5, 11))},
          {"CFACTURA", Value("A000000001")},
          {"LFACTURADO", Value(true)}});
}

void AlbCliL(const Fill& f, TableWriter* w) {
  w->Add({{"NNUMALB", Value(1)},
          {"CREF", Value("MEN001")},
          {"CDETALLE", Value("Sartén antiadherente 24 cm")},
          {"NPREUNIT", Value(18.9)},
          {"NIVA", Value(f.GeneralRate())},
          {"NCANENT", Value(4)},
          {"DFECSTOCK", Value(Day(2012, 5, 10))}});
  w->Add({{"NNUMALB", Value(2)},
          {"CREF", Value("ACE001")},
          {"NPREUNIT", Value(4.95)},
          {"NIVA", Value(f.ReducedRate())},
          {"NCANENT", Value(2)},
          {"DFECSTOCK", Value(Day(2012, 5, 11))}});
}

// Invoices with lines in several VAT rates, a credit note and a deleted draft.
void FacCliT(const Fill& f, TableWriter* w) {
  // The total is worked out from the year's rates, so that it agrees with the bases above it. In
  // 2012 that is 100 + 18 + 20 + 1.6 + 10.4 = 150; with the rates before 2010 it is 100 + 16 + 20
  // + 1.4 + 10.4 = 147.8. The reduced rate is multiplied by 0.2 because its base is 20, and 10.4
  // is the base of 10 with its 4 %.
  w->Add({{"CSERIE", Value("A")},
          {"NNUMFAC", Value(1)},
          {"CCODCLI", Value("000001")},
          {"CCODAGE", Value("A01")},
          {"DFECFAC", Value(Day(2012, 5, 31))},
          {"NTIPOIVA", Value(1)},
          {"CCODDIV", Value("EUR")},
          {"CNOMCLI", Value("Peña Ibáñez, José María")},
          {"CDNICIF", Value("16543210X")},
          {"NBASE1", Value(100)},
          {"NIVA1", Value(f.GeneralRate())},
          {"NBASE2", Value(20)},
          {"NIVA2", Value(f.ReducedRate())},
          {"NBASE3", Value(10)},
          {"NIVA3", Value(4)},
          {"NTOTFAC", Value(100 + f.GeneralRate() + 20 + f.ReducedRate() * 0.2 + 10.4)},
          {"GUID", Value("{6F9619FF-8B86-D011-B42D-00C04FC964FF}")}});
  // The credit note has number 1 too, but in series "R", so series and number together identify an
  // invoice. The total of -11.8 is a base of -10 with 18 % added. CNUMFACREC names the rectified
  // invoice with a slash after the series, unlike the form without one in AlbCliT and FacRec.
  w->Add({{"CSERIE", Value("R")},
          {"NNUMFAC", Value(1)},
          {"CCODCLI", Value("000001")},
          {"DFECFAC", Value(Day(2012, 6, 4))},
          {"NTIPOFAC", Value(2)},
          {"CNUMFACREC", Value("A/000000001")},
          {"CRAZONRECT", Value("01")},
          {"NTOTFAC", Value(-11.8)}});
  w->Add({{"CSERIE", Value("A")},
          {"NNUMFAC", Value(2)},
          {"CCODCLI", Value("000002")},
          {"DFECFAC", kNoDate}},
         true);
  ScaledInvoices(f, w);
}

void FacCliL(const Fill& f, TableWriter* w) {
  // The lines add up to the bases of invoice A/1 in FacCliT: 50 + 50 = 100 at the general rate, 20
  // at the reduced one and 10 at 4. A price changed here has to be carried over to that header and
  // to FacCliB.
  const struct {
    const char* ref;
    double price;
    double rate;
  } rows[] = {{"VIN001", 50, f.GeneralRate()},
              {"MEN001", 50, f.GeneralRate()},
              {"ACE001", 20, f.ReducedRate()},
              {"PAN001", 10, 4}};
  for (const auto& r : rows) {
    // The quantity is 1, so the line total is simply the price.
    w->Add({{"CSERIE", Value("A")},
            {"NNUMFAC", Value(1)},
            {"CREF", Value(r.ref)},
            {"NPREUNIT", Value(r.price)},
            {"NCANENT", Value(1)},
            {"NIVA", Value(r.rate)},
            {"CCODAGE", Value("A01")},
            {"DFECSTOCK", Value(Day(2012, 5, 31))},
            {"NTOTLINEA", Value(r.price)}});
  }
  // The line of credit note R/1. The sign is in the price and the quantity stays positive.
  w->Add({{"CSERIE", Value("R")},
          {"NNUMFAC", Value(1)},
          {"CREF", Value("VIN001")},
          {"NPREUNIT", Value(-10)},
          {"NCANENT", Value(1)},
          {"NIVA", Value(f.GeneralRate())},
          {"LRECTIFICA", Value(true)}});
  ScaledInvoiceLines(f, w);
}

// The tax amount follows from base and rate. On a base of 100 it equals the rate, 18 in 2012; on a
// base of 20 it is the rate times 0.2, which gives 1.6 at 8 %. Both rows belong to invoice A/1 and
// repeat its first two bases.
void FacCliB(const Fill& f, TableWriter* w) {
  w->Add({{"CSERIE", Value("A")},
          {"NNUMFAC", Value(1)},
          {"NBASE", Value(100)},
          {"NIVA", Value(f.GeneralRate())},
          {"NIMPIVA", Value(f.GeneralRate())}});
  w->Add({{"CSERIE", Value("A")},
          {"NNUMFAC", Value(1)},
          {"NBASE", Value(20)},
          {"NIVA", Value(f.ReducedRate())},
          {"NIMPIVA", Value(f.ReducedRate() * 0.2)}});
}

// The same invoice has a short comment in a character field and a longer one in a memo, whose text
// runs over two lines.
void FacCliC(const Fill&, TableWriter* w) {
  w->Add({{"CSERIE", Value("A")},
          {"NNUMFAC", Value(1)},
          {"CCOMENT", Value("Entrega en almacén")},
          {"MCOMENT", Value::Memo("Pedido urgente; llamar antes de entregar.\r\nGracias.")}});
}

// Rectifications: a rectifying invoice, and a chain of credit notes with a repeated CABONO.
void FacRec(const Fill&, TableWriter* w) {
  // Invoices are written as the series letter and nine digits. This row matches the credit note
  // R/1 in FacCliT, which rectifies A/1. At level 7 the builder leaves the rectification tables
  // out, so these rows don't occur there.
  w->Add({{"CFACORIGEN", Value("A000000001")},
          {"CABONO", Value("R000000001")},
          {"CFACREC", Value("R000000001")},
          {"CTIPO", Value("R")}});
  w->Add({{"CFACORIGEN", Value("A000000002")},
          {"CABONO", Value("C000000001")},
          {"CFACREC", Value("C000000001")},
          {"CTIPO", Value("C")}});
  // CABONO repeats the value of the row before while CFACREC moves on to the next number. CABONO
  // by itself therefore doesn't identify a row.
  w->Add({{"CFACORIGEN", Value("A000000003")},
          {"CABONO", Value("C000000001")},
          {"CFACREC", Value("C000000002")},
          {"CTIPO", Value("C")}});
}

void FacRecD(const Fill&, TableWriter* w) {
  w->Add({{"CFACORIGEN", Value("A000000001")}, {"CFACREC", Value("R000000001")}});
}

// Here the number after the series letter has seven digits, not the nine of FacRec. The two rows
// share a CABONO but differ in CTIPO, so a reader that looks up CABONO finds both kinds.
void FacRecP(const Fill&, TableWriter* w) {
  w->Add({{"CFACORIGEN", Value("A0000001")},
          {"CABONO", Value("C0000001")},
          {"CFACREC", Value("C0000001")},
          {"CTIPO", Value("C")}});
  w->Add({{"CFACORIGEN", Value("A0000002")},
          {"CABONO", Value("C0000001")},
          {"CFACREC", Value("R0000001")},
          {"CTIPO", Value("R")}});
}

// Two receipts of invoice A/1, due on 30 June and 30 July 2012. CCONTADOR is text, padded on the
// left with a space to two characters. The first receipt is open with an empty closing date; the
// second has been closed and belongs to remittance 1, which Remesas writes with the same amount of
// 70.41. At level 7 the first one also has the two flags of the older table.
void Recibos(const Fill& f, TableWriter* w) {
  AddRow(f, w,
         {{"CSERIE", Value("A")},
          {"NNUMFAC", Value(1)},
          {"CCONTADOR", Value(" 1")},
          {"CCODCLI", Value("000001")},
          {"DFECEXPED", Value(Day(2012, 5, 31))},
          {"DFECVCTO", Value(Day(2012, 6, 30))},
          {"NIMPORTE", Value(70.41)},
          {"CCTAREM", Value("01")},
          {"NESTADO", Value(0)},
          {"CCODDIV", Value("EUR")},
          {"DFECCIERRE", kNoDate}},
         {{"LPAGADO", Value(false)}, {"LMOROSOS", Value(true)}});
  w->Add({{"CSERIE", Value("A")},
          {"NNUMFAC", Value(1)},
          {"CCONTADOR", Value(" 2")},
          {"CCODCLI", Value("000001")},
          {"DFECEXPED", Value(Day(2012, 5, 31))},
          {"DFECVCTO", Value(Day(2012, 7, 30))},
          {"NIMPORTE", Value(70.41)},
          {"NNUMREM", Value(1)},
          {"NESTADO", Value(1)},
          {"CCODDIV", Value("EUR")},
          {"DFECCIERRE", Value(Day(2012, 7, 31))},
          {"NCONTADOR", Value(1)}});
}

// The receipt of supplier invoice A/1, with its total and the supplier's number for it. It falls
// due on 30 March 2011, 30 days after the invoice of 28 February, as payment method "30" of that
// supplier says.
void RecibosP(const Fill&, TableWriter* w) {
  w->Add({{"CSERIE", Value("A")},
          {"NNUMFAC", Value(1)},
          {"CCONTADOR", Value(" 1")},
          {"CCODPRO", Value("000001")},
          {"DFECVCTO", Value(Day(2011, 3, 30))},
          {"NIMPORTE", Value(174.5)},
          {"CSUREC", Value("F-2011/77")},
          {"NESTADO", Value(0)}});
}

// The remittance that the second row of Recibos refers to by number. It holds that receipt alone,
// hence the same amount, and it uses account "01" of CtaRem.
void Remesas(const Fill&, TableWriter* w) {
  w->Add({{"NNUMREM", Value(1)},
          {"NTRANS", Value(1)},
          {"CCODDIV", Value("EUR")},
          {"CSCGASEMP", Value("6260000")},
          {"DFECHA", Value(Day(2012, 7, 1))},
          {"CCTAREM", Value("01")},
          {"NIMPORTE", Value(70.41)}});
}

// The total is the plain sum of the two prices in TicketL, 7.5 + 4.95 = 12.45, with no VAT added
// on top. A level-7 point-of-sale origin that has its own table of this name takes its rows from
// PointOfSaleFillers instead.
void TicketT(const Fill&, TableWriter* w) {
  w->Add({{"CSERIE", Value("T")},
          {"NNUMTICKET", Value(1)},
          {"NESTADO", Value(1)},
          {"DFECHA", Value(Day(2012, 6, 14))},
          {"CCODPAGO", Value("CO")},
          {"NTOTAL", Value(12.45)},
          {"NENTREGA", Value(20)},
          {"CCODEMP", Value("E01")},
          {"CTIME", Value("10:15")},
          {"CCODCAJA", Value("001")},
          {"CCODALM", Value("AL1")},
          {"CCODDIV", Value("EUR")}});
}

// Lines refer to their ticket by series, number and CCODEMP, and all three repeat the values in
// TicketT.
void TicketL(const Fill& f, TableWriter* w) {
  w->Add({{"CSERIE", Value("T")},
          {"NNUMTICKET", Value(1)},
          {"CCODEMP", Value("E01")},
          {"CREF", Value("VIN001")},
          {"CDETALLE", Value("Vino tinto crianza")},
          {"NCANT", Value(1)},
          {"NPREUNIT", Value(7.5)},
          {"NIVA", Value(f.GeneralRate())},
          {"DFECSTOCK", Value(Day(2012, 6, 14))}});
  w->Add({{"CSERIE", Value("T")},
          {"NNUMTICKET", Value(1)},
          {"CCODEMP", Value("E01")},
          {"CREF", Value("ACE001")},
          {"CDETALLE", Value("Aceite de oliva")},
          {"NCANT", Value(1)},
          {"NPREUNIT", Value(4.95)},
          {"NIVA", Value(f.ReducedRate())},
          {"DFECSTOCK", Value(Day(2012, 6, 14))}});
}

// The ticket of the history has the same series and number as the open one in TicketT, so the pair
// is unique within one table and not across the two. This one is paid and has a closing date; its
// total is the 7.5 of its single line in HTicketL.
void HTicketT(const Fill&, TableWriter* w) {
  w->Add({{"CSERIE", Value("T")},
          {"NNUMTICKET", Value(1)},
          {"NESTADO", Value(5)},
          {"DFECHA", Value(Day(2012, 6, 1))},
          {"LPAGADO", Value(true)},
          {"DFECCIERRE", Value(Day(2012, 6, 1))},
          {"NCONTADOR", Value(1)},
          {"CCODPAGO", Value("CO")},
          {"NTOTAL", Value(7.5)},
          {"CTIME", Value("19:40")},
          {"CCODDIV", Value("EUR")}});
}

void HTicketL(const Fill& f, TableWriter* w) {
  w->Add({{"CSERIE", Value("T")},
          {"NNUMTICKET", Value(1)},
          {"CCODEMP", Value("E02")},
          {"CREF", Value("VIN001")},
          {"NCANT", Value(1)},
          {"NPREUNIT", Value(7.5)},
          {"NIVA", Value(f.GeneralRate())},
          {"DFECSTOCK", Value(Day(2012, 6, 1))}});
}

// The two movements explain the stock of ACE001: 120 into "AL1" and -3 out of "AL2". A movement
// out carries its sign in the quantity as well as the letter "S" in CTIPO. The second row sets no
// user name, just the code.
void HistMovi(const Fill&, TableWriter* w) {
  w->Add({{"CPRODUCTO", Value("ACE001")},
          {"CALMACEN", Value("AL1")},
          {"DFECHA", Value(Day(2012, 1, 10))},
          {"CHORA", Value("09:30:00")},
          {"CTIPO", Value("E")},
          {"NCANTIDAD", Value(120)},
          {"CMOTIVO", Value("C")},
          {"CUSUARIO", Value("00")},
          {"CNOMUSU", Value("Supervisor")},
          {"CCAUSA", Value("Entrada por compra")}});
  w->Add({{"CPRODUCTO", Value("ACE001")},
          {"CALMACEN", Value("AL2")},
          {"DFECHA", Value(Day(2012, 2, 3))},
          {"CHORA", Value("17:05:12")},
          {"CTIPO", Value("S")},
          {"NCANTIDAD", Value(-3)},
          {"CMOTIVO", Value("R")},
          {"CUSUARIO", Value("01")},
          {"CCAUSA", Value("Rotura en tienda")}});
}

// A document's code begins with its type: "13TKC" has type "13" and "06F12" has type "06". The
// first has its design in the memo, while the second has its lines in WLinDocC, which must use the
// same code.
void WCabDoc(const Fill&, TableWriter* w) {
  w->Add({{"CTIPO", Value("13")},
          {"CCODIGO", Value("13TKC")},
          {"CDESCRIP", Value("Ticket de caja")},
          {"MDISENO", Value::Memo("[Cabecera]\r\nLíneas=40")}});
  w->Add({{"CTIPO", Value("06")},
          {"CCODIGO", Value("06F12")},
          {"CDESCRIP", Value("Factura en papel")}});
}

// The two lines show two sorts of content. The first names a table and a field to take the value
// from; the second has a fixed text and a condition, written as an expression on an invoice field.
void WLinDocC(const Fill&, TableWriter* w) {
  w->Add({{"CCODIGO", Value("06F12")},
          {"NLINEA", Value(1)},
          {"NCOLUMNA", Value(10)},
          {"NCLAVE", Value(1)},
          {"CFICHERO", Value("FacCliT")},
          {"CCAMPO", Value("nNumFac")}});
  w->Add({{"CCODIGO", Value("06F12")},
          {"NLINEA", Value(2)},
          {"NCOLUMNA", Value(10)},
          {"NCLAVE", Value(1247)},
          {"CLITERAL", Value("Base imponible")},
          {"CCONDICION", Value("nBase1 <> 0")}});
}

// The offer of the description in figures: NX 3 and NY 2 for "3x2", valid through June 2012 on
// article ACE001.
void Promoc(const Fill&, TableWriter* w) {
  w->Add({{"CDESCRIP", Value("Oferta 3x2 en aceite")},
          {"CREF", Value("ACE001")},
          {"DFECINI", Value(Day(2012, 6, 1))},
          {"DFECFIN", Value(Day(2012, 6, 30))},
          {"NTIPO", Value(3)},
          {"NX", Value(3)},
          {"NY", Value(2)}});
}

// RowsOf looks tables up by the catalogue's name, and std::map compares with case, unlike Listed.
// A key spelt otherwise, "CtaRem" for "Cta_Rem", isn't found, and the table is then created empty
// without an error. The map is static because RowsOf returns pointers to its entries, which have
// to outlive the call.
const Fillers& OrdinaryFillers() {
  static const Fillers fillers = {
      {"Claves", Claves},
      {"Divisas", Divisas},
      {"Ivas", Ivas},
      {"Zonas", Zonas},
      {"Provinc", Provinc},
      {"Familias", Familias},
      {"FPago", FPago},
      {"Cta_Rem", CtaRem},
      {"Almacen", Almacen},
      {"Grp_Vent", GrpVent},
      {"Agentes", Agentes},
      {"Clientes", Clientes},
      {"DirCli", DirCli},
      {"Proveedo", Proveedo},
      {"Articulo", Articulo},
      {"Stocks", Stocks},
      {"PedProT", PedProT},
      {"AlbProT", AlbProT},
      {"FacProT", FacProT},
      {"FacProL", FacProL},
      {"PreCliT", PreCliT},
      {"PreCliL", PreCliL},
      {"PedCliT", PedCliT},
      {"PedCliL", PedCliL},
      {"AlbCliT", AlbCliT},
      {"AlbCliL", AlbCliL},
      {"FacCliT", FacCliT},
      {"FacCliL", FacCliL},
      {"FacCliB", FacCliB},
      {"FacCliC", FacCliC},
      {"FacRec", FacRec},
      {"FacRecD", FacRecD},
      {"FacRecP", FacRecP},
      {"Recibos", Recibos},
      {"RecibosP", RecibosP},
      {"Remesas", Remesas},
      {"TicketT", TicketT},
      {"TicketL", TicketL},
      {"HTicketT", HTicketT},
      {"HTicketL", HTicketL},
      {"HistMovi", HistMovi},
      {"WCabDoc", WCabDoc},
      {"WLinDocC", WLinDocC},
      {"Promoc", Promoc},
      {"PedProL", [](const Fill&, TableWriter* w) { SupplierLines("NNUMPED", w); }},
      {"AlbProL", [](const Fill&, TableWriter* w) { SupplierLines("NNUMALB", w); }},
  };
  return fillers;
}

// The company's tables in this installation: the catalogue's company tables, a point-of-sale
// origin's own versions in place of the current ones and its own tables after them.
std::vector<const schema::TableDef*> CompanyTables(const BuildContext& c) {
  const bool till = c.origin() && c.point_of_sale();
  std::vector<const schema::TableDef*> tables;
  for (const schema::TableDef& t : schema::CurrentTables()) {
    // The test is made on the catalogue's definition, before it is exchanged for the point-of-sale
    // one. The description's lists of absent and optional tables thus apply to both versions of a
    // table.
    if (t.home != schema::Home::kCompany || !c.WritesTable(t)) continue;
    const schema::TableDef* own = till ? schema::FindPointOfSaleOriginTable(t.name) : nullptr;
    // Pointers into the schema's own lists are kept, not copies; RowsOf depends on this, since it
    // recognises a point-of-sale definition by its address.
    tables.push_back(own ? own : &t);
  }
  if (till) {
    for (const schema::TableDef& t : schema::PointOfSaleOriginTables()) {
      // Tables the catalogue knows by name were dealt with in the loop above, so adding them here
      // would write the same file twice. Those added here don't pass through WritesTable;
      // WriteCompany can still leave them out by the company's list of missing tables.
      if (!schema::FindTable(t.name)) tables.push_back(&t);
    }
  }
  return tables;
}

// The rows of a table: a point-of-sale origin's own table, the valuation documents, or the
// ordinary rows; nullptr when it has none.
const Filler* RowsOf(const BuildContext& c, const schema::TableDef& t, bool first) {
  std::vector<const Fillers*> sources;
  // Compares addresses and not names, because a current table and a point-of-sale one can share a
  // name while their fields differ. When `t` is the point-of-sale definition, the ordinary rows
  // aren't tried, even if PointOfSaleFillers has none for it.
  if (schema::FindPointOfSaleOriginTable(t.name) == &t) {
    sources.push_back(&PointOfSaleFillers());
  } else {
    // The order decides: the first source that has the table wins. Valuation documents thus
    // replace the ordinary rows of the tables they name, and the remaining tables fall through to
    // the ordinary rows.
    if (first && c.description().valuation_documents) sources.push_back(&ValuationFillers());
    sources.push_back(&OrdinaryFillers());
  }
  for (const Fillers* source : sources) {
    auto f = source->find(t.name);
    if (f != source->end()) return &f->second;
  }
  return nullptr;
}

}  // namespace

void WriteCompany(const BuildContext& c, const Company& company, size_t index) {
  const std::string folder = c.CompanyFolder(company);
  // Fill keeps references to the context and the company, so it must not outlive this call. The
  // full set goes to position 0 of the description's list. Build skips a company without a folder
  // but doesn't renumber the rest, so if the first has none, no company gets the full set.
  const Fill fill{c, company, index == 0};
  const bool tags = c.description().tags;
  for (const schema::TableDef* t : CompanyTables(c)) {
    if (Listed(company.missing_tables, t->name)) continue;
    // Without a filler the table is still created below, with its structure and no rows. That
    // happens for a company described as having no rows and for tables RowsOf finds nothing for.
    const Filler* filler = company.rows ? RowsOf(c, *t, index == 0) : nullptr;
    auto w = c.Writer(folder, *t, false);
    // The limit has to be set before the filler runs, as the filler hands its rows straight to the
    // writer.
    if (Listed(company.half_filled, t->name)) w->SetLimit(1);
    if (filler) (*filler)(fill, w.get());
    // Comes after the last row, and runs for empty tables too. The description decides whether
    // tags are asked for.
    w->Finish(tags);
    // The copy is made by running the same filler again on a second writer, not by copying the
    // file. For Articulo the file is "XArticulo". It has a limit of its own, 3, which applies even
    // when the main table was limited to 1.
    if (Listed(company.x_copies, t->name)) {
      auto x = c.Writer(folder, *t, false, "X" + t->name);
      x->SetLimit(3);
      if (filler) (*filler)(fill, x.get());
      x->Finish(tags);
    }
  }
  if (c.description().level == 9) {
    // The folder is made before the file is put in it. The file's name is built from the folder's:
    // "BMP" gives "LOGOBMP.BMP" and "Images" gives "LOGOImages.BMP". The content is StandIn's
    // short text, not a picture.
    for (const char* sub : {"BMP", "F64", "Images"}) {
      std::string dir = folder + sub;
      if (!xb::MakeFolders(dir).ok()) throw std::runtime_error("cannot make " + dir);
      c.StandIn(dir + "\\LOGO" + std::string(sub) + ".BMP");
    }
  }
}

}  // namespace install_builder
