// Linked trees: nodes, levels, stepping through the visible nodes, and the tree builders.
#include "controls/tlink_list.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "controls/browse_bitmaps.h"

namespace controls {

// Ownership runs forward through oNext, while oPrev is a plain pointer back. A node that was next
// before is let go here.
void TTreeItem::SetNext(std::shared_ptr<TTreeItem> oItem) {
  oNext = std::move(oItem);
  if (oNext) oNext->oPrev = this;
}

bool TTreeItem::HasTree() const { return oTree && oTree->oFirst; }

// Steps to the next visible node: the first child of an opened node, else the next sibling, else
// the next sibling of the nearest ancestor that has one. Take A, opened, with children B and C,
// followed by D. From C the inner loop goes back to B, whose oPrev is A at a lower level; the
// outer loop resumes at A and returns D. This relies on siblings sharing one nLevel and on TREEEND
// having tied B back to A.
TTreeItem* TTreeItem::GetNext() {
  if (lOpened && HasTree()) return oTree->oFirst.get();
  for (TTreeItem* node = this; node != nullptr;) {
    if (node->oNext) return node->oNext.get();
    // Up to the node that holds this level: back to the level's first node, whose oPrev is it.
    TTreeItem* first = node;
    while (first->oPrev && first->oPrev->nLevel == first->nLevel) first = first->oPrev;
    // At the top level the first node has no oPrev, so the climb ends and the result is null.
    node = first->oPrev && first->oPrev->nLevel < first->nLevel ? first->oPrev : nullptr;
  }
  return nullptr;
}

// The mirror of GetNext: from D it goes to A and, as A is opened, down to the last visible node
// beneath it, C.
TTreeItem* TTreeItem::GetPrev() {
  if (oPrev == nullptr) return nullptr;
  if (oPrev->nLevel < nLevel) return oPrev;  // the first node of a sub-list: its parent
  TTreeItem* node = oPrev;
  while (node->lOpened && node->HasTree()) node = node->oTree->oLast.get();
  return node;
}

// Moves n visible nodes, backwards when n is negative, and stops at the end of the tree instead of
// failing. From the second of three visible nodes, Skip(5) returns the third and sets pSkipped to
// 1; Skip(-5) returns the first and sets it to -1.
TTreeItem* TTreeItem::Skip(int n, int* pSkipped) {
  TTreeItem* node = this;
  int skipped = 0;
  while (n > 0) {
    TTreeItem* next = node->GetNext();
    if (!next) break;
    node = next, --n, ++skipped;
  }
  while (n < 0) {
    TTreeItem* previous = node->GetPrev();
    if (!previous) break;
    node = previous, ++n, --skipped;
  }
  if (pSkipped) *pSkipped = skipped;
  return node;
}

// Builds cDraw, one character for each depth: 'T' when a sibling follows, 'L' for the last one,
// and in the columns of the ancestors 'I' where a line goes on or a blank where it has ended. With
// an empty prefix, the first of two nodes gets "T" and its single child "IL"; under the second
// node that child would get " L". Closed sub-trees are marked too.
void TTreeItem::Draw(const std::string& cPrefix) {
  const bool followed = oNext && oNext->nLevel == nLevel;
  cDraw = cPrefix + (followed ? 'T' : 'L');
  if (oTree) oTree->Draw(cPrefix + (followed ? 'I' : ' '));
}

void TTreeItem::End() {
  hBmpOpen = xb::Value();
  hBmpClose = xb::Value();
}

std::shared_ptr<TTreeItem> TLinkList::Add(const std::string& cPrompt, std::optional<int> nLevel,
                                          const xb::Value& hBmpOpen, const xb::Value& hBmpClose,
                                          bool lOpened) {
  auto item = std::make_shared<TTreeItem>();
  item->cPrompt = cPrompt;
  // Without a level the item takes that of the list's first node, or 0 in an empty list, which
  // keeps siblings on the one level that stepping relies on.
  item->nLevel = nLevel.value_or(oFirst ? oFirst->nLevel : 0);
  item->hBmpOpen = hBmpOpen;
  item->hBmpClose = hBmpClose;
  item->lOpened = lOpened;
  if (oLast) {
    oLast->SetNext(item);
  } else {
    oFirst = item;
  }
  oLast = item;
  return item;
}

void TLinkList::OpenAll() {
  // The node is opened before stepping on, because GetNext enters opened nodes only; that is how
  // nested lists are reached in the same walk.
  for (TTreeItem* node = oFirst.get(); node != nullptr; node = node->GetNext()) node->Open();
}

TTreeItem* TLinkList::GetLast() {
  TTreeItem* node = oLast.get();
  while (node && node->lOpened && node->HasTree()) node = node->oTree->oLast.get();
  return node;
}

// Counts the visible nodes by walking them at each call: a closed node with ten children adds 1.
int TLinkList::nCount() {
  int count = 0;
  for (TTreeItem* node = oFirst.get(); node != nullptr; node = node->GetNext()) ++count;
  return count;
}

void TLinkList::Draw(const std::string& cPrefix) {
  if (!oFirst) return;
  const int level = oFirst->nLevel;
  for (TTreeItem* node = oFirst.get(); node && node->nLevel == level; node = node->oNext.get()) {
    node->Draw(cPrefix);
  }
}

// Reaches the nodes of closed sub-trees as well, unlike the GetNext walks, and runs the block on
// the children before the node that holds them.
void TLinkList::Eval(const std::function<void(TTreeItem&)>& bBlock) {
  for (TTreeItem* node = oFirst.get(); node != nullptr; node = node->oNext.get()) {
    if (node->oTree) node->oTree->Eval(bBlock);
    bBlock(*node);
  }
}

void TLinkList::End() {
  Eval([](TTreeItem& node) { node.End(); });
}

// ---- The builders ----
namespace {

// One state serves the TREEBEGIN, _TREEITEM and TREEEND calls. The innermost open list is at the
// back of the stack, and level equals the stack's size. The bitmap cache lasts until the outermost
// TREEEND.
struct TreeBuildState {
  std::vector<std::shared_ptr<TLinkList>> stack;
  int level = 0;
  xb::Value defaultOpen, defaultClose;
  std::vector<std::pair<std::string, xb::Value>> cache;
};

TreeBuildState& TreeBuild() {
  static TreeBuildState state;
  return state;
}

std::string TreeLower(std::string text) {
  if (!text.empty()) CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// The picture of a resource name (a browse bitmap descriptor), taken from the build cache or
// registered and cached under its name; nil for an empty name.
xb::Value TreeResourceBitmap(const std::string& name) {
  if (name.empty()) return {};
  auto& cache = TreeBuild().cache;
  const std::string key = TreeLower(name);
  for (const auto& [cached, bitmap] : cache) {
    if (TreeLower(cached) == key) return bitmap;
  }
  xb::Value bitmap = XLOADBITMAP(nullptr, xb::Value(name));
  // Whatever comes back is cached, nil included, so a name is not loaded twice within a build.
  cache.emplace_back(name, bitmap);
  return bitmap;
}

// The picture of a bitmap file, cached by name; nil when the file is not there.
xb::Value TreeFileBitmap(const std::string& file) {
  if (file.empty()) return {};
  const DWORD attributes = GetFileAttributesA(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  return TreeResourceBitmap(file);
}

}  // namespace

// Called again before TREEEND, it opens a sub-tree of the item added last. The new default
// pictures replace the earlier ones.
std::shared_ptr<TLinkList> TREEBEGIN(const std::string& cBmpOpen, const std::string& cBmpClose) {
  TreeBuildState& state = TreeBuild();
  auto list = TLinkList::New();
  state.defaultOpen = TreeResourceBitmap(cBmpOpen);
  state.defaultClose = TreeResourceBitmap(cBmpClose);
  state.stack.push_back(list);
  ++state.level;
  return list;
}

// Returns null outside a TREEBEGIN. Items of the outermost list have level 1, since TREEBEGIN has
// already raised it. A resource name wins over a file name, and a missing closed picture falls
// back to the open one.
std::shared_ptr<TTreeItem> _TREEITEM(const std::string& cPrompt, const std::string& cResOpen,
                                     const std::string& cResClose, const std::string& cFileOpen,
                                     const std::string& cFileClose, bool lOpened) {
  TreeBuildState& state = TreeBuild();
  if (state.stack.empty()) return nullptr;
  xb::Value open = !cResOpen.empty() ? TreeResourceBitmap(cResOpen) : TreeFileBitmap(cFileOpen);
  xb::Value close = !cResClose.empty() ? TreeResourceBitmap(cResClose) : TreeFileBitmap(cFileClose);
  if (close.IsNil()) close = open;
  return state.stack.back()->Add(cPrompt, state.level, open, close, lOpened);
}

// Closes the innermost list and hangs it on the last item of the list around it. For TREEBEGIN,
// item A, TREEBEGIN, item B, TREEEND, the list with B becomes A's oTree. Closing the outermost
// list resets the whole state, and the tree then lives on through the pointer TREEBEGIN returned.
void TREEEND() {
  TreeBuildState& state = TreeBuild();
  if (state.stack.empty()) return;
  if (state.stack.size() == 1) {
    state = TreeBuildState{};
    return;
  }
  // This copy keeps the list alive across pop_back.
  std::shared_ptr<TLinkList> inner = state.stack.back();
  state.stack.pop_back();
  --state.level;
  TLinkList& outer = *state.stack.back();
  if (!inner->oFirst || !outer.oLast) return;  // an empty sub-tree leaves its node a leaf
  TTreeItem& holder = *outer.oLast;
  holder.oTree = inner;
  if (holder.hBmpOpen.IsNil()) holder.hBmpOpen = state.defaultOpen;
  if (holder.hBmpClose.IsNil()) holder.hBmpClose = state.defaultClose;
  // The back link to the parent is what GetNext and GetPrev use to leave a sub-list.
  inner->oFirst->oPrev = &holder;
}

int TreeBuildLevel() { return TreeBuild().level; }
size_t TreeBuildCacheSize() { return TreeBuild().cache.size(); }

}  // namespace controls
