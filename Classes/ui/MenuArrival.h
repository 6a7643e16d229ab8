// The main menu's arrival show, shared with its tests.
#pragma once

// Failed starts of the helicopter's sound over the whole run; after 99 of
// them no further retry is made. Never reset.
extern int helicopterRetries;
