// MAESTROS as a whole on a previous-generation origin and a point-of-sale origin: every group
// runs, every table it touches is left closed, nothing is skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "master_test.h"
#include "migration/master_files.h"

namespace migration {
namespace {

using testing::MasterTest;

// Both tests hand this list to From, which copies each table from the DBF01 folder of the built
// destination. A name without a .dbf there fails the test, while a missing .cdx or .fpt is
// accepted.
const std::vector<std::string> kCompanyTables = {
    "Agentes",  "Clientes", "DirCli",   "BancosCl", "Proveedo", "AgentesC", "ClienteC", "SubClien",
    "Graph",    "ProveedC", "Almacen",  "ArticulC", "ArtCom",   "CodBarC",  "EtiqProp", "Personal",
    "PlantCab", "PlantCli", "PlantCom", "Atipicas", "Transpor", "Llamadas", "TipLlama", "Rutas",
    "ExpCli",   "ExpArt",   "ExpPed",   "Inven",    "ExpFam",   "PrecDiv",  "PrecProv", "CodBarP",
    "Kits",     "Promoc",   "FormElec", "ICliente", "Articulo", "Stocks",   "HistMovi", "Ivas",
    "Familias", "Prop",     "Componen", "Producto", "PlantLin", "PlantAtp"};

class MaestrosTest : public MasterTest {};

TEST_F(MaestrosTest, PreviousGenerationOrigin) {
  // The second argument asks for the OEM texts, so this origin is built and kept apart from a
  // plain ORG-L5.
  From(Named("ORG-L5", true), kCompanyTables, {"Cajas"});
  // Has to follow From, which sets and creates the destination folder this copy goes into.
  FromTemplate("Provinc");
  MAESTROS(folders_.destination, folders_.origin, State());
  EXPECT_TRUE(SkippedSteps().empty());
  // Area 1 being free again shows that the table opened there was closed; one left open in it
  // would give a higher number.
  EXPECT_EQ(xb::Areas().FirstFree(), 1);
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CCODAGE"), (std::vector<std::string>{"007", "012"}));
  // Record order, not code order: Texts reads with no index in control, so 000017 comes before
  // 000003.
  EXPECT_EQ(Texts(Dest("Clientes.dbf"), "CCODCLI"), (std::vector<std::string>{"000017", "000003"}));
  EXPECT_EQ(ValueWhere(Dest("Clientes.dbf"), "CCODCLI", "000017", "CCODAGE").TextOr(), "007")
      << "the customer's agent is the converted seller's code";
  EXPECT_EQ(Texts(Dest("Proveedo.dbf"), "CCODPRO"), (std::vector<std::string>{"000002"}));
  EXPECT_EQ(Count(Dest("Promoc.dbf")), 0);
  // Read from the installation folder, because Cajas went to From as an installation table and not
  // as a company one.
  EXPECT_EQ(Texts(Inst("Cajas.dbf"), "CCODEMP"), (std::vector<std::string>{"007"}));
  EXPECT_EQ(Texts(Dest("Articulo.dbf"), "CREF"),
            (std::vector<std::string>{"ACE001", "VIN001", "PAN001"}));
  EXPECT_EQ(Count(Dest("Stocks.dbf")), 4);
  EXPECT_EQ(Texts(Dest("Producto.dbf"), "CCODART"), (std::vector<std::string>{"LOTE01"}));
}

TEST_F(MaestrosTest, PointOfSaleOrigin) {
  From(Named("ORG-L7TPV", true), kCompanyTables, {"Cajas"});
  MAESTROS(folders_.destination, folders_.origin, State());
  EXPECT_TRUE(SkippedSteps().empty());
  EXPECT_EQ(xb::Areas().FirstFree(), 1);
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CCODAGE"),
            (std::vector<std::string>{"A01", "A02", "E01", "E02", "E03"}));
  EXPECT_EQ(Count(Dest("PrecDiv.dbf")), 3);
  EXPECT_EQ(Count(Dest("CodBarP.dbf")), 1);
  EXPECT_EQ(Count(Dest("Promoc.dbf")), 2);
  // Compared with the origin itself, so both the codes and their record order must come through
  // unchanged.
  EXPECT_EQ(Texts(Dest("Clientes.dbf"), "CCODCLI"), Texts(Orig("Clientes.dbf"), "CCODCLI"));
}

}  // namespace
}  // namespace migration
