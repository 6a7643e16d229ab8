// The replay: a game on the headless backend (a fresh one, or the kept one
// started again at its floor card), started through its buttons, then one
// frame of 1/60 s at a time the route's next command is carried out as soon
// as its moment has come. Turn commands are checked
// when the hero leaves their cell, so a route that has gone astray is
// reported where it went astray, not where the hero died of it.
#include "Replayer.h"

#include "FloorCheck.h"

#include "app/General.h"
#include "app/HeadlessGame.h"
#include "app/GameFace.h"
#include "platform/PlatformCalls.h"
#include "widgets/TouchableSprite.h"
#include "world/CellPositions.h"

#include "engine/Headless.h"
#include "engine/Log.h"
#include "engine/Stage.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace replay {

namespace {

constexpr double frame = frameSeconds;

// The settings stay in memory and start empty, but for the floor to play.
HeadlessSetup setupFor(const ReplayOptions& options)
{
    HeadlessSetup setup;
    setup.frame = {static_cast<float>(options.width), static_cast<float>(options.height)};
    setup.seed = options.seed;
    setup.searchPaths = options.searchPaths;
    setup.muteLog = true;
    return setup;
}

// The floor card's play button answers within this once the card shows.
constexpr double cardWait = 3;

} // namespace

// One built game, and what its first replay found at the floor card's play press.
struct KeptScene::Game {
    explicit Game(const ReplayOptions& options)
        : floor(options.floor), width(options.width), height(options.height), searchPaths(options.searchPaths),
          headless(setupFor(options))
    {
        PlatformCalls::setCurLevel(options.floor);
        headless.start();
    }

    bool fits(const ReplayOptions& options) const
    {
        return options.floor == floor && options.width == width && options.height == height &&
               options.searchPaths == searchPaths;
    }

    // At the card's play press: the first replay notes the moment, the
    // next ones return to it.
    void atCardPress(std::uint32_t seed)
    {
        if (!played) {
            start = headless.noteMoment();
            scene = runningGame();
        }
        played = true;
        headless.returnTo(start, seed);
    }

    void restart() { headless.showFloorCardAgain(floor); }

    int floor, width, height;
    std::vector<std::string> searchPaths;
    HeadlessGame headless;
    bool played = false;
    HeadlessGame::Moment start;
    // The scene it built: a game started anew by someone else is not this one.
    const LevelEditor* scene = nullptr;
};

namespace {

KeptScene* keeper = nullptr;
std::unique_ptr<KeptScene::Game> kept;
int buildCount = 0, reuseCount = 0;

// The game for one replay, with the log captured for the start's load
// check: the kept one when it fits, else a fresh one; a one-shot game is
// gone with the session, leaving the process fresh for the next replay.
class Session {
public:
    explicit Session(const ReplayOptions& options)
    {
        engine::logcapture::start();
        if (keeper && kept && kept->fits(options) && kept->played && runningGame() == kept->scene) {
            reused_ = true;
            ++reuseCount;
            return;
        }
        kept.reset();
        ++buildCount;
        ownGame_ = std::make_unique<KeptScene::Game>(options);
        if (keeper) kept = std::move(ownGame_);
    }
    ~Session() { engine::logcapture::stop(); }

    KeptScene::Game& game() { return ownGame_ ? *ownGame_ : *kept; }
    // The game is a kept one that has played before: it starts from the card.
    bool reused() const { return reused_; }

private:
    std::unique_ptr<KeptScene::Game> ownGame_;
    bool reused_ = false;
};

void tick()
{
    engine::Stage::instance().tick(frame);
}

// Ticks until the condition holds; false when it has not within the time.
template <typename Condition>
bool tickUntil(Condition condition, double seconds)
{
    for (double t = 0; t < seconds; t += frame) {
        if (condition()) return true;
        tick();
    }
    return condition();
}

engine::Vec2 fieldCentre()
{
    return {General::windowSize.width / 2, General::windowSize.height / 2};
}

bool responds(const engine::Node* button)
{
    return button && button->isVisible() && button->getOpacity() > 49;
}

std::string cellName(const Cell& c)
{
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d)", c.col, c.row);
    return text;
}

// On the cell, and standing there or more than half way into it: a swipe
// now is taken at the cell and cannot pull him back to the one before.
bool reachedOn(const LevelEditor& game, const Cell& c)
{
    const HeroState hero = heroState(game);
    if (hero.col != c.col || hero.row != c.row || !hero.shown) return false;
    const engine::Vec2 p{hero.x, hero.y};
    const engine::Vec2 centre = characterPosition(c.col, c.row);
    return (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y) < 19.5f * 19.5f;
}

