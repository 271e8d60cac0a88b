// The four menu overlays. The game stretches each over 24 x 13.5 world units
// (x -2..22, y -2.5..11) in front of everything and multiplies it by a colour
// that cycles through the hues, so they are drawn in white and greys on
// transparency; black panels stay black under any tint and keep the text
// readable. The painters work in those world units, y down from the top.
#include "art.h"
#include "gameView.h"
#include "noise.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace art {

namespace {

constexpr double kMenuW = 24.0;
constexpr double kMenuH = 13.5;
// What the window shows of the overlay: x 0.4..23.6, y 0.5..13.5.
constexpr double kSafeL = 0.4, kSafeR = 23.6, kSafeT = 0.5, kSafeB = 13.5;
constexpr double kCentreX = 12.0;

const Color kWhite = hex(0xffffff);
const Color kInk = hex(0x000000);

void beginMenu(Canvas& c) {
    cairo_scale(c.cr(), c.width() / kMenuW, c.height() / kMenuH);
    cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
}

// Text in white with an ink outline, centred on x (align as textPath).
void label(cairo_t* cr, cairo_font_face_t* face, const std::string& text, double x, double baseline, double size,
           double align = 0.5, const Color& fill = kWhite, double spacing = 0.0) {
    useFont(cr, face, size);
    textPath(cr, text, x, baseline, align, spacing);
    setColor(cr, withAlpha(kInk, 0.85));
    cairo_set_line_width(cr, size * 0.14);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
}

// Big title: soft shadow, thick ink outline, light bevelled fill.
void title(cairo_t* cr, const Fonts& f, const std::string& text, double baseline, double size,
           double centreX = kCentreX) {
    useFont(cr, f.sansBold(), size);
    const double spacing = size * 0.06;
    for (int i = 6; i >= 1; --i) {
        textPath(cr, text, centreX + 0.03 * i, baseline + 0.04 * i, 0.5, spacing);
        setColor(cr, withAlpha(kInk, 0.12));
        cairo_set_line_width(cr, size * 0.12 + 0.05 * i);
        cairo_stroke(cr);
    }
    textPath(cr, text, centreX, baseline, 0.5, spacing);
    setColor(cr, kInk);
    cairo_set_line_width(cr, size * 0.12);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - size * 0.75, 0, baseline);
    addStop(g, 0, hex(0xffffff));
    addStop(g, 0.55, hex(0xf2f2f2));
    addStop(g, 0.56, hex(0xc8c8c8));
    addStop(g, 1, hex(0xe6e6e6));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Moonlit sheen along the top of the letters.
    textPath(cr, text, centreX, baseline, 0.5, spacing);
    cairo_save(cr);
    cairo_clip(cr);
    textPath(cr, text, centreX, baseline + size * 0.04, 0.5, spacing);
    setColor(cr, withAlpha(hex(0x9a9a9a), 0.9));
    cairo_set_line_width(cr, size * 0.03);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A keyboard key with its label. Returns its width.
double keycap(cairo_t* cr, const Fonts& f, const std::string& key, double x, double baseline, double size,
              bool draw = true) {
    useFont(cr, f.sansBold(), size * 0.8);
    const double tw = textWidth(cr, key);
    const double w = std::max(size * 1.25, tw + size * 0.7);
    const double h = size * 1.3;
    const double top = baseline - size * 1.0;
    if (!draw) {
        return w;
    }
    roundedRectPath(cr, x, top + size * 0.08, w, h, size * 0.22);
    setColor(cr, hex(0x6e6e6e));
    cairo_fill(cr);
    roundedRectPath(cr, x, top, w, h - size * 0.06, size * 0.22);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + h);
    addStop(g, 0, hex(0xffffff));
    addStop(g, 1, hex(0xcfcfcf));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, kInk);
    cairo_set_line_width(cr, size * 0.08);
    cairo_stroke(cr);
    useFont(cr, f.sansBold(), size * 0.8);
    textPath(cr, key, x + w / 2, top + h * 0.5 + size * 0.26, 0.5);
    setColor(cr, hex(0x101010));
    cairo_fill(cr);
    return w;
}

