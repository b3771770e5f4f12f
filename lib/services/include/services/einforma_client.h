// The online company-information service's client library ("EInformaCliente.dll", outside the
// programs), loaded by name for each call. Its small C interface, six standard-call entries
// answering the service's result code; every text buffer is filled with "z" to its size before
// the call and read back up to its first zero byte or its end:
//
//   int EIConnect(const char* login, const char* password, char* session /*35*/,
//                 char* result /*200*/);
//   int EICost(const char* session, const char* tag, const char* taxId,
//              char** values /*7 buffers: 15, 256, 15, 10, 6, 10, 15*/,
//              char** labels /*7 buffers of 40*/);
//   int EIFiscalData(const char* session, const char* taxId,
//                    char** values /*10 buffers: 15, 196, 21, 151, 6, 27, 65, 14, 14, 65*/,
//                    char** labels /*10 buffers of 40*/);
//   int EIRisk(const char* session, const char* taxId, char* result /*100*/);
//   int EISearchTaxId(const char* session, const char* taxId, char* result /*100*/);
//   int EISearchName(const char* session, const char* name, const char* criterion,
//                    char* result /*100*/);
#pragma once

#include <string>
#include <vector>

namespace services {

inline constexpr const char* kEInformaLibrary = "EInformaCliente.dll";
// The product tags of the cost operation.
inline constexpr const char* kEInformaFiscalTag = "XML_ETIQUETA_EMPRESA";
inline constexpr const char* kEInformaRiskTag = "XML_CALIFICACION_SOLVENCIA";

// An operation's answer: the result code (-1 when the library or its entry is missing), the
// result text, and the values and their labels.
struct EInformaAnswer {
  int code = -1;
  std::string session;
  std::string result;
  std::vector<std::string> values;
  std::vector<std::string> labels;
};

EInformaAnswer EINFORMA_PETICIONCONEXION(const std::string& cLogin, const std::string& cPassword);
EInformaAnswer EINFORMA_PETICIONCOSTE(const std::string& cSession, const std::string& cTag,
                                      const std::string& cTaxId);
EInformaAnswer EINFORMA_PETICIONDATOSFISCALES(const std::string& cSession,
                                              const std::string& cTaxId);
EInformaAnswer EINFORMA_PETICIONRIESGO(const std::string& cSession, const std::string& cTaxId);
EInformaAnswer EINFORMA_BUSQUEDACIFNIF(const std::string& cSession, const std::string& cTaxId);
EInformaAnswer EINFORMA_BUSQUEDARAZONSOCIAL(const std::string& cSession, const std::string& cName,
                                            const std::string& cCriterion);

}  // namespace services