// Carries out a route against a running floor, one frame at a time.
class RouteRunner {
public:
    RouteRunner(const Route& route, LevelEditor& game) : route_(route), game_(game) {}

    // False once the route has gone astray; why() says how.
    bool step(double now)
    {
        if (!checkTurn()) return false;
        while (next_ < route_.commands.size()) {
            const RouteCommand& command = route_.commands[next_];
            if (command.at && !waitEnds_ && !reached(*command.at)) return true;
            switch (command.action) {
            case RouteCommand::Action::Go:
                swipeView(fieldCentre(), stepX(command.direction), stepY(command.direction));
                if (command.at) turn_ = PendingTurn{*command.at, command.direction, command.line};
                break;
            case RouteCommand::Action::Tap: tapView(fieldCentre()); break;
            case RouteCommand::Action::Wait:
                if (!waitEnds_) waitEnds_ = now + command.seconds;
                if (now + 1e-9 < *waitEnds_) return true;
                waitEnds_.reset();
                break;
            }
            ++next_;
            if (!checkTurn()) return false;
        }
        return true;
    }

    const std::string& why() const { return why_; }
    bool done() const { return next_ >= route_.commands.size(); }
    // What the route waits for, for a floor that neither ends nor goes on.
    std::string waitingFor() const
    {
        if (next_ >= route_.commands.size()) return "the route has ended";
        const RouteCommand& command = route_.commands[next_];
        return "waiting for line " + std::to_string(command.line) + ": " + describe(command);
    }

private:
    struct PendingTurn {
        Cell at;
        Direction direction;
        int line;
    };

    bool reached(const Cell& c) const { return reachedOn(game_, c); }

    bool checkTurn()
    {
        const HeroState hero = heroState(game_);
        if (!turn_ || hero.col < 0) return true;
        const Cell here{hero.col, hero.row};
        if (here == turn_->at) return true;
        const Cell wanted{turn_->at.col + stepX(turn_->direction), turn_->at.row + stepY(turn_->direction)};
        if (!(here == wanted)) {
            why_ = std::string("the turn ") + directionName(turn_->direction) + " at " + cellName(turn_->at) +
                   " (line " + std::to_string(turn_->line) + ") was not taken: the hero went on to " + cellName(here);
            return false;
        }
        turn_.reset();
        return true;
    }

    const Route& route_;
    LevelEditor& game_;
    std::size_t next_ = 0;
    std::optional<double> waitEnds_;
    std::optional<PendingTurn> turn_;
    std::string why_;
};

// Why the hero was lost, from the last cell he was seen on. A fall takes
// him off the grid in the same step that led him into the hole, so the hole
// is the cell ahead of that one.
std::string lossReason(const LevelEditor& game, const Cell& last)
{
    const FloorState floor(game);
    const HeroState hero = heroState(game);
    const Cell ahead{last.col + hero.dirX, last.row + hero.dirY};
    if (hero.col < 0 && isInsideGrid(ahead.col, ahead.row) && floor.holeAt(cellIndex(ahead.col, ahead.row)))
        return "fell into the hole at " + cellName(ahead);
    if (hero.inDark && isInsideGrid(last.col, last.row) && floor.darkAt(cellIndex(last.col, last.row)))
        return "died in the dark at " + cellName(last);
    for (int i = 0; i < floor.zombieCount(); ++i)
        if (const ZombieState zombie = floor.zombie(i); zombie.col == last.col && zombie.row == last.row)
            return std::string("caught by a ") + zombieName(zombie.kind) + " at " + cellName(last);
    return "lost at " + cellName(last);
}

ReplayResult broken(const std::string& why)
{
    ReplayResult result;
    result.outcome = ReplayResult::Outcome::Broken;
    result.why = why;
    return result;
}

// Main menu (on a fresh game), floor card, tutorial window: play has begun
// when this returns true.
bool startFloor(Session& session, LevelEditor& game, std::uint32_t seed, ReplayResult& result)
{
    if (session.reused()) {
        session.game().restart();
    } else {
        // The menu's buttons fade in once the helicopter has landed (later
        // on floor 1, after the intro).
        TouchableSprite* menuPlay = menuPlayButton(game);
        if (!tickUntil([&] { return responds(menuPlay) && !inputLocked(game); }, 20)) {
            result = broken("the main menu's play button never responded");
            return false;
        }
        pressButton(menuPlay);
    }
    TouchableSprite* cardPlay = floorCardPlayButton(game);
    if (!tickUntil([&] { return responds(cardPlay) && !inputLocked(game); }, cardWait)) {
        result = broken("the floor card's play button never showed");
        return false;
    }
    session.game().atCardPress(seed);
    pressButton(cardPlay);
    for (const std::string& line : engine::logcapture::lines())
        if (line.rfind("Error: ", 0) == 0 || line.rfind("ERROR: ", 0) == 0) {
            result = broken("the level file did not load: " + line);
            return false;
        }
    if (tutorialWindowShowing(game)) {
        TouchableSprite* tutorialPlay = tutorialPlayButton(game);
        if (!tickUntil([&] { return responds(tutorialPlay) && !inputLocked(game); }, 6)) {
            result = broken("the tutorial window's play button never responded");
            return false;
        }
        pressButton(tutorialPlay);
    }
    if (!tickUntil([&] { return playUnderway(game); }, 2)) {
        result = broken("play did not begin");
        return false;
    }
    return true;
}

} // namespace