// One line of text and keys, e.g. "PRESS [SPACE] TO PLAY".
struct Piece {
    bool key;
    std::string text;
};

double lineWidth(cairo_t* cr, const Fonts& f, const std::vector<Piece>& pieces, double size) {
    const double gap = size * 0.35;
    double w = 0;
    for (const Piece& p : pieces) {
        if (p.key) {
            w += keycap(cr, f, p.text, 0, 0, size, false);
        } else {
            useFont(cr, f.sansBold(), size);
            w += textWidth(cr, p.text);
        }
        w += gap;
    }
    return w - gap;
}

void line(cairo_t* cr, const Fonts& f, const std::vector<Piece>& pieces, double x, double baseline, double size,
          double align = 0.5, const Color& fill = kWhite) {
    const double gap = size * 0.35;
    double pen = x - lineWidth(cr, f, pieces, size) * align;
    for (const Piece& p : pieces) {
        if (p.key) {
            pen += keycap(cr, f, p.text, pen, baseline, size);
        } else {
            label(cr, f.sansBold(), p.text, pen, baseline, size, 0.0, fill);
            useFont(cr, f.sansBold(), size);
            pen += textWidth(cr, p.text);
        }
        pen += gap;
    }
}

// Dark rounded panel with a double white border.
void panel(cairo_t* cr, double x, double y, double w, double h) {
    roundedRectPath(cr, x + 0.08, y + 0.12, w, h, 0.45);
    setColor(cr, withAlpha(kInk, 0.3));
    cairo_fill(cr);
    roundedRectPath(cr, x, y, w, h, 0.45);
    setColor(cr, withAlpha(kInk, 0.74));
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(kWhite, 0.85));
    cairo_set_line_width(cr, 0.07);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 0.16, y + 0.16, w - 0.32, h - 0.32, 0.32);
    setColor(cr, withAlpha(kWhite, 0.35));
    cairo_set_line_width(cr, 0.03);
    cairo_stroke(cr);
}

void divider(cairo_t* cr, double x0, double x1, double y) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
    addStop(g, 0, withAlpha(kWhite, 0));
    addStop(g, 0.5, withAlpha(kWhite, 0.7));
    addStop(g, 1, withAlpha(kWhite, 0));
    cairo_set_source(cr, g);
    cairo_rectangle(cr, x0, y - 0.015, x1 - x0, 0.03);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    setColor(cr, kWhite);
    starPath(cr, (x0 + x1) / 2, y, 0.04, 0.14, 4, 0);
    cairo_fill(cr);
}

// Small crescent moon, the game's emblem.
void crescent(cairo_t* cr, double cx, double cy, double r) {
    // The lit disc minus a shadow disc shifted to the upper right; the two
    // meet at points p and q.
    const double sx = cx + r * 0.55, sy = cy - r * 0.35, sr = r * 0.8;
    const double dx = sx - cx, dy = sy - cy;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double a = (r * r - sr * sr + d * d) / (2 * d);
    const double hh = std::sqrt(std::max(0.0, r * r - a * a));
    const double mx = cx + a * dx / d, my = cy + a * dy / d;
    const double px = mx + hh * dy / d, py = my - hh * dx / d;
    const double qx = mx - hh * dy / d, qy = my + hh * dx / d;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, std::atan2(py - cy, px - cx), std::atan2(qy - cy, qx - cx));
    cairo_arc_negative(cr, sx, sy, sr, std::atan2(qy - sy, qx - sx), std::atan2(py - sy, px - sx));
    cairo_close_path(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, r * 0.22);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

