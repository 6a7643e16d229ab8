// Shared by the overlay's builder and the tutorial that fades it.
#pragma once

// The black-out sprite inside the tutorial clipper.
inline constexpr int tutorialMaskTag = 5032;
