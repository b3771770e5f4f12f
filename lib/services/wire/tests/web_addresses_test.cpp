// The maker's page addresses and the solutions centre's name match.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/web_addresses.h"

namespace services {
namespace {

// The last row needs an explicit length, since a plain literal would end at its zero byte.
TEST(WebAddresses, UrlEncodeKeepsOnlyUnreservedCharacters) {
  const struct {
    std::string text, encoded;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b&c=d?e#f", "a%20b%26c%3Dd%3Fe%23f"},
      {"x/y+z%", "x%2Fy%2Bz%25"},
      {"\xF1\xE1", "%F1%E1"},  // code page 1252 bytes stay single bytes
      {std::string("a\0b", 3), "a%00b"},
  };
  // Labelled with the encoded text, which is plain ASCII even where the input holds raw bytes.
  for (const auto& c : cases) EXPECT_EQ(UrlEncode(c.text), c.encoded) << c.encoded;
}

// A release wins over the version text, which is why "ignored" leaves no trace. Year 0 gives 2004,
// the lowest of the rows. An unknown product still gets an address, with "prd=" empty, whereas a
// blank host gives none.
TEST(WebAddresses, StartupPageWithAndWithoutARecord) {
  const struct {
    std::string host, product;
    std::optional<ProductRelease> release;
    std::string version, address;
  } cases[] = {
      {"https://www.maker.es", "ZELMAR", ProductRelease{8, 6}, "",
       "https://www.maker.es/productos/startup.asp?prd=0&lin=2&ver=2012&rev=06&tec=Vexo"},
      {"https://www.maker.es/", " zelmar ", ProductRelease{0, 12}, "ignored",
       "https://www.maker.es/productos/startup.asp?prd=0&lin=2&ver=2004&rev=12&tec=Vexo"},
      {"http://h", "ZELMAR", std::nullopt, "  2011.3 b ",
       "http://h/productos/startup.asp?prd=0&lin=2&ver=2011.3%20b&rev=01&tec=Vexo"},
      {"http://h", "OTRO", std::nullopt, "7&x=1",
       "http://h/productos/startup.asp?prd=&lin=2&ver=7%26x%3D1&rev=01&tec=Vexo"},
      {"", "ZELMAR", ProductRelease{8, 6}, "", ""},
      {"   ", "ZELMAR", std::nullopt, "1", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StartupPageAddress(c.host, c.product, c.release, c.version), c.address) << c.address;
  }
}

TEST(WebAddresses, CustomerPagesCarryEncodedValuesAndNoPassword) {
  // The "&" and "=" of the id are escaped, so "pass=x" stays part of userid and does not become a
  // parameter of its own.
  EXPECT_EQ(CustomerLoginAddress("https://clientes.maker.es", "C 12&pass=x"),
            "https://clientes.maker.es/exclusivoclientes/login.asp?op=validarUsuario&userid="
            "C%2012%26pass%3Dx");
  // An empty id still gives an address; only an empty host does not.
  EXPECT_EQ(CustomerLoginAddress("https://c", ""),
            "https://c/exclusivoclientes/login.asp?op=validarUsuario&userid=");
  EXPECT_EQ(CustomerLoginAddress("", "123"), "");
  EXPECT_EQ(CustomerLoginAddress("https://c", "123").find("pass"), std::string::npos);

  // The id is handled as text, so its leading zeros stay.
  EXPECT_EQ(CustomerServicesQuery("0001234", "ab&c"), "&CLIENTE=0001234&CLAVE=ab%26c");
  EXPECT_EQ(CustomerServicesQuery("", ""), "&CLIENTE=&CLAVE=");

  // Both closing slashes go, and the path brings its own.
  EXPECT_EQ(CompanyPageAddress("https://www.maker.es//"),
            "https://www.maker.es/plant/velmora2/empresa.asp?CCODEMP=1041&CID=E&CCODFAM=serv");
  EXPECT_EQ(CompanyPageAddress(""), "");
}

TEST(WebAddresses, SolutionsEntryMatchesTheLastThirtyCharacters) {
  const std::string key = "WENDRIC FACTURACION PLUS 2012 ";  // 30 characters, trailing blank
  // The key must fill the 30 characters exactly, or the case below would fail for its length and
  // not for its content.
  ASSERT_EQ(key.size(), 30u);
  // 31 characters: the last 30 start at "ENDRIC" and end in "X", so they differ from the key
  // although the name begins with it.
  const std::string full = "WENDRIC FACTURACION PLUS 2012 X";
  const struct {
    std::string name, key;
    bool matches;
  } cases[] = {
      {"Programa: ABCDEFGHIJKLMNOPQRSTUVWXYZ0123  ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", true},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", true},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", false},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", false},
      {full, key, false},  // the trimmed name's tail is compared
      {"CORTO", "CORTO", true},
      {"", "", false},
  };
  // In the first row the closing blanks are trimmed before the last 30 characters are taken, so
  // "Programa: " falls away. One character missing, or one more at the end, breaks the match.
  for (const auto& c : cases) EXPECT_EQ(SolutionsEntryMatches(c.name, c.key), c.matches) << c.name;
}

}  // namespace
}  // namespace services
