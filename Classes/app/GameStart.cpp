// The application object lives until the process ends.
#include "app/GameStart.h"

#include "app/GameApplication.h"

GameApplication* startGame()
{
    static GameApplication* app = nullptr;
    if (!app) {
        app = new GameApplication();
        app->applicationDidFinishLaunching();
    }
    return app;
}
