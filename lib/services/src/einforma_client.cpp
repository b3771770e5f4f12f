/*
 * Calls the service's functions in an external library and gathers what they write into an
 * EInformaAnswer. Each request declares the signature of its function and wraps the call in a
 * lambda; ValuesOperation or ResultOperation supplies the output buffers, runs it and reads them
 * back. Connecting has two buffers of its own and yields the session text that the other requests
 * take as their first argument. A call that returns no value is reported as code -1.
 */
#include "services/einforma_client.h"

#include <array>
#include <cstdint>
#include <span>

#include "kit/dll_function.h"
#include "services/buffer_text.h"

namespace services {
namespace {

// One entry per value, in the order of the pointer array. The library is not told these sizes, so
// each must be large enough for what it writes there, closing zero included.
constexpr std::array<size_t, 7> kCostValueSizes{15, 256, 15, 10, 6, 10, 15};
constexpr std::array<size_t, 10> kFiscalValueSizes{15, 196, 21, 151, 6, 27, 65, 14, 14, 65};
constexpr size_t kEInformaLabelSize = 40;

// A buffer of its size filled with "z", and its text up to the first zero byte or its end.
class FilledBuffer {
 public:
  // The parentheses matter: braces would be read as a list of characters and not as a count and a
  // filling.
  explicit FilledBuffer(size_t size) : bytes_(size, 'z') {}
  char* data() { return bytes_.data(); }
  // Bytes the library did not write still hold the filling, so after a call that did not run a
  // 35-byte buffer reads as 35 times "z". Look at the code before using the text.
  std::string Text() const { return TextOfBuffer(bytes_.data(), bytes_.size()); }

 private:
  std::vector<char> bytes_;
};

// A set of buffers passed as an array of pointers.
class FilledBuffers {
 public:
  explicit FilledBuffers(std::span<const size_t> sizes) {
    for (size_t size : sizes) buffers_.emplace_back(size);
    // Pointers are collected once all buffers are in place. They point into this object's own
    // buffers, so a copied FilledBuffers would still point into the original.
    for (FilledBuffer& buffer : buffers_) pointers_.push_back(buffer.data());
  }
  char** data() { return pointers_.data(); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const FilledBuffer& buffer : buffers_) texts.push_back(buffer.Text());
    return texts;
  }

 private:
  std::vector<FilledBuffer> buffers_;
  std::vector<char*> pointers_;
};

EInformaAnswer ValuesOperation(std::span<const size_t> sizes, const auto& call) {
  FilledBuffers values(sizes);
  // Every value has a label of the same index: seven sizes make seven value buffers and seven
  // label buffers of 40 bytes.
  const std::vector<size_t> labelSizes(sizes.size(), kEInformaLabelSize);
  FilledBuffers labels(labelSizes);
  EInformaAnswer answer;
  // The call must come before Texts(), which copies the buffers as they stand at that moment.
  answer.code = call(values.data(), labels.data()).value_or(-1);
  answer.values = values.Texts();
  answer.labels = labels.Texts();
  // The first value doubles as the result text, so callers can read result for either kind of
  // operation.
  if (!answer.values.empty()) answer.result = answer.values.front();
  return answer;
}

// For functions that write one text of at most 100 bytes; values and labels stay empty.
EInformaAnswer ResultOperation(const auto& call) {
  FilledBuffer result(100);
  EInformaAnswer answer;
  answer.code = call(result.data()).value_or(-1);
  answer.result = result.Text();
  return answer;
}

}  // namespace

EInformaAnswer EINFORMA_PETICIONCONEXION(const std::string& cLogin, const std::string& cPassword) {
  const kit::DllFunction<int32_t(std::string, std::string, char*, char*)> connect(kEInformaLibrary,
                                                                                  "EIConnect");
  // Session and result have separate buffers, and both are read whatever code comes back.
  FilledBuffer session(35);
  FilledBuffer result(200);
  EInformaAnswer answer;
  answer.code = connect(cLogin, cPassword, session.data(), result.data()).value_or(-1);
  answer.session = session.Text();
  answer.result = result.Text();
  return answer;
}

EInformaAnswer EINFORMA_PETICIONCOSTE(const std::string& cSession, const std::string& cTag,
                                      const std::string& cTaxId) {
  const kit::DllFunction<int32_t(std::string, std::string, std::string, char**, char**)> cost(
      kEInformaLibrary, "EICost");
  // Capturing by reference is enough here, because ValuesOperation runs the lambda before it
  // returns.
  return ValuesOperation(kCostValueSizes, [&](char** values, char** labels) {
    return cost(cSession, cTag, cTaxId, values, labels);
  });
}

EInformaAnswer EINFORMA_PETICIONDATOSFISCALES(const std::string& cSession,
                                              const std::string& cTaxId) {
  const kit::DllFunction<int32_t(std::string, std::string, char**, char**)> fiscal(kEInformaLibrary,
                                                                                   "EIFiscalData");
  return ValuesOperation(kFiscalValueSizes, [&](char** values, char** labels) {
    return fiscal(cSession, cTaxId, values, labels);
  });
}

EInformaAnswer EINFORMA_PETICIONRIESGO(const std::string& cSession, const std::string& cTaxId) {
  const kit::DllFunction<int32_t(std::string, std::string, char*)> risk(kEInformaLibrary, "EIRisk");
  return ResultOperation([&](char* result) { return risk(cSession, cTaxId, result); });
}

EInformaAnswer EINFORMA_BUSQUEDACIFNIF(const std::string& cSession, const std::string& cTaxId) {
  const kit::DllFunction<int32_t(std::string, std::string, char*)> search(kEInformaLibrary,
                                                                          "EISearchTaxId");
  return ResultOperation([&](char* result) { return search(cSession, cTaxId, result); });
}

EInformaAnswer EINFORMA_BUSQUEDARAZONSOCIAL(const std::string& cSession, const std::string& cName,
                                            const std::string& cCriterion) {
  const kit::DllFunction<int32_t(std::string, std::string, std::string, char*)> search(
      kEInformaLibrary, "EISearchName");
  return ResultOperation([&](char* result) { return search(cSession, cName, cCriterion, result); });
}

}  // namespace services
