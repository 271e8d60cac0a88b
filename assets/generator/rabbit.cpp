// The rabbit (nine frames: sitting, ear twitch, blink, and the hop) and the
// balloon's wicker basket.
#include "art.h"
#include "noise.h"

#include <cmath>

namespace art {

using namespace palette;

namespace {

const Color kFurLight = hex(0xf6f2ff);
const Color kFur = hex(0xd8d1ee);
const Color kFurShade = hex(0x948bbb);
const Color kInnerEar = hex(0xf29bb8);

struct Point {
    double x, y;
};

// Everything that changes between frames. Coordinates are pixels of the
// 128 x 128 frame, y down; the rabbit faces left and stands on y = 117
// (the game sinks the sprite by 8.6 % of its size into the ground line).
struct Pose {
    Point body{72, 88};
    double bodyRx = 31, bodyRy = 28, bodyTilt = 0;  // tilt in radians
    Point haunch{84, 96};
    double haunchR = 20;
    Point head{45, 56};
    double headR = 23;
    // Ears: base, bend control and tip of the near (front) and far ear.
    Point earFarBase{54, 40}, earFarCtrl{60, 22}, earFarTip{66, 4};
    Point earNearBase{42, 38}, earNearCtrl{38, 20}, earNearTip{36, 3};
    Point foot{82, 112};
    double footRx = 22, footRy = 7, footTilt = 0;
    Point paw{47, 110};
    double pawTilt = 0;
    Point tail{104, 90};
    bool eyeOpen = true;
    double browTilt = 0.35;
};

// A long rounded ear along a quadratic spine from base to tip.
void earPath(cairo_t* cr, Point b, Point c, Point t, double width) {
    const int n = 24;
    Point left[n + 1], right[n + 1];
    for (int i = 0; i <= n; ++i) {
        const double s = static_cast<double>(i) / n;
        const double u = 1 - s;
        const Point p{u * u * b.x + 2 * u * s * c.x + s * s * t.x, u * u * b.y + 2 * u * s * c.y + s * s * t.y};
        const Point d{2 * u * (c.x - b.x) + 2 * s * (t.x - c.x), 2 * u * (c.y - b.y) + 2 * s * (t.y - c.y)};
        const double len = std::sqrt(d.x * d.x + d.y * d.y) + 1e-9;
        double wgt = width * (0.62 + 0.38 * std::sin(kPi * std::min(1.0, s * 1.4)));
        if (s > 0.8) {
            const double k = (s - 0.8) / 0.2;
            wgt *= std::sqrt(std::max(0.0, 1.0 - k * k));
        }
        left[i] = {p.x - d.y / len * wgt / 2, p.y + d.x / len * wgt / 2};
        right[i] = {p.x + d.y / len * wgt / 2, p.y - d.x / len * wgt / 2};
    }
    cairo_move_to(cr, left[0].x, left[0].y);
    for (int i = 1; i <= n; ++i) {
        cairo_line_to(cr, left[i].x, left[i].y);
    }
    for (int i = n; i >= 0; --i) {
        cairo_line_to(cr, right[i].x, right[i].y);
    }
    cairo_close_path(cr);
}

void rotatedEllipse(cairo_t* cr, Point c, double rx, double ry, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, tilt);
    ellipsePath(cr, 0, 0, rx, ry);
    cairo_restore(cr);
}

// Fur: lit from the upper left by the moon, outlined in ink.
void furFill(cairo_t* cr, Point c, double r, bool stroke = true) {
    cairo_pattern_t* g = cairo_pattern_create_radial(c.x - r * 0.45, c.y - r * 0.5, r * 0.1, c.x, c.y, r * 1.25);
    addStop(g, 0, kFurLight);
    addStop(g, 0.55, kFur);
    addStop(g, 1, kFurShade);
    cairo_set_source(cr, g);
    if (stroke) {
        cairo_fill_preserve(cr);
        setColor(cr, kOutline);
        cairo_set_line_width(cr, 3.2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(g);
}

void ear(cairo_t* cr, Point b, Point c, Point t, double width, bool near) {
    earPath(cr, b, c, t, width);
    furFill(cr, {(b.x + t.x) / 2, (b.y + t.y) / 2}, width * 2.2);
    const Point ib{b.x + (c.x - b.x) * 0.25, b.y + (c.y - b.y) * 0.25};
    earPath(cr, ib, c, {t.x + (c.x - t.x) * 0.18, t.y + (c.y - t.y) * 0.18}, width * 0.45);
    setColor(cr, near ? kInnerEar : mix(kInnerEar, kFurShade, 0.45));
    cairo_fill(cr);
}

void drawRabbit(cairo_t* cr, const Pose& p) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Far ear behind everything.
    ear(cr, p.earFarBase, p.earFarCtrl, p.earFarTip, 14, false);
    // Tail.
    ellipsePath(cr, p.tail.x, p.tail.y, 10, 9.5);
    furFill(cr, {p.tail.x - 3, p.tail.y - 3}, 10);
    // Body, haunch and big hind foot.
    rotatedEllipse(cr, p.body, p.bodyRx, p.bodyRy, p.bodyTilt);
    furFill(cr, p.body, std::max(p.bodyRx, p.bodyRy));
    rotatedEllipse(cr, p.foot, p.footRx, p.footRy, p.footTilt);
    furFill(cr, p.foot, p.footRx);
    // Haunch: shaded like the body, outlined only along its upper edge.
    ellipsePath(cr, p.haunch.x, p.haunch.y, p.haunchR, p.haunchR * 0.95);
    furFill(cr, {p.haunch.x, p.haunch.y}, p.haunchR, false);
    cairo_new_path(cr);
    cairo_arc(cr, p.haunch.x, p.haunch.y, p.haunchR * 0.97, kPi * 1.0, kPi * 1.75);
    setColor(cr, withAlpha(kOutline, 0.75));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // Head.
    ellipsePath(cr, p.head.x, p.head.y, p.headR * 1.05, p.headR);
    furFill(cr, p.head, p.headR);
    // Near ear over the head.
    ear(cr, p.earNearBase, p.earNearCtrl, p.earNearTip, 15, true);
    // Front paw.
    rotatedEllipse(cr, p.paw, 8.5, 6.5, p.pawTilt);
    furFill(cr, p.paw, 8.5);
    // Face: cheek, eye, brow, nose, mouth, whiskers.
    const double r = p.headR;
    const Point eye{p.head.x - r * 0.38, p.head.y - r * 0.08};
    ellipsePath(cr, p.head.x - r * 0.35, p.head.y + r * 0.38, r * 0.22, r * 0.13);
    setColor(cr, withAlpha(hex(0xff8fb0), 0.55));
    cairo_fill(cr);
    if (p.eyeOpen) {
        ellipsePath(cr, eye.x, eye.y, r * 0.2, r * 0.26);
        setColor(cr, hex(0x1b1030));
        cairo_fill(cr);
        ellipsePath(cr, eye.x - r * 0.06, eye.y - r * 0.1, r * 0.08, r * 0.09);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
        ellipsePath(cr, eye.x + r * 0.07, eye.y + r * 0.1, r * 0.04, r * 0.04);
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, eye.x - r * 0.22, eye.y + r * 0.02);
        cairo_curve_to(cr, eye.x - r * 0.1, eye.y + r * 0.16, eye.x + r * 0.1, eye.y + r * 0.16, eye.x + r * 0.22,
                       eye.y + r * 0.02);
        setColor(cr, hex(0x1b1030));
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
    }
    // A mischievous brow: these rabbits mean trouble.
    cairo_move_to(cr, eye.x - r * 0.26, eye.y - r * 0.34 - p.browTilt * r * 0.12);
    cairo_line_to(cr, eye.x + r * 0.24, eye.y - r * 0.32 + p.browTilt * r * 0.16);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    const Point nose{p.head.x - r * 0.95, p.head.y + r * 0.18};
    ellipsePath(cr, nose.x + 1, nose.y, r * 0.13, r * 0.1);
    setColor(cr, hex(0xe0607f));
    cairo_fill(cr);
    cairo_move_to(cr, nose.x + 2, nose.y + r * 0.1);
    cairo_curve_to(cr, nose.x + 2, nose.y + r * 0.3, nose.x + r * 0.3, nose.y + r * 0.3, nose.x + r * 0.32,
                   nose.y + r * 0.22);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    setColor(cr, withAlpha(kMoonLight, 0.8));
    cairo_set_line_width(cr, 1.0);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, nose.x + r * 0.25, nose.y + r * 0.12 + i * 2.5);
        cairo_line_to(cr, nose.x - r * 0.35, nose.y + r * 0.05 + i * 5.5);
        cairo_stroke(cr);
    }
}

