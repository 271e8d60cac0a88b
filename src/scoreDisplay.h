// ScoreDisplay: the score in the window. In play (and the transitions into
// and out of it) the running score sits in the top-right corner, popping when
// a point is won and flashing red when one is lost; the death menu shows the
// final score, large, beside the best of this run; the main menu, once a game
// has been played, shows the last score and the best, small, in its
// bottom-right corner. It keeps only its own timing, the pop and the flash:
// the game core keeps the state, the score, the best and the last, hands them
// over each time the display lays out or draws, and tells it when a point is
// won or lost.
//
// All glyphs come from one texture (textures/SCORE_GLYPHS.png, drawn by the
// asset generator) whose texels show one for one as window pixels, and all
// quads of a frame reach the driver in one draw call from a preallocated
// vertex array.
#pragma once

#include <GL/gl.h>

#include <array>
#include <string>

#include "Enums.h"
#include "scoreGlyphLayout.h"

class ScoreDisplay {
public:
    // The glyph texture's rows of cells, as the generator draws them.
    using GlyphRow = ScoreGlyphLayout::GlyphRow;
    using Label = ScoreGlyphLayout::Label;

    static constexpr int TEXTURE_WIDTH = ScoreGlyphLayout::TEXTURE_WIDTH;
    static constexpr int TEXTURE_HEIGHT = ScoreGlyphLayout::TEXTURE_HEIGHT;
    static constexpr const GlyphRow& BIG_DIGITS = ScoreGlyphLayout::BIG_DIGITS;      // the death menu's final score
    static constexpr const GlyphRow& PLAY_DIGITS = ScoreGlyphLayout::PLAY_DIGITS;    // in play; the death menu's best
    static constexpr const GlyphRow& SMALL_DIGITS = ScoreGlyphLayout::SMALL_DIGITS;  // the main menu's corner
    static constexpr const GlyphRow& LABELS = ScoreGlyphLayout::LABELS;              // SCORE, BEST, LAST
    static constexpr int MAX_SHOWN = 999999;  // larger scores show as this
    static constexpr int MAX_DIGITS = 6;
    static constexpr int MAX_QUADS = 2 * MAX_DIGITS + 2;  // two numbers and two labels
    static constexpr int PLAY_RIGHT = 1256;  // right edge of the number in play, pixels from the left
    static constexpr int PLAY_TOP = 12;      // its top, pixels from the top
    static const float POP_SECONDS;       // a rise grows the number and settles it back within this
    static const float POP_GROW_SECONDS;  // the growing part
    static const float POP_GROWTH;        // extra size at the peak, a fraction of the normal size
    static const float FLASH_SECONDS;     // how long a fall shows red

    // What the game core hands over to be shown.
    struct Facts {
        Enums::GameState state = Enums::STATE_INITIAL;
        int score = 0;        // the game on's
        int best = 0;         // the best score of this run
        int last = 0;         // the last game's score
        bool played = false;  // a game has ended since start: the menu shows LAST and BEST
    };

    // One vertex of a glyph quad as glDrawArrays reads it.
    struct GlyphVertex {
        float s, t;     // texture coordinates
        float x, y, z;  // window pixels, y down; z in front of everything the world draws
    };

    GLuint texture = 0;  // 0 when the glyphs did not load: nothing is drawn
    float popSecondsLeft = 0.0f;
    float flashSecondsLeft = 0.0f;
    std::array<GlyphVertex, MAX_QUADS * 4> vertices{};  // filled by layout(), drawn by draw()
    int quadCount = 0;

    // Loads the glyph texture; a missing or broken file prints one message
    // naming it, and the game plays on without numbers.
    bool load(const std::string& path);
    void release();

    // Entering a state: the menu and a game's start end a pop or flash still running.
    void onState(Enums::GameState newState);
    // What happened in the game on: the number pops, or flashes red.
    void pointWon();
    void pointLost();
    // One step: the pop and the flash run down.
    void update(float dt);
    static int shownValue(int score);  // clamped to 0..MAX_SHOWN
    static int digitCount(int value);
    static int numberWidth(int value, const GlyphRow& row);  // pixels
    float popScale() const;  // 1 when not popping
    bool flashing() const;

    // Lays out the glyphs of the facts' state into vertices and quadCount.
    void layout(const Facts& facts);
    // Lays out and draws, in one draw call, over whatever has been drawn;
    // playAlpha fades the number in play with the transitions.
    void draw(float playAlpha, const Facts& facts);

private:
    void layoutPlay(int score);
    void layoutDeath(int score, int best);
    void layoutMenu(int last, int best);
    // A number with its right edge at right (window pixels), scaled by
    // scale about (anchorX, anchorY).
    void addNumber(int value, const GlyphRow& row, float right, float top, float scale = 1.0f, float anchorX = 0.0f,
                   float anchorY = 0.0f);
    void addLabel(Label label, float left, float top);
    void addQuad(float left, float top, float right, float bottom, int texelLeft, int texelTop, int texelRight,
                 int texelBottom);
};
