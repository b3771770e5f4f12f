/*
 * Holds the fixed list that ties each menu option to the text of the action it runs. A constant
 * table is expanded once into pairs of option and action, where an empty action means the option's
 * name followed by "()". Callers either read the whole list or have every pair handed to a
 * function of their own. Nothing here runs an action: the texts are only stored and passed on.
 */
#include "desktop/action_catalogue.h"

#include <span>

#include "xbase/registry.h"
#include "xbase/value.h"

namespace desktop {
namespace {

// The options whose action is not the name followed by "()" carry it here; "" means that one.
struct CatalogueRow {
  // Both pointers must be set in every row, because the expansion reads the first character of
  // action without testing for null; a row with no special action carries "" instead.
  const char* option;
  const char* action;
};

// The order of the rows is the order in which callers receive the pairs. An option and an action
// can share a name without belonging together: "GrpClil" runs "Grupos()", while the option
// "Grupos" runs "GrpVenta()". Nothing checks for duplicates, so an option entered twice would be
// delivered twice.
constexpr CatalogueRow kCatalogueRows[] = {
    {"Empresa", ""},
    {"Terminar", ""},
    {"Divisas", ""},
    {"FPago", ""},
    {"Bancos", ""},
    {"Ivas", "TipoIva()"},
    {"Prop", ""},
    {"Familias", ""},
    {"GrpClil", "Grupos()"},
    {"Depart", "Departam()"},
    {"TipLlama", ""},
    {"Provincias", "Provinc()"},
    {"Zonas", ""},
    {"Naciones", ""},
    {"CRemesas", "CtaRem()"},
    {"Grupos", "GrpVenta()"},
    {"GruposC", "GrpVenta_Menu_0()"},
    {"Rappels", ""},
    {"MCodBar", ""},
    {"Clientes", ""},
    {"Agentes", ""},
    {"Proveedores", "Proveedo()"},
    {"Transpor", ""},
    {"Almacenes", "Almacen()"},
    {"Articulos", "Articulo()"},
    {"Promocio", ""},
    {"Llamadas", ""},
    {"Terminal", "TeVenta()"},
    {"Rutas", ""},
    {"Inventarios", ""},
    {"PedProv", ""},
    {"AlbProv", ""},
    {"FacProv", "FacProv_Menu_1()"},
    {"FRecProv", "FacProv_Menu_3()"},
    {"RecProv", "Recibos_Menu_0()"},
    {"PagProv", "PagDev_Menu_0()"},
    {"AlmMovim", ""},
    {"AlmRegul", ""},
    {"EntAlm", ""},
    {"Movim", ""},
    {"Secciones", "Seccion()"},
    {"Operaciones", "Operaci()"},
    {"Personal", ""},
    {"Componentes", "Componen()"},
    {"OrdProd", ""},
    {"ManObra", ""},
    {"Presu", ""},
    {"PedCli", ""},
    {"AlbCli", ""},
    {"FacCli", "FacCli_Menu_1()"},
    {"FacRec", "FacCli_Menu_3()"},
    {"Abonos", "FacCli_Menu_2()"},
    {"Plantillas", ""},
    {"Liquid", ""},
    {"Recibos", ""},
    {"Remesas", ""},
    {"PagDev", ""},
    {"AnexoBCH", ""},
    {"Gesgaran", ""},
    {"Trazabilidad", ""},
    {"Contab", ""},
    {"Informes", "Listados_Menu_A()"},
    {"ArbolDeListados", "Listados_Menu_B()"},
    {"InfGraficos", "Listados_Menu_C()"},
    {"AccesoQZA", ""},
    {"VisuaFich", ""},
    {"ExpDatCon1", "ExpDatCon_Menu_1()"},
    {"ExpDatCon2", "ExpDatCon_Menu_2()"},
    {"ExpDatCon3", "ExpDatCon_Menu_3()"},
    {"ReIndex", ""},
    {"CopiaSeg", "CopiaFT_Menu_2()"},
    {"_setlook1", "_setlook_Menu_1()"},
    {"_setlook2", "_setlook_Menu_2()"},
    {"Usuarios", ""},
    {"ConfDestino", ""},
    {"Colores", ""},
    {"Entorno", ""},
    {"Botonera", ""},
    {"Correo", "ConfigurarCorreo()"},
    {"Office", "ConfigurarOffice()"},
    {"ConfProg", ""},
    {"ConfDocu", ""},
    {"Depura", ""},
    {"Avisos", ""},
    {"GesCono", "GesCono_Menu_0_WirdaMen()"},
    {"FormElec", ""},
    {"ECPlaMan", ""},
    {"RecCECA", "RecuperaCECA()"},
    {"VeriCECA", "VerificaCECA()"},
    {"GoDashboard", ""},
    {"Trazmen_LanzaRegistro", ""},
    {"Trazmen_LanzaBuscador", ""},
    {"Agenda", ""},
    {"Cajas", ""},
    {"CodCaja", ""},
    {"ModCajas", ""},
    {"Tickets", ""},
    {"MovimCaj", ""},
    {"Cierres", ""},
    {"Asientos", ""},
    {"Historico", ""},
    {"Dispositiv", ""},
    {"ConfKeys", ""},
    {"GlobalSepara1", ""},
    {"GlobalSepara2", ""},
    {"SistemaSubmenu1", ""},
    {"SistemaSepara1", ""},
    {"SistemaSepara2", ""},
    {"SistemaSepara3", ""},
    {"SistemaSepara4", ""},
    {"SistemaSepara5", ""},
    {"SistemaSepara6", ""},
    {"SistemaSepara7", ""},
    {"SistemaSepara8", ""},
    {"SistemaSubmenu2", ""},
    {"AlmacenSepara1", ""},
    {"AlmacenSubmenu1", ""},
    {"AlmacenSepara2", ""},
    {"AlmacenSepara3", ""},
    {"FabricaMenu", ""},
    {"FabricaSubmenu1", ""},
    {"FabricaSepara1", ""},
    {"FacturacionSepara1", ""},
    {"FacturacionSepara2", ""},
    {"FacturacionSepara3", ""},
    {"FacturacionSubmenu1", ""},
    {"FacturacionSepara4", ""},
    {"FacturacionSepara5", ""},
    {"FacturacionSepara6", ""},
    {"FacturacionSepara7", ""},
    {"CajaMenu", ""},
    {"CajaSepara1", ""},
    {"CajaSepara2", ""},
    {"InformesMenu", ""},
    {"InformesSepara1", ""},
    {"TesmirMenu", ""},
    {"TesmirSubmenu1", ""},
    {"UtilSepara1", ""},
    {"UtilSubmenu1", ""},
    {"UtilSubmenu2", ""},
    {"UtilSepara2", ""},
    {"UtilSubmenu3", ""},
    {"UtilSepara3", ""},
    {"UtilSepara4", ""},
    {"UtilSubmenu4", ""},
    {"UtilSubmenu5", ""},
    {"UtilSepara5", ""},
    {"UtilSepara6", ""},
    {"UtilSubmenu6", ""},
    {"UtilidadesMenu", ""},
};

}  // namespace

// The reference stays valid until the program ends, so callers may keep it or point into its
// strings without copying the list.
const std::vector<std::pair<std::string, std::string>>& MenuActionCatalogue() {
  // The list is built by the first call, and the language guarantees that this happens once even
  // if several threads arrive together.
  static const std::vector<std::pair<std::string, std::string>> catalogue = [] {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& row : kCatalogueRows) {
      // "Clientes" has an empty action and becomes "Clientes()", while "Ivas" keeps its own
      // "TipoIva()". The parentheses are added just to the derived form, so an action written in
      // the table must bring its own.
      const std::string action = *row.action ? row.action : std::string(row.option) + "()";
      rows.emplace_back(row.option, action);
    }
    return rows;
  }();
  return catalogue;
}

// Calls add once per row, in table order, before returning. The strings passed belong to the
// shared catalogue. An empty function object throws std::bad_function_call at the first row.
void CARGATODASACCIONES(const std::function<void(const std::string&, const std::string&)>& add) {
  for (const auto& [option, action] : MenuActionCatalogue()) add(option, action);
}

}  // namespace desktop