Pose sitting() { return Pose{}; }

// The jump, frame by frame, every field of the pose in the order of Pose:
// body, bodyRx, bodyRy, bodyTilt, haunch, haunchR, head, headR;
// far ear (base, bend, tip), near ear (base, bend, tip);
// foot, footRx, footRy, footTilt, paw, pawTilt, tail, eyeOpen, browTilt.
const Pose JUMP_POSES[] = {
    // getting ready: head down, ears going back
    {{72, 92}, 31, 25, 0, {86, 98}, 20, {40, 64}, 23,
     {50, 46}, {64, 28}, {82, 16}, {40, 46}, {48, 24}, {62, 10},
     {82, 112}, 22, 7, 0, {36, 111}, 0, {104, 90}, true, 0.35},
    // deep crouch, coiled
    {{74, 96}, 34, 22, 0, {90, 100}, 21, {38, 72}, 22,
     {50, 54}, {72, 40}, {100, 42}, {40, 55}, {60, 38}, {88, 34},
     {86, 113}, 22, 7, 0, {32, 111}, 0, {110, 94}, true, 0.35},
    // take-off: stretched out, hind legs pushing back
    {{66, 68}, 38, 22, 0.45, {88, 82}, 18, {30, 44}, 22,
     {44, 30}, {68, 20}, {96, 22}, {34, 28}, {56, 12}, {84, 10},
     {106, 104}, 20, 7, 0.9, {20, 68}, -0.8, {104, 66}, true, 0.35},
    // airborne, coming down: front paws reaching for the ground
    {{66, 62}, 35, 25, -0.3, {86, 58}, 19, {32, 72}, 22,
     {46, 54}, {62, 28}, {72, 8}, {36, 55}, {46, 26}, {50, 4},
     {98, 76}, 19, 7, -0.5, {26, 98}, 1.1, {106, 48}, true, 0.35},
    // landing: squashed, ears flopping forward
    {{70, 97}, 35, 21, 0, {86, 100}, 19, {38, 78}, 22,
     {50, 58}, {46, 30}, {30, 20}, {40, 60}, {30, 38}, {12, 34},
     {84, 113}, 24, 7, 0, {34, 112}, 0, {106, 96}, false, 0.35},
};

