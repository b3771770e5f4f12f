// Linked trees as data: the builders' nesting, an empty sub-tree leaving a leaf, the bitmap cache
// (shared while a tree is built, empty after it), and stepping through the visible nodes.
#include <gtest/gtest.h>

#include <fstream>

#include "controls/browse_bitmaps.h"
#include "controls/tlink_list.h"

namespace {

using controls::_TREEITEM;
using controls::TLinkList;
using controls::TREEBEGIN;
using controls::TREEEND;
using controls::TTreeItem;

// The slot of a bitmap descriptor: the same name gives the same slot; -1 for no picture.
double Slot(const xb::Value& descriptor) {
  return descriptor.IsArray() && !descriptor.AsArray()->empty()
             ? descriptor.AsArray()->front().AsNumber()
             : -1;
}

// The prompts of the visible nodes, each after its level's indent of dots.
std::string Visible(TLinkList& tree) {
  std::string shown;
  for (TTreeItem* node = tree.oFirst.get(); node; node = node->GetNext()) {
    shown += std::string(static_cast<size_t>(node->nLevel), '.') + node->cPrompt + " ";
  }
  return shown;
}

// Empresas
//   Clientes (a sub-tree)
//     Altas
//     Bajas
//   Vacio
// Informes (an empty sub-tree follows it)
std::shared_ptr<TLinkList> SampleTree() {
  auto root = TREEBEGIN("CARPETA_ABIERTA", "CARPETA_CERRADA");
  _TREEITEM("Empresas");
  TREEBEGIN("carpeta_abierta", "carpeta_cerrada");
  _TREEITEM("Clientes", "HOJA");
  TREEBEGIN("CARPETA_ABIERTA", "CARPETA_CERRADA");
  _TREEITEM("Altas");
  _TREEITEM("Bajas", "HOJA", "HOJA_CERRADA");
  TREEEND();
  _TREEITEM("Vacio");
  TREEEND();
  _TREEITEM("Informes");
  TREEBEGIN("ABRE_VACIO", "CIERRA_VACIO");
  TREEEND();
  return root;
}

TEST(TreeBuilders, NestLevelsAndLeaveEmptySubTreesAsLeaves) {
  auto tree = SampleTree();
  EXPECT_EQ(controls::TreeBuildLevel(), 1);
  TREEEND();
  EXPECT_EQ(controls::TreeBuildLevel(), 0);
  EXPECT_EQ(controls::TreeBuildCacheSize(), 0u) << "emptied at the outermost end";

  ASSERT_TRUE(tree->oFirst);
  TTreeItem& empresas = *tree->oFirst;
  EXPECT_EQ(empresas.nLevel, 1);
  ASSERT_TRUE(empresas.HasTree());
  TTreeItem& clientes = *empresas.oTree->oFirst;
  EXPECT_EQ(clientes.cPrompt, "Clientes");
  EXPECT_EQ(clientes.nLevel, 2);
  EXPECT_EQ(clientes.oPrev, &empresas) << "a sub-list's first node points back to its holder";
  ASSERT_TRUE(clientes.HasTree());
  EXPECT_EQ(clientes.oTree->oLast->cPrompt, "Bajas");
  TTreeItem& vacio = *empresas.oTree->oLast;
  EXPECT_EQ(vacio.cPrompt, "Vacio");
  EXPECT_EQ(vacio.oTree, nullptr);
  EXPECT_EQ(tree->oLast->cPrompt, "Informes");
  EXPECT_EQ(tree->oLast->oTree, nullptr) << "an empty sub-tree leaves a leaf";
  EXPECT_EQ(tree->oLast->nLevel, 1);

  // Pictures: a holder without its own takes the defaults of the last TREEBEGIN; a node's own
  // closed picture defaults to its open one; the same name (any case) is the same descriptor.
  const xb::Value open = controls::XLOADBITMAP(nullptr, xb::Value("CARPETA_ABIERTA"));
  const xb::Value hoja = controls::XLOADBITMAP(nullptr, xb::Value("HOJA"));
  EXPECT_EQ(Slot(empresas.hBmpOpen), Slot(open));
  EXPECT_EQ(Slot(clientes.hBmpOpen), Slot(hoja)) << "its own picture stays";
  EXPECT_EQ(Slot(clientes.hBmpClose), Slot(hoja));
  TTreeItem& bajas = *clientes.oTree->oLast;
  EXPECT_EQ(Slot(bajas.hBmpClose), Slot(controls::XLOADBITMAP(nullptr, xb::Value("HOJA_CERRADA"))));
  EXPECT_TRUE(clientes.oTree->oFirst->hBmpOpen.IsNil()) << "a leaf without pictures";
  EXPECT_TRUE(tree->oLast->hBmpOpen.IsNil());
}

TEST(TreeBuilders, TheCacheIsSharedWhileATreeIsBuiltAndEmptiedAfter) {
  const size_t registered = controls::BitmapListSize();
  TREEBEGIN("ABRE_CACHE", "CIERRA_CACHE");
  EXPECT_EQ(controls::TreeBuildCacheSize(), 2u);
  TREEBEGIN("abre_cache", "CIERRA_CACHE");
  EXPECT_EQ(controls::TreeBuildCacheSize(), 2u) << "the same names, ignoring case, are reused";
  EXPECT_EQ(controls::BitmapListSize(), registered + 2);
  _TREEITEM("Uno", "", "", "no_existe_en_disco.bmp");
  EXPECT_EQ(controls::TreeBuildCacheSize(), 2u) << "a missing file gives no picture";
  TREEEND();
  TREEEND();
  EXPECT_EQ(controls::TreeBuildCacheSize(), 0u);

  // A file that is there becomes a picture cached under its name.
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string file = std::string(folder) + "arbol_prueba.bmp";
  std::ofstream(file) << "BM";
  auto tree = TREEBEGIN();
  auto node = _TREEITEM("Fichero", "", "", file);
  EXPECT_EQ(controls::TreeBuildCacheSize(), 1u);
  ASSERT_TRUE(node);
  EXPECT_FALSE(node->hBmpOpen.IsNil());
  EXPECT_EQ(Slot(node->hBmpClose), Slot(node->hBmpOpen));
  TREEEND();
  DeleteFileA(file.c_str());

  // Outside a tree the builders do nothing.
  EXPECT_EQ(_TREEITEM("Suelto"), nullptr);
  TREEEND();
  EXPECT_EQ(controls::TreeBuildLevel(), 0);
}

TEST(TreeBuilders, VisibleNodesFollowOpenedSubTrees) {
  auto tree = SampleTree();
  TREEEND();
  EXPECT_EQ(Visible(*tree), ".Empresas .Informes ");
  EXPECT_EQ(tree->nCount(), 2);
  EXPECT_EQ(tree->GetLast()->cPrompt, "Informes");

  tree->oFirst->Open();
  EXPECT_EQ(Visible(*tree), ".Empresas ..Clientes ..Vacio .Informes ");
  tree->oFirst->oTree->oFirst->Open();
  EXPECT_EQ(Visible(*tree), ".Empresas ..Clientes ...Altas ...Bajas ..Vacio .Informes ");
  EXPECT_EQ(tree->nCount(), 6);

  // Stepping back mirrors stepping on; Skip stops at the ends.
  TTreeItem* last = tree->oFirst->Skip(5);
  EXPECT_EQ(last->cPrompt, "Informes");
  std::string back;
  for (TTreeItem* node = last; node; node = node->GetPrev()) back += node->cPrompt + " ";
  EXPECT_EQ(back, "Informes Vacio Bajas Altas Clientes Empresas ");
  int skipped = 0;
  EXPECT_EQ(last->Skip(-10, &skipped), tree->oFirst.get());
  EXPECT_EQ(skipped, -5);
  EXPECT_EQ(tree->oFirst->Skip(99, &skipped), last);
  EXPECT_EQ(skipped, 5);

  tree->oFirst->Close();
  EXPECT_EQ(tree->nCount(), 2);
  tree->OpenAll();
  EXPECT_EQ(tree->nCount(), 6);
  tree->oLast->Open();  // a leaf opened: still the last visible node
  EXPECT_EQ(tree->GetLast()->cPrompt, "Informes");

  // Eval visits every node, a node's sub-list before the node itself.
  std::string order;
  tree->Eval([&](TTreeItem& node) { order += node.cPrompt + " "; });
  EXPECT_EQ(order, "Altas Bajas Clientes Vacio Empresas Informes ");
}

}  // namespace

