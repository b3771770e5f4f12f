// Linked trees: TLinkList holds the nodes of one level (TTreeItem), each of which may hold the
// list of the level below it. A node carries its prompt, level, open and closed bitmaps (browse
// bitmap descriptors, empty for none) and its open flag; the first node of a sub-list points
// back (oPrev) to the node that holds it. The tree builders TREEBEGIN, _TREEITEM and TREEEND
// make such trees one at a time (their state is module-wide).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "xbase/value.h"

namespace controls {

class TLinkList;

class TTreeItem {
 public:
  std::string cPrompt;
  int nLevel = 0;
  xb::Value hBmpOpen, hBmpClose;  // bitmap descriptors; nil: no picture
  bool lOpened = false;
  // The tree lines in front of the node, one letter per level from the outermost: 'I' a line
  // going on down, ' ' none, then the node's own joint, 'T' when a node of its level follows,
  // 'L' for the last one. Set by Draw.
  std::string cDraw;
  TTreeItem* oPrev = nullptr;  // the previous node of the level, or the parent for a first node
  std::shared_ptr<TTreeItem> oNext;
  std::shared_ptr<TLinkList> oTree;  // the level below; nullptr for a leaf

  void SetNext(std::shared_ptr<TTreeItem> oItem);
  bool HasTree() const;
  void Open() { lOpened = true; }
  void Close() { lOpened = false; }
  void Toggle() { lOpened = !lOpened; }
  // The next and previous node a reader sees (open nodes show their sub-lists); nullptr at the
  // ends.
  TTreeItem* GetNext();
  TTreeItem* GetPrev();
  // Moves n visible nodes on (back for negative n) as far as there are nodes; the node reached.
  TTreeItem* Skip(int n, int* pSkipped = nullptr);
  // The bitmap shown now: open or closed by lOpened.
  const xb::Value& Bitmap() const { return lOpened ? hBmpOpen : hBmpClose; }
  // Sets cDraw from the lines of the levels above (cPrefix), then draws the sub-list, open or not.
  void Draw(const std::string& cPrefix);
  void End();
};

class TLinkList {
 public:
  static std::shared_ptr<TLinkList> New() { return std::make_shared<TLinkList>(); }
  // Links a new node after the last one; nLevel unset takes the first node's level (0 for an
  // empty list).
  std::shared_ptr<TTreeItem> Add(const std::string& cPrompt, std::optional<int> nLevel = {},
                                 const xb::Value& hBmpOpen = {}, const xb::Value& hBmpClose = {},
                                 bool lOpened = false);
  // Opens every node a reader reaches by stepping on through visible nodes.
  void OpenAll();
  // The last visible node: the last node, or the last of its sub-list when it is open.
  TTreeItem* GetLast();
  // The number of visible nodes.
  int nCount();
  // Draws the nodes of the first node's level (stepping on while the level stays the same) and
  // their sub-lists, cPrefix being the lines of the levels above.
  void Draw(const std::string& cPrefix = "");
  // Every node, a node's sub-list first, then the node.
  void Eval(const std::function<void(TTreeItem&)>& bBlock);
  void End();

  std::shared_ptr<TTreeItem> oFirst, oLast;
};

// Starts a tree, or a sub-tree one level deeper; the two bitmap names (resource or file) are
// the default pictures of nodes that have sub-trees.
std::shared_ptr<TLinkList> TREEBEGIN(const std::string& cBmpOpen = "",
                                     const std::string& cBmpClose = "");
// Adds a node at the current level: pictures from resources (cResOpen, cResClose) or files
// (cFileOpen, cFileClose); the closed one defaults to the open one. nullptr outside a tree.
std::shared_ptr<TTreeItem> _TREEITEM(const std::string& cPrompt, const std::string& cResOpen = "",
                                     const std::string& cResClose = "",
                                     const std::string& cFileOpen = "",
                                     const std::string& cFileClose = "", bool lOpened = false);
// Ends the current level: a sub-tree with nodes joins the last node of the level above, an empty
// one is dropped; ending the outermost tree empties the builders' state.
void TREEEND();
// The builders' state (tests): the current level and the bitmaps held in the build cache.
int TreeBuildLevel();
size_t TreeBuildCacheSize();

}  // namespace controls