ReplayResult replayFloor(const Route& route, const ReplayOptions& options)
{
    Session session(options);
    if (!tickUntil([] { return runningGame() != nullptr; }, 3)) return broken("the game scene never came");
    LevelEditor& game = *runningGame();

    ReplayResult result;
    if (!startFloor(session, game, options.seed, result)) return result;
    if (options.atStart && !options.atStart()) return result;

    engine::Stage& stage = engine::Stage::instance();
    const double start = stage.getTime();
    RouteRunner runner(route, game);
    Cell last{heroState(game).col, heroState(game).row};
    auto finish = [&](ReplayResult::Outcome outcome, const std::string& why) {
        result.outcome = outcome;
        result.why = why;
        result.seconds = stage.getTime() - start;
        result.storedFloor = PlatformCalls::getCurLevel();
        result.backInMenu = onMainMenu(game);
        if (const engine::headless::RecordingAudio* audio = engine::headless::recorder()) {
            const std::vector<std::string> effects = audio->playedEffects();
            result.blasts = static_cast<int>(std::count(effects.begin(), effects.end(), "explosion.mp3"));
        }
        return result;
    };

    while (stage.getTime() - start < options.timeout) {
        const HeroState hero = heroState(game);
        if (FloorState(game).floor() != options.floor) return finish(ReplayResult::Outcome::Won, "");
        if (options.floor == lastFloor && onMainMenu(game)) return finish(ReplayResult::Outcome::Ending, "");
        if (hero.caught) return finish(ReplayResult::Outcome::Lost, lossReason(game, last));
        result.mineWindow = result.mineWindow || mineWindowShowing(game);
        if (hero.col >= 0 && !(Cell{hero.col, hero.row} == last)) {
            last = {hero.col, hero.row};
            ++result.steps;
        }
        if (!runner.step(stage.getTime() - start)) return finish(ReplayResult::Outcome::Lost, runner.why());
        if (options.everyFrame && !options.everyFrame(stage.getTime() - start, runner.done()))
            return finish(ReplayResult::Outcome::Broken, "stopped");
        tick();
    }
    char why[64];
    std::snprintf(why, sizeof why, "neither out nor caught after %.0f s at ", options.timeout);
    return finish(ReplayResult::Outcome::Lost, why + cellName(last) + "; " + runner.waitingFor());
}

KeptScene::KeptScene() : owner_(keeper == nullptr)
{
    if (!owner_) return;
    keeper = this;
    buildCount = reuseCount = 0;
}

KeptScene::~KeptScene()
{
    if (!owner_) return;
    kept.reset();
    keeper = nullptr;
}

int KeptScene::builds() { return buildCount; }
int KeptScene::reuses() { return reuseCount; }

void sendSwipe(Direction direction)
{
    swipeView(fieldCentre(), stepX(direction), stepY(direction));
}

void sendTap()
{
    tapView(fieldCentre());
}

bool heroReached(const Cell& cell)
{
    const LevelEditor* game = runningGame();
    return game && reachedOn(*game, cell);
}

std::string summary(const ReplayResult& result)
{
    char text[160];
    switch (result.outcome) {
    case ReplayResult::Outcome::Won:
        std::snprintf(text, sizeof text, "won in %.1f s, %d steps", result.seconds, result.steps);
        if (result.blasts > 0)
            return text + std::string(", ") + std::to_string(result.blasts) + (result.blasts == 1 ? " mine" : " mines") +
                   " went off";
        return text;
    case ReplayResult::Outcome::Ending:
        std::snprintf(text, sizeof text, "the ending returned to the main menu after %.1f s, stored floor %d",
                      result.seconds, result.storedFloor);
        return text;
    case ReplayResult::Outcome::Lost:
        std::snprintf(text, sizeof text, "lost after %.1f s: ", result.seconds);
        return text + result.why;
    case ReplayResult::Outcome::Broken: return "could not play: " + result.why;
    }
    return "?";
}

} // namespace replay