// Corner brackets and a hairline frame along the edges of the window, shared
// by all four overlays so that one leads into the next.
void frame(cairo_t* cr, double strength) {
    const double l = kSafeL + 0.35, r = kSafeR - 0.35, t = kSafeT + 0.35, b = kSafeB - 0.35;
    cairo_rectangle(cr, l, t, r - l, b - t);
    setColor(cr, withAlpha(kWhite, 0.35 * strength));
    cairo_set_line_width(cr, 0.035);
    cairo_stroke(cr);
    const double arm = 1.1;
    const double corners[4][4] = {{l, t, 1, 1}, {r, t, -1, 1}, {l, b, 1, -1}, {r, b, -1, -1}};
    for (const auto& k : corners) {
        cairo_move_to(cr, k[0], k[1] + k[3] * arm);
        cairo_line_to(cr, k[0], k[1]);
        cairo_line_to(cr, k[0] + k[2] * arm, k[1]);
        setColor(cr, withAlpha(kInk, 0.6 * strength));
        cairo_set_line_width(cr, 0.2);
        cairo_stroke(cr);
        cairo_move_to(cr, k[0], k[1] + k[3] * arm);
        cairo_line_to(cr, k[0], k[1]);
        cairo_line_to(cr, k[0] + k[2] * arm, k[1]);
        setColor(cr, withAlpha(kWhite, 0.95 * strength));
        cairo_set_line_width(cr, 0.09);
        cairo_stroke(cr);
        setColor(cr, withAlpha(kWhite, strength));
        starPath(cr, k[0] + k[2] * 0.45, k[1] + k[3] * 0.45, 0.04, 0.16, 4, 0);
        cairo_fill(cr);
    }
}

// Darkens the edges of the picture, leaving the middle clear.
void vignette(Canvas& c, double strength, double reach) {
    const double w = c.width();
    const double h = c.height();
    paintPixels(c, [&](double x, double y) {
        const double u = x / w * kMenuW;
        const double v = y / h * kMenuH;
        const double d = std::min({u - kSafeL, kSafeR - u, (v - kSafeT) * 1.3, (kSafeB - v) * 1.3});
        const double a = strength * std::pow(1.0 - smoothstep(-0.5, reach, d), 1.6);
        return Color{0, 0, 0, a};
    });
}

// A ribbon banner across the top with a word on it.
void banner(cairo_t* cr, const Fonts& f, const std::string& text, double y, double size) {
    useFont(cr, f.sansBold(), size);
    const double tw = textWidth(cr, text) + size * 0.08 * (text.size() - 1);
    const double half = tw / 2 + size * 1.0;
    const double h = size * 1.5;
    // Folded tails.
    for (int side : {-1, 1}) {
        const double x0 = kCentreX + side * (half - size * 0.3);
        const double x1 = kCentreX + side * (half + size * 1.1);
        cairo_move_to(cr, x0, y + size * 0.3);
        cairo_line_to(cr, x1, y + size * 0.3);
        cairo_line_to(cr, x1 - side * size * 0.45, y + size * 0.3 + h / 2);
        cairo_line_to(cr, x1, y + size * 0.3 + h);
        cairo_line_to(cr, x0, y + size * 0.3 + h);
        cairo_close_path(cr);
        setColor(cr, withAlpha(hex(0x202020), 0.85));
        cairo_fill_preserve(cr);
        setColor(cr, withAlpha(kWhite, 0.7));
        cairo_set_line_width(cr, 0.05);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, kCentreX - half, y, half * 2, h);
    setColor(cr, withAlpha(kInk, 0.78));
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(kWhite, 0.95));
    cairo_set_line_width(cr, 0.07);
    cairo_stroke(cr);
    cairo_rectangle(cr, kCentreX - half + 0.14, y + 0.14, half * 2 - 0.28, h - 0.28);
    setColor(cr, withAlpha(kWhite, 0.4));
    cairo_set_line_width(cr, 0.025);
    cairo_stroke(cr);
    label(cr, f.sansBold(), text, kCentreX, y + h / 2 + size * 0.36, size, 0.5, kWhite, size * 0.08);
}

