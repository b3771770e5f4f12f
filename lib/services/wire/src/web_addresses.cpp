/*
 * Builds page addresses and query texts from a host and the caller's values. Each page builder
 * takes its base from PageAddress and answers an empty string when that is empty; the caller's
 * values go through UrlEncode before they are appended. SolutionsEntryMatches stands apart and
 * compares the end of a name with a key.
 */
#include "services/web_addresses.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <utility>

namespace services {
namespace {

constexpr std::string_view kStartupPath = "/productos/startup.asp";
constexpr std::string_view kCustomerLoginPath = "/exclusivoclientes/login.asp";
constexpr std::string_view kCompanyPagePath = "/plant/velmora2/empresa.asp";

// The maker's product codes of the start-up page (only these programs' row is known here).
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kStartupProducts{{
    {"ZELMAR", "0"},
}};

// Trims blanks only, not tabs. The result points into the caller's characters and must not outlive
// them.
std::string_view TrimmedWebText(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string UpperWebText(std::string_view text) {
  std::string upper(text);
  // The cast is needed because toupper is undefined for negative char values, which bytes from
  // 0x80 can be.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::string TwoDigits(int number) {
  char text[16] = {};
  // Two digits are the minimum, not a limit: 6 gives "06", 123 gives "123".
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

}  // namespace

std::string UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  // Room for the worst case, three characters for one byte.
  encoded.reserve(text.size() * 3);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // isalnum follows the locale; the 0x80 limit keeps a byte such as 0xF1 escaped in any of them.
    if (std::isalnum(byte) != 0 && byte < 0x80) {
      encoded.push_back(c);
    } else if (c == '-' || c == '.' || c == '_' || c == '~') {
      encoded.push_back(c);
    } else {
      encoded.push_back('%');
      // High half first: 0xF1 becomes "%F1".
      encoded.push_back(kHex[byte >> 4]);
      encoded.push_back(kHex[byte & 0x0F]);
    }
  }
  return encoded;
}

std::string PageAddress(std::string_view host, std::string_view path) {
  host = TrimmedWebText(host);
  while (host.ends_with('/')) host.remove_suffix(1);
  // Checked after the slashes are gone, so a host of "/" alone counts as empty too.
  if (host.empty()) return {};
  return std::string(host) + std::string(path);
}

std::string StartupProductCode(std::string_view product) {
  const std::string key = UpperWebText(TrimmedWebText(product));
  for (const auto& [name, code] : kStartupProducts) {
    if (key == name) return std::string(code);
  }
  // An unknown product gives an empty code, and the start-up address then holds "prd=" with no
  // value.
  return {};
}

std::string StartupPageAddress(std::string_view host, std::string_view product,
                               const std::optional<ProductRelease>& release,
                               std::string_view versionText) {
  const std::string page = PageAddress(host, kStartupPath);
  if (page.empty()) return {};
  // nAnno counts from 2004, so 8 gives "2012". versionText matters only without a release, and the
  // revision is then "01".
  const std::string version =
      release ? std::to_string(2004 + release->nAnno) : std::string(TrimmedWebText(versionText));
  const std::string revision = release ? TwoDigits(release->nRelease) : "01";
  return page + "?prd=" + UrlEncode(StartupProductCode(product)) +
         "&lin=2&ver=" + UrlEncode(version) + "&rev=" + UrlEncode(revision) + "&tec=Vexo";
}

std::string CustomerLoginAddress(std::string_view host, std::string_view customerId) {
  const std::string page = PageAddress(host, kCustomerLoginPath);
  if (page.empty()) return {};
  return page + "?op=validarUsuario&userid=" + UrlEncode(customerId);
}

std::string CustomerServicesQuery(std::string_view customerId, std::string_view password) {
  // The leading "&" continues a query already begun; this text is no address by itself.
  return "&CLIENTE=" + UrlEncode(customerId) + "&CLAVE=" + UrlEncode(password);
}

std::string CompanyPageAddress(std::string_view host) {
  const std::string page = PageAddress(host, kCompanyPagePath);
  if (page.empty()) return {};
  return page + "?CCODEMP=1041&CID=E&CCODFAM=serv";
}

bool SolutionsEntryMatches(std::string_view entryName, std::string_view productKey) {
  const std::string_view name = TrimmedWebText(entryName);
  // The tail has at most 30 characters, so a longer key never matches; a shorter name is compared
  // whole.
  const std::string_view tail = name.size() > 30 ? name.substr(name.size() - 30) : name;
  // Without the empty-key test a blank name would match an empty key.
  return !productKey.empty() && tail == productKey;
}

}  // namespace services
