#include "scriptedGame.h"

#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <vector>

#include "frameScript.h"
#include "gameView.h"
#include "helper.h"
#include "hitBoxes.h"
#include "keyMap.h"

namespace {
const float TURRET_LINE_DROP = 0.17f;  // a fresh shot starts this far below the canon's mount
// A hit needs a corner of the shot's box inside the target's box; a level
// shot's box, widened by its margin, reaches this far above its line.
const float SHOT_BOX_TOP = 1.0f;

// A balloon at x whose basket's middle is at the height y about 0.8 s from
// now, at the top of its bob, where it stays within a tenth for a while.
AirEnemy balloonCrossing(ModelManager& game, float x, float y) {
    AirEnemy balloon(Vec3Df(x, y, 0.03f), game.textures, &game.airEnemySimplifiedMeshes, 0.5f, 1, 19);
    const float basketCentreBelow = 0.75f;  // the box's middle under the envelope's centre
    balloon.originalVerticalPosition = y + basketCentreBelow - 1.0f;
    balloon.sinePhase = static_cast<float>(Helper::PI / 2 - 0.8);
    balloon.time = 0.0f;
    return balloon;
}

struct Glyph {
    bool label;
    int value;  // the label or the digit
    int rowTop;
    float left, top, right, bottom;
};

struct Number {
    int value = 0;
    float x = 0, y = 0;  // centre
    bool taken = false;
};

// Which glyph a quad of the display's layout shows, from its texture corner.
Glyph glyphOf(const ScoreDisplay::GlyphVertex* quad) {
    const int texelLeft = static_cast<int>(std::lround(quad[3].s * ScoreDisplay::TEXTURE_WIDTH));
    const int texelTop = static_cast<int>(std::lround((1.0f - quad[3].t) * ScoreDisplay::TEXTURE_HEIGHT));
    Glyph glyph = {false, -1, texelTop, quad[3].x, quad[3].y, quad[1].x, quad[1].y};
    if (texelTop == ScoreDisplay::LABELS.top) {
        glyph.label = true;
        glyph.value = texelLeft / ScoreDisplay::LABELS.cellWidth;
        return glyph;
    }
    for (const ScoreDisplay::GlyphRow* row :
         {&ScoreDisplay::BIG_DIGITS, &ScoreDisplay::PLAY_DIGITS, &ScoreDisplay::SMALL_DIGITS}) {
        if (row->top == texelTop) glyph.value = texelLeft / row->cellWidth;
    }
    return glyph;
}

// Digits next to each other in the layout, of one row and one line, make a number.
std::vector<Number> numbersOf(const std::vector<Glyph>& glyphs) {
    std::vector<Number> numbers;
    std::vector<Glyph> digits;
    auto close = [&] {
        if (digits.empty()) return;
        std::sort(digits.begin(), digits.end(), [](const Glyph& a, const Glyph& b) { return a.left < b.left; });
        Number number;
        for (const Glyph& digit : digits) number.value = number.value * 10 + digit.value;
        number.x = (digits.front().left + digits.back().right) / 2;
        number.y = (digits.front().top + digits.front().bottom) / 2;
        numbers.push_back(number);
        digits.clear();
    };
    for (const Glyph& glyph : glyphs) {
        if (glyph.label || (!digits.empty() && (glyph.rowTop != digits.back().rowTop || glyph.top != digits.back().top))) {
            close();
        }
        if (!glyph.label) digits.push_back(glyph);
    }
    close();
    return numbers;
}
}  // namespace

