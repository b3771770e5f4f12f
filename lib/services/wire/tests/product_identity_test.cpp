// The product-line display names, the release marker and the main executable's path.
#include <gtest/gtest.h>

#include <string>

#include "services/product_identity.h"

namespace services {
namespace {

TEST(ProductIdentity, ProductNameTableFirstCodeWins) {
  const struct {
    std::string name, display;
  } cases[] = {
      {"Zolte Facturación", "Zelmar"},
      {"wirda tpv", "Wendric"},  // both the second and the fourth row: the earlier row wins
      {"TPV ZOLTE", "Zelmar"},   // the table's order, not the name's, decides
      {"Kerva", "Kastiv"},
      {"mi tpv", "Jorvel"},
      {"FELDRA", "Feldra"},
      {"Velkaro", "Velkaro"},
      {"Nada", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CPRODUCTOSINLINEA(c.name), c.display) << c.name;
}

TEST(ProductIdentity, ReleaseMarker) {
  EXPECT_EQ(GETLRELEASEINFO(), "_RELEASE_01_RELEASE_");
  EXPECT_EQ(ReleaseOfBuild(), "01");
}

TEST(ProductIdentity, MainExePathBesideTheRunningFile) {
  const struct {
    std::string running, main, path;
  } cases[] = {
      {"C:\\Wendric\\Wendric.exe", "wendric.EXE ", "C:\\Wendric\\Wendric.exe"},
      {"C:\\Wendric\\Brelko.exe", "Wendric.exe", "C:\\Wendric\\Wendric.exe"},
      {"C:\\Wendric\\Brelko.exe", " Wendric.exe ", "C:\\Wendric\\Wendric.exe"},
  };
  for (const auto& c : cases) EXPECT_EQ(MainExePath(c.running, c.main), c.path) << c.running;
}

}  // namespace
}  // namespace services
