// Ids of the programs' resources, shared by the resource scripts and the code. Brelko and Tamblor
// carry the same resources. Resource scripts need plain #define values, hence no constants here.
#pragma once

// The update dialog "DLGINS".
#define IDC_INS_DESTINO 100       // the destination as typed
#define IDC_INS_ORIGEN 101        // the origin as typed or chosen
#define IDC_INS_EMPRESAS 110      // the company list (TWBrowse)
#define IDC_INS_LBL_DESTINO 111   // the label of the destination
#define IDC_INS_LBL_ORIGEN 112    // the label of the origin
#define IDC_INS_MTR_EMPRESAS 120  // the companies meter (TMeter)
#define IDC_INS_MTR_TABLAS 130    // the tables meter (TMeter)
#define IDC_INS_ESTADO 150        // a label that starts empty
#define IDC_INS_TITULO 200        // the title
#define IDC_INS_PRODUCTO 210      // the product name
#define IDC_INS_BOTON1 500        // five buttons without action, hidden when the dialog opens
#define IDC_INS_BOTON2 501
#define IDC_INS_BOTON3 502
#define IDC_INS_BOTON4 503
#define IDC_INS_BOTON5 510

// The wait dialog "ESPERAR" shown while document totals are recalculated.
#define IDC_ESP_TEXTO1 110
#define IDC_ESP_TEXTO2 130
#define IDC_ESP_METER 150
#define IDC_ESP_BITMAP 600
