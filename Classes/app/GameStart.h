// What every host calls once the platform is ready: creates the one
// application object of the run and launches it.
#pragma once

class GameApplication;

// Later calls return the same object without launching again.
GameApplication* startGame();