// The main menu's keys in two columns, their first row's baseline at
// rowsTop: the car's keys on the left, pause and sound on the right, each
// column's keys right-aligned against its words.
void drawControls(cairo_t* cr, const Fonts& f, double rowsTop) {
    const double size = 0.46;
    const double keyGap = size * 0.3;  // between two keys of a row
    const double wordGap = 0.5;        // keys to their words
    const double columnGap = 1.3;      // one column's words to the next column's keys
    const double rowStep = 0.72;
    struct Row {
        std::vector<std::string> keys;
        std::string action;
    };
    struct Column {
        std::vector<Row> rows;
        double keysWidth = 0;
        double wordsWidth = 0;
    };
    Column columns[] = {
        {{{{"A", "D"}, "DRIVE"}, {{"W"}, "JUMP"}, {{"K", "L"}, "TURN CANON"}, {{"SPACE"}, "SHOOT"}}},
        {{{{"P"}, "PAUSE"}, {{"M"}, "MUTE"}, {{"\xE2\x88\x92", "="}, "VOLUME"}}},
    };
    auto keysWidth = [&](const Row& r) {
        double w = -keyGap;
        for (const std::string& k : r.keys) {
            w += keycap(cr, f, k, 0, 0, size, false) + keyGap;
        }
        return w;
    };
    double blockWidth = -columnGap;
    for (Column& col : columns) {
        for (const Row& r : col.rows) {
            col.keysWidth = std::max(col.keysWidth, keysWidth(r));
            useFont(cr, f.sansBold(), size);
            col.wordsWidth = std::max(col.wordsWidth, textWidth(cr, r.action));
        }
        blockWidth += col.keysWidth + wordGap + col.wordsWidth + columnGap;
    }
    double left = kCentreX - blockWidth / 2;
    for (size_t i = 0; i < std::size(columns); ++i) {
        const Column& col = columns[i];
        if (i > 0) {
            // A faint rule between the columns.
            const double x = left - columnGap / 2;
            cairo_move_to(cr, x, rowsTop - size * 1.05);
            cairo_line_to(cr, x, rowsTop + rowStep * 3 + size * 0.3);
            setColor(cr, withAlpha(kWhite, 0.3));
            cairo_set_line_width(cr, 0.03);
            cairo_stroke(cr);
        }
        const double keyRight = left + col.keysWidth;
        double y = rowsTop;
        for (const Row& r : col.rows) {
            double pen = keyRight - keysWidth(r);
            for (const std::string& k : r.keys) {
                pen += keycap(cr, f, k, pen, y, size) + keyGap;
            }
            label(cr, f.sansBold(), r.action, keyRight + wordGap, y, size, 0.0);
            y += rowStep;
        }
        left = keyRight + wordGap + col.wordsWidth + columnGap;
    }
}

// A transition's overlay: the framed menu under a vignette of the given
// strength and reach, a banner of the given size across its top.
void paintTransition(Canvas& c, const Fonts& f, const std::string& text, double strength, double reach, double size) {
    cairo_t* cr = c.cr();
    vignette(c, strength, reach);
    cairo_save(cr);
    beginMenu(c);
    frame(cr, 1.0);
    banner(cr, f, text, 1.35, size);
    cairo_restore(cr);
}

}  // namespace

