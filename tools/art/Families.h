// One function per family of pictures; each adds its pictures to the pack.
// A family lives in the file of its name (Tiles.cpp, Characters.cpp, ...).
#pragma once

namespace art {

class Pack;

void addTiles(Pack& pack);      // walls, holes, darkness: the 89 skinned tile images
void addField(Pack& pack);      // floor backgrounds, cracks, cloud, shading
void addCharacters(Pack& pack); // hero and zombies: walk cycles, dead frames, shadow
void addDoors(Pack& pack);      // exit and entrance doors, lattices, switches, door light
void addItems(Pack& pack);      // keys, pass cards, z-mines, respawn points and their HUD icons
void addEffects(Pack& pack);    // blood, explosions, the mine's blink
void addMenu(Pack& pack);       // main menu: background, logo, texts, switches, helicopter
void addWindows(Pack& pack);    // pause, reset, about, extras and video windows
void addHud(Pack& pack);        // HUD bar and buttons, end-of-floor screens, tutorial overlay
void addStory(Pack& pack);      // intro and ending pictures, the helipad
void addEditorIcons(Pack& pack); // the authors' editor: the guard path and eraser tools

} // namespace art
