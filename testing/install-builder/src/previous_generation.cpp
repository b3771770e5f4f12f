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

std::unique_ptr<TableWriter> OldTable(const BuildContext& c, std::string_view name) {
  const schema::TableDef* t = schema::FindPreviousGenerationTable(name);
  std::vector<schema::FieldDef> fields = t->fields;
  int level = c.description().level;
  std::erase_if(fields, [&](const schema::FieldDef& f) {
    return (f.name == "C_STOCK" && level != 5) || (f.name == "IVA_POR" && level != 6);
  });
  return std::make_unique<TableWriter>(c.Root() + t->name, *t, fields);
}

}  // namespace

void WritePreviousGeneration(const BuildContext& c) {
  const Description& d = c.description();
  c.StandIn(c.Root() + "Quelm0.EXE");
  if (!d.verhal.empty()) WriteMem(c.Root() + "Ver_Hal.Mem", {{"VERHAL", Value(d.verhal)}});
  WriteMem(c.Root() + "TIPOSIVA.MEM",
           {{"T_I1", Value(16.0)}, {"T_I2", Value(7.0)}, {"T_I3", Value(4.0)},
            {"T_R1", Value(4.0)}, {"T_R2", Value(1.0)}, {"T_R3", Value(0.5)}});

  auto claves = OldTable(c, "Claves");
  claves->Add({{"N_PED1", Value(15)}, {"N_PED", Value(230)}, {"N_ALB1", Value(12)}, {"N_ALB", Value(418)},
               {"N_FAC", Value(377)}, {"N_ORD", Value(3)}, {"N_REC", Value("s")}, {"CTA_CLI", Value(430)},
               {"CAN_DEC", Value("S")}, {"FAM_SER", Value("SERV")}, {"GVE_SER", Value("7050000")},
               {"TIT_LIS", Value("QZ Informática Profesional")}, {"C_STOCK", Value(true)}, {"IVA_POR", Value(1)}});
  claves->Finish(false);
  auto moneda = OldTable(c, "Moneda");
  moneda->Add({{"MO1", Value("PTS")}, {"MO2", Value("Pesetas")}, {"MO3", Value(1)}, {"MO4", Value(9)}, {"MO5", Value(0)}});
  moneda->Add({{"MO1", Value("EUR")}, {"MO2", Value("Euros")}, {"MO3", Value(166.386)}, {"MO4", Value(7)}, {"MO5", Value(2)}});
  moneda->Finish(false);
  auto familias = OldTable(c, "Familias");
  familias->Add({{"FAM1", Value("ALIM")}, {"FAM14", Value("Alimentación")}});
  familias->Add({{"FAM1", Value("BEB")}, {"FAM14", Value("Bebidas")}});
  familias->Finish(false);
  auto pago = OldTable(c, "CondPago");
  pago->Add({{"CP1", Value("CO")}, {"CP2", Value("Contado")}, {"CP3", Value(0)}, {"CP4", Value(100)}});
  pago->Add({{"CP1", Value("36")}, {"CP2", Value("30 y 60 días")}, {"CP3", Value(30)}, {"CP4", Value(50)},
             {"CP5", Value(60)}, {"CP6", Value(50)}});
  pago->Finish(false);
  auto grupos = OldTable(c, "Gru_Vent");
  grupos->Add({{"GV1", Value("7000000")}, {"GV2", Value("Ventas de mercaderías")}});
  grupos->Finish(false);
  auto vendedor = OldTable(c, "Vendedor");
  vendedor->Add({{"VE1", Value("Muñoz Ortega, Begoña")}, {"VE2", Value(7)}, {"VE3", Value(5)}});
  vendedor->Finish(false);
  auto compuestos = OldTable(c, "Tabla_Co");
  compuestos->Add({{"TC1", Value("LOTE01")}, {"TC2", Value("ACE001")}, {"TC3", Value(2)}});
  compuestos->Finish(false);
  auto clientes = OldTable(c, "Clientes");
  clientes->Add({{"CL1", Value("000001")}, {"CL2", Value("Peña Ibáñez, José María")}, {"CL3", Value("Avda. de España, 3")},
                 {"CL10", Value(17)}, {"CL41", Value(5)}, {"CL58", Value("S")}, {"CL61", Value("N")}, {"CL62", Value(1)}});
  clientes->Add({{"CL1", Value("000002")}, {"CL2", Value("Café Añoranza")}, {"CL58", Value("N")}, {"CL61", Value("S")},
                 {"CL62", Value(2)}});
  clientes->Add({{"CL1", Value("000003")}, {"CL2", Value("Cliente borrado")}}, true);
  clientes->Finish(false);
  auto proveedo = OldTable(c, "Proveedo");
  proveedo->Add({{"PR1", Value("000001")}, {"PR2", Value("Conservas Ñora, S.A.")}, {"PR5", Value(2)}});
  proveedo->Finish(false);
  auto articulo = OldTable(c, "Articulo");
  articulo->Add({{"AR1", Value("ACE001")}, {"AR2", Value("Aceite de oliva 1 l")}, {"AR5", Value(4.95)},
                 {"AR35", Value(100)}, {"AR36", Value(20)}, {"AR43", Value(2)}});
  articulo->Add({{"AR1", Value("VIN001")}, {"AR2", Value("Vino tinto crianza")}, {"AR5", Value(7.5)},
                 {"AR35", Value(48)}, {"AR43", Value(1)}});
  articulo->Finish(false);
  // An invoice with a delivery-note heading line, two lines and a comment; one of kind 3.
  auto fct = OldTable(c, "FCT");
  fct->Add({{"FCT1", Value(377)}, {"FCT2", Value(Day(1999, 5, 31))}, {"FCT3", Value("000001")},
            {"FCT9", Value(7)}, {"FCT12", Value(2)}, {"FCT18", Value("CO")}, {"FCT21", Value(418)},
            {"FCT25", Value(6)}, {"FCT31", Value(1)}, {"FCT38", Value(false)}, {"FCT40", Value(1)}});
  fct->Add({{"FCT1", Value(378)}, {"FCT2", Value(Day(1999, 6, 1))}, {"FCT3", Value("000002")},
            {"FCT40", Value(3)}});
  fct->Finish(false);
  auto fcl = OldTable(c, "FCL");
  fcl->Add({{"FCL1", Value(377)}, {"FCL2", Value("ALBARAN Nº 000000418")}, {"FCL4", Value(53.5)}});
  fcl->Add({{"FCL1", Value(377)}, {"FCL2", Value("ace001")}, {"FCL3", Value("Aceite de oliva 1 l")},
            {"FCL4", Value(4.95)}, {"FCL5", Value(10)}, {"FCL8", Value(7)}});
  fcl->Add({{"FCL1", Value(377)}, {"FCL2", Value("&&")}, {"FCL3", Value("Entregado en mano")}});
  fcl->Finish(false);
  auto pct = OldTable(c, "PCT");
  pct->Add({{"PCT1", Value(230)}, {"PCT2", Value(Day(1999, 5, 20))}, {"PCT3", Value("000001")},
            {"PCT7", Value("P")}, {"PCT9", Value(7)}, {"PCT18", Value("CO")}, {"PCT29", Value(2)}});
  pct->Finish(false);
  auto pcl = OldTable(c, "PCL");
  pcl->Add({{"PCL1", Value("vin001")}, {"PCL3", Value(6)}, {"PCL4", Value(7.5)}, {"PCL5", Value(230)}});
  pcl->Finish(false);
  // Empty document tables of the other kinds.
  for (const char* name : {"PPT", "PPL", "APT", "APL", "ACT", "ACL"}) OldTable(c, name)->Finish(false);

  auto recibos = OldTable(c, "Recibos");
  recibos->Add({{"RE1", Value("x-2")}, {"RE2", Value("000001")}, {"RE3", Value(Day(1999, 5, 31))},
                {"RE4", Value(Day(1999, 6, 30))}, {"RE5", Value(12500)}, {"RE7", Value("P")}, {"RE8", Value("S")}});
  recibos->Finish(false);
}

}  // namespace install_builder
