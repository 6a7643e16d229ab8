// The frame-name tables, and door frame names formatted safely for any kind
// and direction in range.
#include "world/FrameNames.h"

#include "world/NumberedName.h"

// Rows follow the door kind values, columns the direction 0 to 3. Switch names run opposite to the
// exit's: direction 0 is left for an exit, right for a switch.
const char* const doorFrameNames[doorKinds][directions] = {
    {"tiles_exit_left_%02d.png", "tiles_exit_back_%02d.png", "tiles_exit_right_%02d.png", "tiles_exit_front_%02d.png"},
    {"tiles_enter_left_%02d.png", "tiles_enter_back_%02d.png", "tiles_enter_right_%02d.png",
     "tiles_enter_front_%02d.png"},
    {"tiles_lattice_front_00.png", "tiles_lattice_up_00.png", "tiles_lattice_front_00.png", "tiles_lattice_up_00.png"},
    {"tiles_switch_right.png", "tiles_switch_back.png", "tiles_switch_left.png", "tiles_switch_front.png"},
};

// Indexed by pickup kind, so the order must match the enum; a kind added without a name here would
// compile and leave a null pointer.
const char* const pickupFrameNames[pickupKinds] = {"key.png", "pass.png", "bomb_midle.png", "zombie_droplet.png"};

// Directions 1 and 3 share one side picture.
const char* const characterFrameNames[4][directions] = {
    {"brain_z_front00.png", "brain_z_side00.png", "brain_z_back00.png", "brain_z_side00.png"},
    {"green_z_front00.png", "green_z_side00.png", "green_z_back00.png", "green_z_side00.png"},
    {"naked_z_front00.png", "naked_z_side00.png", "naked_z_back00.png", "naked_z_side00.png"},
    {"pers_h_front00.png", "pers_h_side00.png", "pers_h_back00.png", "pers_h_side00.png"},
};

std::string doorFrameName(int kind, int direction, int frame)
{
    // Level files give both values unchecked, and a kind of 4 would read past the table.
    if (kind < 0 || kind >= doorKinds || direction < 0 || direction >= directions) return {};
    // Kind 0, direction 2, frame 3 gives "tiles_exit_right_03.png".
    return numberedName(doorFrameNames[kind][direction], frame);
}