namespace {

// Every node's prompt and lines, in Eval's order (a sub-list before its node).
std::string DrawnLines(TLinkList& tree) {
  std::string drawn;
  tree.Eval([&](TTreeItem& node) { drawn += node.cPrompt + "[" + node.cDraw + "] "; });
  return drawn;
}

TEST(TreeLines, DrawGivesEveryNodeItsLinesOpenOrClosedAndStopsAtAnotherLevel) {
  auto tree = SampleTree();
  TREEEND();
  tree->Draw();
  // Closed sub-trees are drawn too, so that opening them shows their lines at once.
  EXPECT_EQ(DrawnLines(*tree),
            "Altas[IIT] Bajas[IIL] Clientes[IT] Vacio[IL] Empresas[T] Informes[L] ");

  // The lines of the levels above come first; a last node's sub-list has no line under it.
  auto nested = TLinkList::New();
  auto only = nested->Add("Solo", 1);
  only->oTree = TLinkList::New();
  only->oTree->Add("Hijo", 2);
  only->oTree->Add("Nieto", 2);
  nested->Draw("I");
  EXPECT_EQ(DrawnLines(*nested), "Hijo[I T] Nieto[I L] Solo[IL] ");

  // A node of another level ends the drawn run: the one before it is the last.
  auto mixed = TLinkList::New();
  mixed->Add("Uno", 1);
  mixed->Add("Dos", 1);
  mixed->Add("Fuera", 3);
  mixed->Add("Tres", 1);
  mixed->Draw();
  EXPECT_EQ(DrawnLines(*mixed), "Uno[T] Dos[L] Fuera[] Tres[] ");
  TLinkList().Draw();  // an empty list draws nothing
}

}  // namespace