std::string rowTestName(const std::string& rowName) {
    std::string name;
    for (const char c : rowName) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

const char* soundName(int event) {
    static const char* const NAMES[SOUND_COUNT] = {
        "car-fires", "balloon-fires", "cancel", "small-blast", "balloon-hit", "big-blast", "car-hit",
        "jump",      "start",         "dies",   "to-menu",     "ambience-menu", "ambience-play"};
    return event >= 0 && event < SOUND_COUNT ? NAMES[event] : "?";
}

ScriptedGame::ScriptedGame(unsigned int seed) {
    srand(seed);
    game = std::make_unique<ModelManager>();
    FrameLoop::Host& host = *this;
    loop = std::make_unique<FrameLoop>(*game, host);
    GameView::placeCamera(game->cameraPosition);  // as the game starts
}

void ScriptedGame::drawFramesInto(const frameScript::Offscreen& target, const frameScript::Viewport& shown) {
    frames = &target;
    GameView::placePicture(frameScript::pictureAt(shown));
}

std::string ScriptedGame::run(const std::string& script) {
    std::istringstream words(script);
    for (std::string word; words >> word;) {
        const std::string before = "at \"" + word + "\"";
        if (std::isdigit(static_cast<unsigned char>(word[0]))) {
            for (int n = std::atoi(word.c_str()); n > 0; --n) step();
        } else if (word == "space") {
            press(KeyMap::KEY_SPACE);
        } else if (word == "esc") {
            press(KeyMap::KEY_ESCAPE);
        } else if (word.size() == 1) {
            press(static_cast<unsigned char>(word[0]));
        } else if (windowEvent(word)) {
        } else if (word.rfind("until-", 0) == 0) {
            const std::string target = word.substr(6);
            const Enums::GameState wanted = target == "play"   ? Enums::STATE_PLAYING
                                            : target == "menu" ? Enums::STATE_INITIAL
                                                               : Enums::STATE_DIED;
            if (!stepUntil([&] { return game->getState() == wanted; })) return before + ": never reached";
        } else if (!place(word)) {
            return before + ": no such word";
        }
        carryOutRedisplay();
    }
    return "";
}

// The fixture words: each sets one thing up in the world.
bool ScriptedGame::place(const std::string& word) {
    ModelManager& g = *game;
    const float carX = g.player->position[0];
    const float shotLine = g.player->getTurretPosition()[1] - TURRET_LINE_DROP;
    if (word == "clear") {
        g.groundEnemies.clear();
        g.airEnemies.clear();
        g.bullets.clear();
        g.enemyBullets.clear();
        g.particles.clear();
        g.explosions.clear();
    } else if (word.rfind("score=", 0) == 0) {
        g.winPoints(std::atoi(word.c_str() + 6) - g.score);  // won as in play: best kept, the display told
    } else if (word.rfind("health=", 0) == 0) {
        g.player->health = g.player->healthMax * std::atof(word.c_str() + 7) / 100.0f;
    } else if (word == "rabbit-ahead") {
        g.groundEnemies.push_back(rabbitWithBox(g.textures, carX + 8.0f, 0.2f, 3.0f, 3.0f));
    } else if (word == "rabbit-at-car") {
        g.groundEnemies.push_back(rabbitWithBox(g.textures, carX + 0.4f, 0.5f, 1.0f, 1.0f));
    } else if (word == "balloon-ahead" || word == "worn-balloon-ahead") {
        g.airEnemies.push_back(balloonCrossing(g, carX + 7.0f, shotLine + SHOT_BOX_TOP));
        if (word == "worn-balloon-ahead") g.airEnemies.back().health = 1;
    } else if (word == "balloon-at-car") {
        g.airEnemies.push_back(AirEnemy(Vec3Df(carX + 1.0f, 2.0f, 0.03f), g.textures, &g.airEnemySimplifiedMeshes,
                                        0.5f, 1, 19));
    } else if (word == "balloon-fires") {
        g.airEnemies.push_back(balloonCrossing(g, carX + 10.0f, 8.0f));
        g.airEnemyFires(g.airEnemies.back());
        listen();
    } else if (word == "shot-at-car") {
        g.enemyBullets.push_back(Bullet(Vec3Df(carX + 1.0f, 2.6f, 0.05f), 270.0f, g.textures));
    } else if (word == "shot-ahead") {
        // A little above the line: boxes of the same height meet at no corner.
        g.enemyBullets.push_back(Bullet(Vec3Df(carX + 9.0f, shotLine + 0.3f, 0.05f), 180.0f, g.textures));
    } else {
        return false;
    }
    return true;
}

// The window system's side: what it reports to the frame loop.
bool ScriptedGame::windowEvent(const std::string& word) {
    FrameLoop& frameLoop = *loop;
    if (word == "p-down") {
        frameLoop.key('p');
    } else if (word == "p-up") {
        frameLoop.keyUp('p');
    } else if (word == "P-up") {
        frameLoop.keyUp('P');  // p let go with Shift held
    } else if (word == "pause-key") {
        frameLoop.pauseKeyPressed();
    } else if (word == "focus-lost" || word == "focus-back") {
        frameLoop.focusChanged(word == "focus-lost");
    } else if (word == "hide" || word == "show") {
        frameLoop.visibilityChanged(word == "show");
    } else if (word == "display") {
        frameLoop.display();
    } else if (word == "f11") {
        frameLoop.fullScreenKey();
    } else if (word == "full-screen-left") {
        frameLoop.fullScreenLeft();
    } else if (word == "covers") {
        fullScreenCovers = true;
    } else if (word == "timers") {
        fireTimers(std::numeric_limits<double>::infinity());
    } else if (word.rfind("reshape=", 0) == 0) {
        const size_t by = word.find('x');
        frameLoop.reshape(std::atoi(word.c_str() + 8), std::atoi(word.c_str() + by + 1));
    } else if (word == "pad-quit") {
        frameLoop.padsPlayed(false);
    } else if (word == "pad-start") {
        frameLoop.padsPlayed(KeyMap::carryOut(*game, KeyMap::PAD_START));
    } else if (word == "context-lost") {
        frameLoop.contextLost();
    } else if (word == "context-back") {
        frameLoop.contextRestored();
    } else if (word == "pad-out") {
        game->setPaused(true);  // what Gamepad::pullOut does to the game
        frameLoop.padsPlayed(true);
    } else {
        return false;
    }
    listen();
    return true;
}

// GLUT draws a posted redisplay once its events are handled, while the window can be seen.
void ScriptedGame::carryOutRedisplay() {
    if (!redisplayPosted || !loop->visibility.visible) return;
    redisplayPosted = false;
    loop->display();
}

// A key pressed and let go, as the keyboard callbacks get it.
void ScriptedGame::press(unsigned char key) {
    loop->key(key);
    loop->keyUp(key);
    listen();
}

// A frame's time: a frame of the frame loop, which runs only while the game
// is not paused, then the timers that came due meanwhile.
void ScriptedGame::step() {
    if (loop->running) loop->idle();
    seconds += 1.0 / 60;
    fireTimers(seconds);
    carryOutRedisplay();
    listen();
    const ScoreDisplay& shownScore = game->scoreDisplay;
    const bool popsNow = shownScore.popSecondsLeft > 0.0f;
    const bool flashesNow = shownScore.flashing();
    if (popsNow && !popping) display += display.empty() ? "pop" : " pop";
    if (flashesNow && !flashing) display += display.empty() ? "flash" : " flash";
    popping = popsNow;
    flashing = flashesNow;
    if (afterStep) afterStep();
}

// Timers started by a timer that goes off wait for the next look.
void ScriptedGame::fireTimers(double upToSeconds) {
    std::vector<PendingTimer> waiting;
    std::vector<PendingTimer> due;
    for (const PendingTimer& pending : timers) (pending.dueSeconds <= upToSeconds ? due : waiting).push_back(pending);
    timers = waiting;
    for (const PendingTimer& pending : due) loop->timer(pending.timer);
}

void ScriptedGame::stepWorld() { frameScript::step(*game); }

void ScriptedGame::lookAround() {
    if (lookAtPads) loop->padsPlayed(lookAtPads());
}

// The frame loop has begun the world's frame. A world drawn while the window
// is hidden, or while paused (drawn again after the GL context came back),
// goes into the pause's kept picture and is never swapped.
void ScriptedGame::drawScene() {
    pictures += pictures.empty() ? "world" : " world";
    worldToSwap = loop->visibility.visible && !game->pause.paused;
    if (frames == nullptr) return;
    game->draw();
    glFinish();
    lastWorld = readFrame();
}

// Whatever was drawn goes to the window; the back buffer is left undefined.
// A swap with no world drawn for it shows the paused picture, which the frame
// loop draws itself.
void ScriptedGame::swap() {
    if (!worldToSwap) pictures += pictures.empty() ? "paused" : " paused";
    worldToSwap = false;
    if (frames == nullptr) return;
    glFinish();
    lastSwapped = readFrame();
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Screenshot ScriptedGame::readFrame() const { return Screenshot(frames->width, frames->height, frames->readRows()); }

bool ScriptedGame::stepUntil(const std::function<bool()>& condition, int mostSteps) {
    for (int n = 0; n < mostSteps && !condition(); ++n) step();
    return condition();
}

// The board's voices keep which play each was; the plays since the last look,
// in order. A voice taken again before it was looked at would leave a gap.
void ScriptedGame::listen() {
    const SoundBoard& board = game->sound;
    std::vector<SoundBoard::Voice> fresh;
    for (const SoundBoard::Voice& voice : board.voices) {
        if (voice.order > playsHeard) fresh.push_back(voice);
    }
    std::sort(fresh.begin(), fresh.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    for (const SoundBoard::Voice& voice : fresh) {
        heard += heard.empty() ? "" : " ";
        heard += voice.order == ++playsHeard ? soundName(voice.event) : "(lost)";
    }
    playsHeard = board.plays;
}

std::string ScriptedGame::shown() {
    ScoreDisplay& board = game->scoreDisplay;
    board.layout(game->scoreFacts());
    std::vector<Glyph> glyphs;
    for (int quad = 0; quad < board.quadCount; ++quad) glyphs.push_back(glyphOf(&board.vertices[quad * 4]));
    std::vector<Number> numbers = numbersOf(glyphs);
    static const char* const LABEL_NAMES[] = {"SCORE", "BEST", "LAST"};
    std::string text;
    auto add = [&](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
    for (const Glyph& label : glyphs) {
        if (!label.label) continue;
        add(label.value >= 0 && label.value < 3 ? LABEL_NAMES[label.value] : "?");
        const float x = (label.left + label.right) / 2;
        const float y = (label.top + label.bottom) / 2;
        Number* nearest = nullptr;
        for (Number& number : numbers) {
            const auto distance = [&](const Number& n) { return std::hypot(n.x - x, n.y - y); };
            if (!number.taken && (nearest == nullptr || distance(number) < distance(*nearest))) nearest = &number;
        }
        if (nearest != nullptr) {
            nearest->taken = true;
            add(std::to_string(nearest->value));
        }
    }
    for (const Number& number : numbers) {
        if (!number.taken) add(std::to_string(number.value));
    }
    return text;
}

std::vector<float> fingerprint(ModelManager& game) {
    std::vector<float> values = {static_cast<float>(game.getState()), static_cast<float>(game.score),
                                 game.player->health, game.player->position[0],
                                 static_cast<float>(game.worldDisplacement), static_cast<float>(game.particles.size())};
    for (const GroundEnemy& rabbit : game.groundEnemies) values.push_back(rabbit.position[0]);
    for (const AirEnemy& balloon : game.airEnemies) values.push_back(balloon.position[1]);
    for (const Bullet& bullet : game.bullets) values.push_back(bullet.position[1]);
    return values;
}
