// The game scene's draw order and its node tags, in one table. The game
// layer draws its children by z-order, and at equal z-order in the order
// they arrived; a number here places a whole family of nodes, so a new node
// takes its family's number rather than a new one. Windows and screens stand
// far above the floor, so no floor's object ever draws over them.
#pragma once

namespace zorder {

// ---------------------------------------------------------------------------
// The game layer's children, back to front.
// ---------------------------------------------------------------------------
// The menu logo's copy that the ending's black-out hides behind the field.
inline constexpr int logoBehindField = -10;
inline constexpr int field = 0;
// The tile set's floor picture.
inline constexpr int floorPicture = 1;
// The theme's cracks, the sky's cloud, floor 100's helipad.
inline constexpr int floorDecor = 2;
// Blood stains and the hero's drop into a hole: on the floor, under everything standing.
inline constexpr int floorStains = 3;
// Wall and hole tiles.
inline constexpr int tiles = 4;
// Doors, pickups, placed mines, and characters before their first step.
inline constexpr int standing = 5;
// Guard path markers and the entrance's closing light.
inline constexpr int markers = 6;
// The hero as the scene is built, before a floor places him on his row.
inline constexpr int heroBeforeFloor = 6;
// Explosions and the blood splash of a catch: over every character.
inline constexpr int blasts = 205;
// Dark tiles: over walls, doors and characters.
inline constexpr int darkness = 505;
// A dark tile arrives here and moves down to `darkness` at once, so its
// place among equals is that of its arrival.
inline constexpr int darknessArrival = 9000;
// The field's shading over the whole floor.
inline constexpr int shading = 9200;
// The HUD: its bar, the icons and buttons on it, its labels, the big countdown.
inline constexpr int hudBar = 9600;
inline constexpr int hudIcons = 9700;
inline constexpr int hudIconLabels = 9701;
inline constexpr int hudLabels = 9800;
inline constexpr int hudCountdown = 9899;
// The tutorial overlay: the spotlight and its black-out, the text, the PLAY.
inline constexpr int tutorialSpotlight = 9900;
inline constexpr int tutorialText = 9901;
inline constexpr int tutorialPlay = 9902;
// The game-over and next-floor screens and their buttons and labels.
inline constexpr int endOfFloorScreen = 10000;
inline constexpr int endOfFloorButtons = 10001;
// The main menu, and the authors' level browser at the same height.
inline constexpr int mainMenu = 20000;
inline constexpr int levelBrowser = 20000;
// The authors' editor, over the menu and the floor.
inline constexpr int editor = 20001;
// The dimming under the windows, the windows, the extras notice.
inline constexpr int windowDim = 20100;
inline constexpr int windows = 20200;
inline constexpr int availableAfterWindow = 20400;
// The floor-1 story and floor 100's closing pictures.
inline constexpr int storyPicture = 30000;
inline constexpr int storyText = 30001;
// The dimming under the free z-mines offer, and the offer.
inline constexpr int offerDim = 30200;
inline constexpr int watchVideoWindow = 30500;
// The menu logo's copy over the story while it plays.
inline constexpr int logoOverStory = 60000;

// A character on `row` draws over those on the rows above it on screen.
constexpr int character(int row)
{
    return standing + row;
}

// ---------------------------------------------------------------------------
// Inside a node: a window container's image, its pictures and buttons.
// ---------------------------------------------------------------------------
inline constexpr int windowImage = 9800;
inline constexpr int onWindowImage = 1;
// A character's shadow, under the character.
inline constexpr int shadow = -1;
// A placed mine's blinking light, over the mine.
inline constexpr int mineBlink = 6;

} // namespace zorder

// ---------------------------------------------------------------------------
// Node tags: how the game finds a child again.
// ---------------------------------------------------------------------------
// A character's shadow (a child of the hero and of each zombie).
inline constexpr int shadowTag = 781;
// The light over an open exit door (a child of the door).
inline constexpr int doorLightTag = 381;
// The invisible buttons over a window image's painted areas.
inline constexpr int hotSpotTag = 3012;
// The image of a window container, when it is not the first child.
inline constexpr int windowImageTag = 2212;
// The black-out sprite inside the tutorial's clipping node.
inline constexpr int tutorialMaskTag = 5032;
// The action that fades the menu's children.
inline constexpr int menuFadeTag = 20001;
// A placed mine's blinking light.
inline constexpr int mineBlinkTag = 9120;
// The number label on a guard's path marker.
inline constexpr int pathMarkerLabelTag = 9193;
