// The addresses of the maker's web pages: the host of each page is a setting (passed in here),
// the path and the query keys are fixed. Every value put into a query is URL-encoded, and an
// empty host gives an empty address (the caller then opens nothing).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services {

// Letters, digits and "-._~" stay; every other byte becomes "%" and two upper-case hex digits.
std::string UrlEncode(std::string_view text);

// The host (its trailing "/" dropped) followed by the path; "" when the host is empty.
std::string PageAddress(std::string_view host, std::string_view path);

// The product-code table of the start-up page: the maker's code of the product named by
// __PRODUCT() (trimmed, without regard to case); "" for a product not in the table.
std::string StartupProductCode(std::string_view product);

// The year and release of the product record, when there is one.
struct ProductRelease {
  int nAnno = 0;     // offset from 2004
  int nRelease = 0;  // release within the year
};

// The start-up page: host + "/productos/startup.asp?prd=..&lin=2&ver=..&rev=..&tec=Vexo". With a
// record, ver is 2004 + nAnno (4 digits) and rev nRelease (2 digits); without, the trimmed
// version text and "01".
std::string StartupPageAddress(std::string_view host, std::string_view product,
                               const std::optional<ProductRelease>& release,
                               std::string_view versionText);

// The customer-area login page with the customer id only (a password never goes into an
// address): host + "/exclusivoclientes/login.asp?op=validarUsuario&userid=" + the id.
std::string CustomerLoginAddress(std::string_view host, std::string_view customerId);

// "&CLIENTE=" + id + "&CLAVE=" + password, both URL-encoded (the customer services' query text).
std::string CustomerServicesQuery(std::string_view customerId, std::string_view password);

// The maker's company page: host + "/plant/velmora2/empresa.asp?CCODEMP=1041&CID=E&CCODFAM=serv".
std::string CompanyPageAddress(std::string_view host);

// True when the last 30 characters of the trimmed panel entry name equal the product's key.
bool SolutionsEntryMatches(std::string_view entryName, std::string_view productKey);

}  // namespace services