// A pose drawn into the frame, whatever its size: poses are in 128 x 128 pixels.
void paintPose(Canvas& c, const Pose& p) {
    cairo_save(c.cr());
    cairo_scale(c.cr(), c.width() / 128.0, c.height() / 128.0);
    drawRabbit(c.cr(), p);
    cairo_restore(c.cr());
}

}  // namespace

void paintRabbitIdle(Canvas& c, int frame) {
    Pose p = sitting();
    if (frame == 2) {
        // Ear twitch: the near ear flops forward at its middle.
        p.earNearCtrl = {34, 20};
        p.earNearTip = {16, 12};
        p.earFarTip = {70, 6};
    } else if (frame == 3) {
        // Breathing in: a little taller, nose up.
        p.body = {72, 87};
        p.bodyRy = 29;
        p.head = {45, 54};
        p.earNearBase = {42, 36};
        p.earNearCtrl = {37, 18};
        p.earNearTip = {34, 2};
        p.earFarBase = {54, 38};
        p.earFarCtrl = {61, 20};
        p.earFarTip = {68, 3};
    } else if (frame == 4) {
        p.eyeOpen = false;
    }
    paintPose(c, p);
}

void paintRabbitJump(Canvas& c, int frame) {
    const int index = frame >= 1 && frame <= 4 ? frame - 1 : 4;  // any other frame lands
    paintPose(c, JUMP_POSES[index]);
}

