// Levels 4 to 6: the previous generation kept everything in the root folder: the program
// Quelm0.EXE, the version file Ver_Hal.Mem (VERHAL), the VAT rates in TIPOSIVA.MEM and tables
// whose fields are named by position.
#include <stdexcept>
#include <string>
#include <vector>

#include "build_context.h"
#include "xbase/mem_file.h"

namespace install_builder {
namespace {

using xb::Value;

void WriteMem(const std::string& path, const std::vector<xb::MemVariable>& variables) {
  if (!xb::WriteMemFile(path, variables).ok()) throw std::runtime_error("cannot write " + path);
}

// The name has to be one that FindPreviousGenerationTable knows, because the definition found is
// used directly. The file takes its name from that definition, not from the argument.
std::unique_ptr<TableWriter> OldTable(const BuildContext& c, std::string_view name) {
  const schema::TableDef* t = schema::FindPreviousGenerationTable(name);
  // A copy, because the definition is shared and has to keep its full field list for other levels.
  std::vector<schema::FieldDef> fields = t->fields;
  int level = c.description().level;
  // C_STOCK stays only at level 5 and IVA_POR only at level 6, so a level 4 table has neither.
  std::erase_if(fields, [&](const schema::FieldDef& f) {
    return (f.name == "C_STOCK" && level != 5) || (f.name == "IVA_POR" && level != 6);
  });
  auto writer = std::make_unique<TableWriter>(c.Root() + t->name, *t, fields);
  // Set before the writer is handed out, so that it holds from the first row on.
  writer->SetOem(c.description().oem_texts);
  return writer;
}

}  // namespace

void WritePreviousGeneration(const BuildContext& c) {
  const Description& d = c.description();
  c.StandIn(c.Root() + "Quelm0.EXE");
  // An empty verhal leaves the file out altogether. Otherwise the text goes in untouched,
  // including the final blank of ORG-L6's "6.2 ".
  if (!d.verhal.empty()) WriteMem(c.Root() + "Ver_Hal.Mem", {{"VERHAL", Value(d.verhal)}});
  // The two groups pair up by their digit: 16 with 4, 7 with 1 and 4 with 0.5. The document lines
  // below use the first two VAT rates, 7 for the oil and 16 for the wine.
  WriteMem(c.Root() + "TIPOSIVA.MEM", {{"T_I1", Value(16.0)},
                                       {"T_I2", Value(7.0)},
                                       {"T_I3", Value(4.0)},
                                       {"T_R1", Value(4.0)},
                                       {"T_R2", Value(1.0)},
                                       {"T_R3", Value(0.5)}});

  auto claves = OldTable(c, "Claves");
  // The counters repeat the numbers of the first document in each table: supplier order 15,
  // customer order 230, delivery notes 12 and 418, invoice 377. The row is the same at all three
  // levels and names both C_STOCK and IVA_POR, so Add is given at least one field that OldTable
  // has removed.
  claves->Add({{"N_PED1", Value(15)},
               {"N_PED", Value(230)},
               {"N_ALB1", Value(12)},
               {"N_ALB", Value(418)},
               {"N_FAC", Value(377)},
               {"N_ORD", Value(3)},
               {"N_REC", Value("s")},
               {"CTA_CLI", Value(430)},
               {"CAN_DEC", Value("S")},
               {"FAM_SER", Value("SERV")},
               {"GVE_SER", Value("7050000")},
               {"TIT_LIS", Value("QZ Informática Profesional")},
               {"C_STOCK", Value(true)},
               {"IVA_POR", Value(1)}});
  claves->Finish(false);
  auto moneda = OldTable(c, "Moneda");
  moneda->Add({{"MO1", Value("PTS")},
               {"MO2", Value("Pesetas")},
               {"MO3", Value(1)},
               {"MO4", Value(Day(1998, 1, 1))},
               {"MO5", Value(0)}});
  // MO3 counts pesetas for one unit: 1 for the peseta itself and 166.386, the fixed conversion
  // rate, for the euro. The dollar row below has a default-constructed date in MO4.
  moneda->Add({{"MO1", Value("EUR")},
               {"MO2", Value("Euros")},
               {"MO3", Value(166.386)},
               {"MO4", Value(Day(1999, 1, 1))},
               {"MO5", Value(0)}});
  moneda->Add({{"MO1", Value("USD")},
               {"MO2", Value("Dólares")},
               {"MO3", Value(152.5)},
               {"MO4", Value(xb::Date())},
               {"MO5", Value(1.5)}});
  moneda->Finish(false);
  auto familias = OldTable(c, "Familias");
  // ALIM and BEB are the families that the articles name in AR23.
  familias->Add({{"FAM1", Value("ALIM")}, {"FAM14", Value("Alimentación")}});
  familias->Add({{"FAM1", Value("BEB")}, {"FAM14", Value("Bebidas")}});
  familias->Finish(false);
  auto pago = OldTable(c, "CondPago");
  pago->Add(
      {{"CP1", Value("CO")}, {"CP2", Value("Contado")}, {"CP3", Value(0)}, {"CP4", Value(100)}});
  // Two instalments, as the text says: CP3 and CP4 give 30 days and 50 percent, CP5 and CP6 give
  // 60 days and the other 50. Cash, above, needs one pair, 0 days and 100 percent.
  pago->Add({{"CP1", Value("36")},
             {"CP2", Value("30 y 60 días")},
             {"CP3", Value(30)},
             {"CP4", Value(50)},
             {"CP5", Value(60)},
             {"CP6", Value(50)}});
  pago->Finish(false);
  auto grupos = OldTable(c, "Gru_Vent");
  grupos->Add({{"GV1", Value("7000000")}, {"GV2", Value("Ventas de mercaderías")}});
  grupos->Finish(false);
  auto vendedor = OldTable(c, "Vendedor");
  vendedor->Add({{"VE1", Value("26001")},
                 {"VE2", Value(7)},
                 {"VE3", Value("Muñoz Ortega")},
                 {"VE4", Value("Begoña")},
                 {"VE5", Value("16222333J")},
                 {"VE6", Value("Calle Portales, 9")},
                 {"VE7", Value("Logroño")},
                 {"VE8", Value("La Rioja")},
                 {"VE10", Value(5)},
                 {"VE11", Value(2.5)},
                 {"VE17", Value(15)}});
  // A sparse row: no VE1, and a province text that means "unknown province", so a lookup by
  // province name has a case that finds nothing.
  vendedor->Add(
      {{"VE2", Value(12)}, {"VE3", Value("Sáenz de Ugarte")}, {"VE8", Value("Provincia ignota")}});
  vendedor->Finish(false);
  auto compuestos = OldTable(c, "Tabla_Co");
  // The component is written ACE001 here but ace001 in Articulo, so the two join only if case is
  // ignored.
  compuestos->Add({{"TC1", Value("LOTE01")}, {"TC2", Value("ACE001")}, {"TC3", Value(2)}});
  compuestos->Finish(false);
  auto clientes = OldTable(c, "Clientes");
  // Customer 17 is the full record, and most of the customer documents below belong to it. CL62
  // repeats the 430 that Claves holds in CTA_CLI.
  clientes->Add({{"CL1", Value("21000418450200051332")},
                 {"CL7", Value("26002")},
                 {"CL10", Value(17)},
                 {"CL11", Value("Peña Ibáñez, José María")},
                 {"CL13", Value("José María Peña, gerente")},
                 {"CL24", Value("Avda. de España, 3")},
                 {"CL25", Value("Logroño")},
                 {"CL26", Value("La Rioja")},
                 {"CL30", Value("CO")},
                 {"CL31", Value("16543210X")},
                 {"CL37", Value(10)},
                 {"CL38", Value(5)},
                 {"CL41", Value(7)},
                 {"CL42", Value(3000)},
                 {"CL44", Value(1)},
                 {"CL45", Value(2)},
                 {"CL58", Value("S")},
                 {"CL59", Value(25)},
                 {"CL60", Value("700")},
                 {"CL61", Value("S")},
                 {"CL62", Value(430)}});
  // Customer 3 has few fields and a lower-case "n" in CL58, where the first row has a capital "S".
  // Invoice 378 and delivery note 419 are in its name.
  clientes->Add({{"CL10", Value(3)},
                 {"CL11", Value("Café Añoranza")},
                 {"CL26", Value("Navarra")},
                 {"CL58", Value("n")},
                 {"CL61", Value("N")},
                 {"CL62", Value(430)}});
  // The one row added with a second argument; its text reads "deleted customer". No document below
  // refers to number 99, so nothing depends on this row being read.
  clientes->Add({{"CL10", Value(99)}, {"CL11", Value("Cliente borrado")}}, true);
  clientes->Finish(false);
  auto proveedo = OldTable(c, "Proveedo");
  // Supplier 2 is the one named by order 15 and delivery note 12.
  proveedo->Add({{"PR5", Value(2)},
                 {"PR6", Value("Conservas Ñora, S.A.")},
                 {"PR7", Value("Polígono El Sequero")},
                 {"PR8", Value("Agoncillo")},
                 {"PR9", Value("La Rioja")},
                 {"PR14", Value("A26111222")},
                 {"PR15", Value("30")},
                 {"PR16", Value(30)},
                 {"PR17", Value(2)}});
  proveedo->Finish(false);
  auto articulo = OldTable(c, "Articulo");
  // The code is in lower case on purpose of matching: the lines below write ace001 too, while
  // Tabla_Co has it in capitals. AR39 holds a negative value.
  articulo->Add({{"AR5", Value("ace001")},
                 {"AR6", Value("Aceite de oliva 1 l")},
                 {"AR8", Value(2.9)},
                 {"AR11", Value("PTS")},
                 {"AR12", Value(2.75)},
                 {"AR23", Value("ALIM")},
                 {"AR35", Value(100)},
                 {"AR36", Value(20)},
                 {"AR39", Value(-2)},
                 {"AR41", Value("7000000")},
                 {"AR42", Value(4.95)},
                 {"AR43", Value(2)}});
  articulo->Add({{"AR5", Value("VIN001")},
                 {"AR6", Value("Vino tinto crianza")},
                 {"AR8", Value(4.1)},
                 {"AR23", Value("BEB")},
                 {"AR35", Value(48)},
                 {"AR42", Value(7.5)},
                 {"AR43", Value(1)}});
  // The barest article: no family, no AR8 and no AR35, only code, text, AR42 and AR43.
  articulo->Add({{"AR5", Value("PAN001")},
                 {"AR6", Value("Harina de trigo 1 kg")},
                 {"AR42", Value(0.85)},
                 {"AR43", Value(3)}});
  articulo->Finish(false);
  // An invoice with a delivery-note heading line, two lines and a comment; one of kind 3.
  auto fct = OldTable(c, "FCT");
  // FCT21 points to delivery note 418 in ACT, and FCT3 to customer 17.
  fct->Add({{"FCT1", Value(377)},
            {"FCT2", Value(Day(1999, 5, 31))},
            {"FCT3", Value(17)},
            {"FCT9", Value(7)},
            {"FCT12", Value(2)},
            {"FCT18", Value("CO")},
            {"FCT21", Value(418)},
            {"FCT25", Value(6)},
            {"FCT31", Value(1)},
            {"FCT38", Value(false)},
            {"FCT40", Value(1)}});
  // Invoice 378 has no rows in FCL; the lines there all belong to 377.
  fct->Add({{"FCT1", Value(378)},
            {"FCT2", Value(Day(1999, 6, 1))},
            {"FCT3", Value(3)},
            {"FCT40", Value(3)}});
  fct->Finish(false);
  auto fcl = OldTable(c, "FCL");
  // The heading carries its delivery note as text in the article field, padded with zeros to nine
  // digits: 418 becomes 000000418. Anything that reads the number back has to cut it out of this
  // string.
  fcl->Add({{"FCL1", Value(377)}, {"FCL2", Value("ALBARAN Nº 000000418")}, {"FCL4", Value(53.5)}});
  fcl->Add({{"FCL1", Value(377)},
            {"FCL2", Value("ace001")},
            {"FCL3", Value("Aceite de oliva 1 l")},
            {"FCL4", Value(4.95)},
            {"FCL5", Value(10)},
            {"FCL8", Value(7)}});
  // "&&" in the article field marks a comment line. The text is in FCL3 here, but in ACL7 for the
  // delivery-note lines.
  fcl->Add({{"FCL1", Value(377)}, {"FCL2", Value("&&")}, {"FCL3", Value("Entregado en mano")}});
  fcl->Finish(false);
  auto pct = OldTable(c, "PCT");
  pct->Add({{"PCT1", Value(230)},
            {"PCT2", Value(Day(1999, 5, 20))},
            {"PCT3", Value(17)},
            {"PCT7", Value("P")},
            {"PCT9", Value(7)},
            {"PCT18", Value("CO")},
            {"PCT29", Value(2)}});
  pct->Finish(false);
  auto pcl = OldTable(c, "PCL");
  // PCL5 ties the line to order 230. The article is vin001 here and VIN001 in Articulo, the
  // reverse of the oil's spelling.
  pcl->Add(
      {{"PCL1", Value("vin001")}, {"PCL3", Value(6)}, {"PCL4", Value(7.5)}, {"PCL5", Value(230)}});
  pcl->Finish(false);
  // A supplier order and its delivery note, and a customer delivery note with a comment line.
  auto ppt = OldTable(c, "PPT");
  // PPT8 is given a default-constructed date rather than left out. The reference in PPT13 comes
  // back in APT13, and APT21 names this order by its number, 15.
  ppt->Add({{"PPT1", Value(15)},
            {"PPT2", Value(Day(1999, 4, 6))},
            {"PPT3", Value(2)},
            {"PPT7", Value("P")},
            {"PPT8", Value(xb::Date())},
            {"PPT9", Value("Transportes Ebro")},
            {"PPT10", Value("Portes pagados")},
            {"PPT12", Value("PTS")},
            {"PPT13", Value("SU-0415")},
            {"PPT14", Value("Entregar por la mañana")}});
  ppt->Finish(false);
  auto ppl = OldTable(c, "PPL");
  ppl->Add(
      {{"PPL1", Value("ace001")}, {"PPL3", Value(60)}, {"PPL4", Value(2.9)}, {"PPL5", Value(15)}});
  // This second line has no counterpart in APL: delivery note 12 brings the 60 units of oil but
  // none of the 24 of wine.
  ppl->Add(
      {{"PPL1", Value("VIN001")}, {"PPL3", Value(24)}, {"PPL4", Value(4.1)}, {"PPL5", Value(15)}});
  ppl->Finish(false);
  auto apt = OldTable(c, "APT");
  apt->Add({{"APT1", Value(12)},
            {"APT2", Value(Day(1999, 4, 9))},
            {"APT3", Value(2)},
            {"APT8", Value(Day(1999, 4, 9))},
            {"APT12", Value("PTS")},
            {"APT13", Value("SU-0415")},
            {"APT21", Value(15)}});
  apt->Finish(false);
  auto apl = OldTable(c, "APL");
  apl->Add(
      {{"APL1", Value("ace001")}, {"APL3", Value(60)}, {"APL4", Value(2.9)}, {"APL5", Value(12)}});
  apl->Finish(false);
  auto act = OldTable(c, "ACT");
  // Note 418 sits in the middle of a chain: ACT21 names order 230, and FCT21 of invoice 377 names
  // this note.
  act->Add({{"ACT1", Value(418)},
            {"ACT2", Value(Day(1999, 5, 25))},
            {"ACT3", Value(17)},
            {"ACT7", Value("F")},
            {"ACT9", Value(7)},
            {"ACT16", Value(6)},
            {"ACT18", Value("CO")},
            {"ACT19", Value(5)},
            {"ACT21", Value(230)},
            {"ACT28", Value("Agencia Ñ-Express")},
            {"ACT29", Value(2)}});
  // Note 419 has 0 in ACT21 instead of an order number, "P" in ACT7 where 418 has "F", and no
  // invoice that refers to it.
  act->Add({{"ACT1", Value(419)},
            {"ACT2", Value(Day(1999, 5, 28))},
            {"ACT3", Value(3)},
            {"ACT7", Value("P")},
            {"ACT21", Value(0)}});
  act->Finish(false);
  auto acl = OldTable(c, "ACL");
  // ACL5 ties lines to their note: the first two rows go to 418 and the last to 419. This line
  // matches the invoice line of 377, 10 units at 4.95 with VAT 7.
  acl->Add({{"ACL1", Value("ace001")},
            {"ACL3", Value(10)},
            {"ACL4", Value(4.95)},
            {"ACL5", Value(418)},
            {"ACL6", Value(0)},
            {"ACL8", Value(7)}});
  acl->Add({{"ACL1", Value("&&")}, {"ACL5", Value(418)}, {"ACL7", Value("Entregado en mano")}});
  acl->Add({{"ACL1", Value("VIN001")},
            {"ACL3", Value(6)},
            {"ACL4", Value(7.5)},
            {"ACL5", Value(419)},
            {"ACL6", Value(10)},
            {"ACL8", Value(16)}});
  acl->Finish(false);

  auto recibos = OldTable(c, "Recibos");
  // The three receipts differ in the form of RE1: a text that does not begin with a number, a
  // plain number, and a number with a suffix. RE5 holds the number apart, so "x-2" still belongs
  // to 377.
  recibos->Add({{"RE1", Value("x-2")},
                {"RE2", Value(12500)},
                {"RE3", Value(Day(1999, 5, 31))},
                {"RE4", Value(Day(1999, 6, 30))},
                {"RE5", Value(377)},
                {"RE6", Value(17)},
                {"RE7", Value("P")},
                {"RE8", Value("S")}});
  recibos->Add({{"RE1", Value("378")},
                {"RE2", Value(8990)},
                {"RE3", Value(Day(1999, 6, 1))},
                {"RE4", Value(Day(1999, 7, 1))},
                {"RE5", Value(378)},
                {"RE6", Value(3)},
                {"RE7", Value("P")}});
  // RE4 is a default-constructed date and RE7 is left out. Number 379 has no row in FCT, so a
  // search for its invoice finds nothing.
  recibos->Add({{"RE1", Value("379-1")},
                {"RE2", Value(4500)},
                {"RE3", Value(Day(1999, 6, 2))},
                {"RE4", Value(xb::Date())},
                {"RE5", Value(379)},
                {"RE6", Value(17)}});
  recibos->Finish(false);
}

}  // namespace install_builder
