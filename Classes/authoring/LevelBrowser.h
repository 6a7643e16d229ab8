// What the level browser offers beyond its three operations on the game
// scene (loadPressed, loadFileList, loadLevel2): whether it shows, its items
// in order, and the node that takes every touch while it shows. A touch
// that moves drags the list, wherever it starts (on a name too); one that
// stays put is a tap on the name under it. Nothing under the list (the
// pause window, the play field, the menu) sees a touch while it shows.
#pragma once

#include <vector>

class LevelEditor;

namespace engine {
class MenuLabelItem;
class Node;
} // namespace engine

// True while the list shows.
bool levelBrowserShown(const LevelEditor& game);
// The list's items, top to bottom; empty before the list is first built.
std::vector<engine::MenuLabelItem*> levelBrowserItems(const LevelEditor& game);
// The node whose listener takes the list's touches; it goes into the
// list's holder, once. Autoreleased.
engine::Node* createLevelBrowserTouches(LevelEditor& game);