namespace {
// Ropes from the basket's rim (halfTop either side of the middle, at rimY) to
// the envelope's mouth; px is one pixel in the basket's units.
void drawRopes(cairo_t* cr, double halfTop, double rimY, double px) {
    const BalloonShape shape = balloonShape();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double side : {-1.0, -0.35, 0.35, 1.0}) {
        cairo_move_to(cr, side * halfTop * 0.92, rimY);
        cairo_line_to(cr, side * shape.mouthRadius * 0.95, shape.mouthY - 0.02);
        setColor(cr, withAlpha(kOutline, 0.9));
        cairo_set_line_width(cr, 2.6 * px);
        cairo_stroke(cr);
        cairo_move_to(cr, side * halfTop * 0.92, rimY);
        cairo_line_to(cr, side * shape.mouthRadius * 0.95, shape.mouthY - 0.02);
        setColor(cr, hex(0xc9b48a));
        cairo_set_line_width(cr, 1.2 * px);
        cairo_stroke(cr);
    }
}
}  // namespace

void paintBasket(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    const double h = c.height();
    // The image spans the balloon's unit sphere from x -1 to 1 and y 0 down
    // to -2.5 (the game draws it 1 x 1.25 units at scale 0.5). Work in those
    // units, y up.
    cairo_save(cr);
    cairo_scale(cr, w / 2.0, -h / 2.5);
    cairo_translate(cr, 1.0, 0.0);
    const double rimY = -1.72;
    const double bottomY = -2.42;
    const double halfTop = 0.62;
    const double halfBottom = 0.5;
    const double px = 2.0 / w;  // one pixel in these units
    drawRopes(cr, halfTop, rimY, px);
    // Wicker body: a tapered tub with woven bands.
    cairo_move_to(cr, -halfTop, rimY);
    cairo_line_to(cr, halfTop, rimY);
    cairo_line_to(cr, halfBottom, bottomY + 0.08);
    cairo_curve_to(cr, halfBottom - 0.02, bottomY, halfBottom - 0.06, bottomY, halfBottom - 0.1, bottomY);
    cairo_line_to(cr, -halfBottom + 0.1, bottomY);
    cairo_curve_to(cr, -halfBottom + 0.06, bottomY, -halfBottom + 0.02, bottomY, -halfBottom, bottomY + 0.08);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(-halfTop, 0, halfTop, 0);
    addStop(g, 0, hex(0xd9a35e));
    addStop(g, 0.45, hex(0xb27638));
    addStop(g, 1, hex(0x6e4323));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // Weave: rows of short slanted strokes, alternating direction.
    const int rows = 6;
    for (int r = 0; r < rows; ++r) {
        const double y0 = rimY - (r + 0.5) * (rimY - bottomY) / rows;
        const double dy = (rimY - bottomY) / rows * 0.4;
        for (double x = -0.7; x < 0.7; x += 0.16) {
            const double o = (r % 2) ? 0.08 : 0.0;
            cairo_move_to(cr, x + o - 0.05, y0 - dy);
            cairo_line_to(cr, x + o + 0.05, y0 + dy);
        }
        setColor(cr, withAlpha(hex(0x4a2a14), 0.75));
        cairo_set_line_width(cr, 1.2 * px);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 2.2 * px);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Padded rim.
    roundedRectPath(cr, -halfTop - 0.06, rimY - 0.06, (halfTop + 0.06) * 2, 0.16, 0.06);

    g = cairo_pattern_create_linear(0, rimY + 0.1, 0, rimY - 0.06);
    addStop(g, 0, hex(0xe8c08a));
    addStop(g, 1, hex(0x8a5a2e));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 2.0 * px);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace art