void paintMenuInitial(Canvas& c, const Fonts& f) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    beginMenu(c);
    frame(cr, 1.0);
    title(cr, f, "ZANDREL", 4.1, 2.7);
    for (double x : {2.9, 21.1}) {
        starPath(cr, x, 2.7, 0.09, 0.5, 4, 0);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 0.1);
        cairo_stroke_preserve(cr);
        setColor(cr, kWhite);
        cairo_fill(cr);
    }
    label(cr, f.sansBold(), "RABBITS  \xE2\x80\xA2  BALLOONS  \xE2\x80\xA2  MOONLIGHT", kCentreX, 5.0, 0.42, 0.5, hex(0xdddddd),
          0.05);
    // The panel with the keys.
    const double px = 5.7, py = 5.65, pw = 12.6, ph = 6.35;
    panel(cr, px, py, pw, ph);
    line(cr, f, {{false, "PRESS"}, {true, "SPACE"}, {false, "TO PLAY"}}, kCentreX, py + 1.2, 0.62);
    divider(cr, px + 0.8, px + pw - 0.8, py + 1.78);
    label(cr, f.sansBold(), "CONTROLS", kCentreX, py + 2.45, 0.34, 0.5, hex(0xbbbbbb), 0.08);
    drawControls(cr, f, py + 3.2);
    divider(cr, px + 0.8, px + pw - 0.8, py + 5.65 - 0.05);
    line(cr, f, {{true, "ESC"}, {false, "QUIT"}}, kCentreX, py + ph + 0.95, 0.46, 0.5, hex(0xdddddd));
    cairo_restore(cr);
}

void paintMenuDeath(Canvas& c, const Fonts& f) {
    cairo_t* cr = c.cr();
    vignette(c, 0.55, 3.0);
    cairo_save(cr);
    beginMenu(c);
    frame(cr, 1.0);
    title(cr, f, "GAME OVER", 4.3, 2.5);
    label(cr, f.sansBold(), "THE RABBITS RULE THE NIGHT", kCentreX, 5.25, 0.46, 0.5, hex(0xdddddd), 0.05);
    const double px = 6.8, py = 6.1, pw = 10.4, ph = 3.7;
    panel(cr, px, py, pw, ph);
    line(cr, f, {{false, "PRESS"}, {true, "SPACE"}, {false, "FOR THE MENU"}}, kCentreX, py + 1.35, 0.6);
    divider(cr, px + 0.8, px + pw - 0.8, py + 1.95);
    line(cr, f, {{false, "PRESS"}, {true, "ESC"}, {false, "TO QUIT"}}, kCentreX, py + 2.95, 0.5, 0.5, hex(0xdddddd));
    crescent(cr, kCentreX, 6.1 + 3.7 + 1.3, 0.45);
    cairo_restore(cr);
}

void paintMenuToInitial(Canvas& c, const Fonts& f) { paintTransition(c, f, "BACK TO BASE", 0.45, 2.2, 0.7); }

void paintMenuToDeath(Canvas& c, const Fonts& f) { paintTransition(c, f, "WRECKED!", 0.75, 3.2, 0.9); }

// The pause banner. The game draws it centred in the window, one texel per
// window pixel, over the dimmed picture of the stopped game, so the menus'
// world units are drawn at the window's scale here: it matches the menu's
// panel and keys as the player saw them. Drawn like the menus, in white and
// greys on a dark panel. Everything shows inside texels x 145..880,
// y 11..240, the part the game draws (tests/assetFilesTest.cpp holds it).
void paintPaused(Canvas& c, const Fonts& f) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    const double pixelsPerUnit = GameView::PICTURE_WIDTH / (kSafeR - kSafeL);
    cairo_scale(cr, pixelsPerUnit, pixelsPerUnit);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double w = c.width() / pixelsPerUnit;
    const double centre = w / 2;
    const double pw = 13.2, ph = 4.0;
    const double px = centre - pw / 2, py = 0.24;
    panel(cr, px, py, pw, ph);
    title(cr, f, "PAUSED", py + 1.95, 1.55, centre);
    divider(cr, px + 0.8, px + pw - 0.8, py + 2.45);
    line(cr, f,
         {{false, "PRESS"}, {true, "P"}, {false, "TO RESUME"}, {false, "\xC2\xB7"}, {true, "ESC"}, {false, "MENU"}},
         centre, py + 3.35, 0.56);
    cairo_restore(cr);
}

}  // namespace art
