// Review sheet: a mock-up of a game frame and of the menu built from the
// rendered files, then every texture on a checkerboard with its name and size.
#include "art.h"
#include "assetTable.h"
#include "gameView.h"
#include "noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace art {

namespace {

using AssetTable::textureFile;

// The texture `later` frames after first in a numbered family of the asset table.
AssetTable::TextureId frame(AssetTable::TextureId first, int later) {
    // Plain arithmetic without a range check: the ids of a family must be consecutive, and the
    // offset must stay inside it.
    return static_cast<AssetTable::TextureId>(first + later);
}

// A PNG as a cairo surface (premultiplied), optionally multiplied by a tint
// the way the game's modulate mode does it.
cairo_surface_t* toSurface(const Image8& img, const Color& tint = Color{1, 1, 1, 1}) {
    // The caller owns the returned surface; Library keeps it and destroys it. The image must have
    // four channels, which readPng() guarantees.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
            const double a = p[3] / 255.0 * tint.a;
            // Tints and premultiplies in one step, since cairo wants colour already multiplied by
            // alpha. A byte of 200 with tint 0.5 and alpha 128 gives 200 * 0.5 * 0.502, stored as
            // 50.
            auto ch = [&](int i, double t) { return static_cast<uint32_t>(std::lround(p[i] * t * a)); };
            row[x] = (static_cast<uint32_t>(std::lround(a * 255)) << 24) | (ch(0, tint.r) << 16) | (ch(1, tint.g) << 8) |
                     ch(2, tint.b);
        }
    }
    // Pixels were written behind cairo's back, so it must be told before the surface is used as a
    // source.
    cairo_surface_mark_dirty(s);
    return s;
}

// Loads each texture file once and keeps both the decoded image and one cairo surface per tint.
// Entries are added on first request and stay until destruction, and std::map never moves them, so
// the pointers handed out remain valid while the Library lives. Callers must not destroy the
// surfaces. It is not copyable, because two copies would release the same surfaces.
class Library {
public:
    explicit Library(std::string dir) : dir_(std::move(dir)) {}
    ~Library() {
        for (auto& kv : surfaces_) {
            cairo_surface_destroy(kv.second);
        }
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Never returns null. An unreadable file is remembered in missing_ and replaced by a
    // placeholder, so drawing can go on and the failure is reported at the end.
    const Image8* image(const std::string& name) {
        auto it = images_.find(name);
        if (it == images_.end()) {
            Image8 img;
            if (!readPng(dir_ + "/" + name, img)) {
                missing_ = true;
                // One opaque magenta pixel, which stretches over the whole quad and stands out. It
                // is cached like a real image, so the file is not tried again.
                img = Image8{1, 1, 4, {255, 0, 255, 255}};
            }
            it = images_.emplace(name, std::move(img)).first;
        }
        return &it->second;
    }
    cairo_surface_t* surface(const std::string& name, const Color& tint = Color{1, 1, 1, 1}) {
        char key[160];
        // The tint is part of the key, to three decimals, so the same file drawn in two tints gets
        // two surfaces.
        std::snprintf(key, sizeof key, "%s/%.3f/%.3f/%.3f/%.3f", name.c_str(), tint.r, tint.g, tint.b, tint.a);
        auto it = surfaces_.find(key);
        if (it == surfaces_.end()) {
            it = surfaces_.emplace(key, toSurface(*image(name), tint)).first;
        }
        return it->second;
    }
    bool missing() const { return missing_; }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::map<std::string, Image8> images_;
    std::map<std::string, cairo_surface_t*> surfaces_;
    bool missing_ = false;
};

// The game's view: eye at (10, 4, 150) looking down -z; at z = 0 the window
// shows about x -1.6..21.6 and y -2.5..10.5.
struct View {
    cairo_t* cr;
    double scale;  // output pixels per pixel of the game's picture

    // Starts drawing in world units at depth z.
    void begin(double z) const {
        // Perspective factor: 1 at z = 0 and 150 / 180 = 0.83 at z = -30, so farther layers shrink
        // towards the eye's axis. Depths must stay below 150, where the eye is.
        const double k = 150.0 / (150.0 - z);
        cairo_save(cr);
        cairo_scale(cr, scale, scale);
        // The calls act on a point in reverse order: it is moved relative to the eye, scaled with
        // y flipped to point up, then shifted to the picture's centre. World (10, 4) therefore
        // lands on (640, 360) at every depth, while (20, 4) lands at x = 1191.7 for z = 0 and
        // about 1099.8 for z = -30.
        cairo_translate(cr, 640, 360);
        cairo_scale(cr, 55.17 * k, -55.38 * k);
        cairo_translate(cr, -10, -4);
    }
    // Undoes the save in begin(), so the two must be called in pairs.
    void end() const { cairo_restore(cr); }
};

// Draws texture rectangle (u0, v0)-(u1, v1) in image pixels (v down) of
// surface s over the world rectangle, as the game's textured quads do.
void quad(cairo_t* cr, cairo_surface_t* s, double u0, double v0, double u1, double v1, double left, double right,
          double top, double bottom, double repeatX = 1.0) {
    cairo_save(cr);
    // The clip is set while coordinates are still world units; it cuts off the rest of the sheet,
    // which the paint below would otherwise show as well.
    cairo_rectangle(cr, left, bottom, right - left, top - bottom);
    cairo_clip(cr);
    cairo_translate(cr, left, top);
    // Maps image pixels to world units. The negative y scale cancels the flip made by View, so
    // pictures stand upright. With repeatX = 1.8 over 50 units, one copy of the image spans 50 /
    // 1.8 = 27.8 units.
    cairo_scale(cr, (right - left) / ((u1 - u0) * repeatX), -(top - bottom) / (v1 - v0));
    cairo_translate(cr, -u0, -v0);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    // Repeating needs the image to wrap; otherwise the edge pixels are extended, so bilinear
    // filtering does not fade to transparent at the border.
    cairo_pattern_set_extend(cairo_get_source(cr), repeatX != 1.0 ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The size comes from the decoded file, so a texture of any resolution fills the same world
// rectangle. Pass top greater than bottom, as y points up.
void whole(Library& lib, cairo_t* cr, const std::string& name, double left, double right, double top, double bottom,
           const Color& tint = Color{1, 1, 1, 1}) {
    const Image8* img = lib.image(name);
    quad(cr, lib.surface(name, tint), 0, 0, img->width, img->height, left, right, top, bottom);
}

// A quad rotated by deg (counter-clockwise) about a pivot, in world units.
void rotated(cairo_t* cr, double px, double py, double deg, const std::function<void()>& draw) {
    cairo_save(cr);
    // Moves the pivot to the origin, turns, and moves it back, so draw() can use the coordinates
    // of the unrotated quad. A positive angle is counter-clockwise only because View makes y point
    // up.
    cairo_translate(cr, px, py);
    cairo_rotate(cr, deg * kPi / 180.0);
    cairo_translate(cr, -px, -py);
    draw();
    cairo_restore(cr);
}

// One row per line of comma-separated numbers. A file that cannot be opened yields no rows, and a
// field that is not a number reads as 0.
std::vector<std::vector<double>> readKernel(const std::string& path) {
    std::vector<std::vector<double>> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<double> row;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, ',')) {
            row.push_back(std::atof(field.c_str()));
        }
        rows.push_back(row);
    }
    return rows;
}

// Stand-in for the lit mountain meshes: silhouettes from the kernel.
void mockMountains(const View& v, const std::string& kernelPath) {
    const auto k = readKernel(kernelPath);
    // The outline divides by the number of rows minus one, so it needs at least two. A missing
    // kernel simply leaves the mountains out.
    if (k.size() < 2) {
        return;
    }
    const struct {
        double x, z, width, height;
    } peaks[] = {{-1, -24, 9, 1.0}, {7, -20, 7, 0.9}, {15, -26, 9, 1.1}, {22, -18, 6, 0.8}, {3, -10, 6, 0.7}, {12, -8, 8, 0.85}};
    for (const auto& p : peaks) {
        v.begin(p.z);
        cairo_t* cr = v.cr;
        cairo_move_to(cr, p.x, -1);
        const size_t n = k.size();
        for (size_t a = 0; a < n; ++a) {
            // The highest value of each row becomes one point of the skyline, as if the rows were
            // seen end on. Starting from 0 keeps negative values from dipping below the base.
            double m = 0;
            for (double val : k[a]) {
                m = std::max(m, val);
            }
            // Spreads the rows evenly over the peak's width, above a base at y = -1. With height
            // 1.0, a row maximum of 0.5 reaches -1 + 2 + 0.05 = 1.05.
            cairo_line_to(cr, p.x + p.width * a / (n - 1), -1 + 4 * p.height * m + 0.05);
        }
        cairo_line_to(cr, p.x + p.width, -1);
        cairo_close_path(cr);
        // Depth tint: 0 for the peak at z = -8 and 0.9 for the one at z = -26, which is drawn
        // almost wholly in the violet haze colour.
        const double fog = (-p.z - 8) / 20.0;
        setColor(cr, mix(hex(0x3c383a), hex(0x2a2548), fog));
        cairo_fill(cr);
        v.end();
    }
}

// The balloon mesh from models/, centred and scaled like the game's loader,
// flat shaded with a light from the upper left, far triangles first.
void mockBalloon(cairo_t* cr, const std::string& objPath, double bx, double by, double scale) {
    std::ifstream in(objPath);
    std::vector<std::array<double, 3>> v;
    std::vector<std::array<int, 3>> tris;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "v") {
            std::array<double, 3> p{};
            ls >> p[0] >> p[1] >> p[2];
            v.push_back(p);
        } else if (tag == "f") {
            std::array<int, 3> t{};
            // Reads three plain integers, so the file must hold triangles without slash-separated
            // texture or normal indices.
            ls >> t[0] >> t[1] >> t[2];
            // OBJ numbers vertices from 1, the vector from 0.
            tris.push_back({t[0] - 1, t[1] - 1, t[2] - 1});
        }
    }
    // Also covers a file that could not be opened; the centring below divides by the vertex count.
    if (v.empty()) {
        return;
    }
    // The centre is the mean of all vertices, not the middle of the bounding box, so denser parts
    // of the mesh pull it towards them.
    std::array<double, 3> c{0, 0, 0};
    for (const auto& p : v) {
        for (int k = 0; k < 3; ++k) {
            c[k] += p[k] / static_cast<double>(v.size());
        }
    }
    double maxD = 0;
    for (const auto& p : v) {
        maxD = std::max(maxD, std::hypot(p[0] - c[0], p[1] - c[1], p[2] - c[2]));
    }
    // The farthest vertex ends up at distance 1 from the centre, which makes the scale argument
    // the balloon's radius in world units.
    for (auto& p : v) {
        for (int k = 0; k < 3; ++k) {
            p[k] = (p[k] - c[k]) / maxD;
        }
    }
    struct Face {
        double depth;
        std::array<int, 3> t;
        double shade;
    };
    std::vector<Face> faces;
    const double lx = -0.45, ly = 0.6, lz = 0.66;
    for (const auto& t : tris) {
        const auto &a = v[t[0]], &b = v[t[1]], &d = v[t[2]];
        const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double e2[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
        double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
        const double len = std::hypot(n[0], n[1], n[2]) + 1e-12;
        // The eye is on the +z side, so triangles whose normal does not point that way are
        // dropped. This relies on the mesh listing its corners counter-clockwise as seen from
        // outside.
        if (n[2] <= 0) {
            continue;
        }
        const double diff = std::max(0.0, (n[0] * lx + n[1] * ly + n[2] * lz) / len);
        // The sum of the three z values sorts like their average. Shade runs from 0.3 for a face
        // turned away from the light to about 1 for one facing it, as the light vector is almost
        // of unit length.
        faces.push_back({a[2] + b[2] + d[2], t, 0.3 + 0.7 * diff});
    }
    // Smallest z is farthest from the eye, so nearer triangles are painted over farther ones;
    // there is no depth buffer here.
    std::sort(faces.begin(), faces.end(), [](const Face& x, const Face& y) { return x.depth < y.depth; });
    const Color base = hex(0xc8504a);
    for (const Face& f : faces) {
        for (int k = 0; k < 3; ++k) {
            const auto& p = v[f.t[k]];
            const double x = bx + p[0] * scale;
            const double y = by + p[1] * scale;
            k == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        setColor(cr, Color{base.r * f.shade, base.g * f.shade, base.b * f.shade, 1});
        // A hairline in the face's own colour covers the seams that antialiasing leaves between
        // neighbouring triangles.
        cairo_set_line_width(cr, 0.004);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    }
}

// The car with the canon raised 45 degrees.
void mockCar(Library& lib, cairo_t* cr) {
    cairo_surface_t* car = lib.surface(textureFile(AssetTable::CAR));
    const double cx = 0.6;
    const double w = 2.25;
    // Pixel distances of the car sheet become world units: 206 pixels of body are 2.25 wide and
    // 184 are 2 high. The pivot is at body pixel x = 195, and half the barrel's thickness above
    // its lower edge, about 1.73 units above the ground. The canon is drawn before the body so
    // that the ball mount covers its root.
    rotated(cr, cx + 195.0 / 206 * w, 153.0 / 184 * 2 + 12.0 / 206 * w / 2, 45, [&] {
        quad(cr, car, 403, 64, 436, 76, cx + 195.0 / 206 * w, cx + 195.0 / 206 * w + 33.0 / 206 * w,
             153.0 / 184 * 2 + 12.0 / 206 * w, 153.0 / 184 * 2);
    });
    quad(cr, car, 41, 45, 247, 229, cx, cx + w, 2, 0);
    const double d1 = 30.0 / 206 * w;
    const double d2 = 104.0 / 206 * w;
    // Left edges of the wheels in body pixels: centre minus radius, 34 - 15 = 19 and 122 - 52 =
    // 70. They must agree with the places drawBody() leaves for them.
    const double x1 = cx + 19.0 / 206 * w;
    const double x2 = cx + 70.0 / 206 * w;
    // Both wheels stand on y = 0 and turn about their own centres; the negative angles turn them
    // clockwise, as if the car had rolled to the right.
    rotated(cr, x1 + d1 / 2, d1 / 2, -200, [&] { quad(cr, car, 310, 199, 340, 229, x1, x1 + d1, d1, 0); });
    rotated(cr, x2 + d2 / 2, d2 / 2, -60, [&] { quad(cr, car, 369, 125, 473, 229, x2, x2 + d2, d2, 0); });
}

// What only play shows: the fire trail and dust, the muzzle's PEW, the car,
// its shots in the air and a blast on the ground.
void mockPlay(Library& lib, cairo_t* cr) {
    // Fire trail and dust particles.
    Rng rng(5);
    for (int i = 0; i < 14; ++i) {
        const double t = i / 14.0;
        // t runs from 0 to 13/14, so the offset goes from 0 to int(8.26) = 8 and stays within nine
        // frames. Later particles are also smaller and lie farther back along the trail.
        const std::string name = textureFile(frame(AssetTable::FIRE_PARTICLE_01, static_cast<int>(t * 8.9)));
        const double sz = 0.12 - 0.06 * t;
        const double px = 5.6 - t * 1.6 + rng.range(-0.05, 0.05);
        const double py = 3.4 - t * 1.6 + rng.range(-0.05, 0.05);
        whole(lib, cr, name, px - sz / 2, px + sz / 2, py + sz / 2, py - sz / 2);
    }
    for (int i = 0; i < 6; ++i) {
        const double px = 0.2 - i * 0.15;
        const double py = 0.15 + 0.1 * i;
        const AssetTable::TextureId dust = i % 2 ? AssetTable::GRASS_PARTICLE : AssetTable::GROUND_PARTICLE;
        whole(lib, cr, textureFile(dust), px, px + 0.06, py + 0.06, py);
    }
    // Drawn before the car, so the car covers any part they share.
    whole(lib, cr, textureFile(AssetTable::PEW), 2.2, 2.65, 3.0, 2.55);
    mockCar(lib, cr);
    // Bullets, rotated about their lower left corner.
    for (int i = 0; i < 2; ++i) {
        const double bx = 5.6 + i * 2.3;
        const double by = 3.2 + i * 2.3;
        const std::string name = textureFile(frame(AssetTable::BULLET_01, 1 + i));
        rotated(cr, bx, by, 45, [&] { whole(lib, cr, name, bx, bx + 1, by + 0.5, by); });
    }
    // An explosion where a shot met the ground.
    whole(lib, cr, textureFile(AssetTable::EXPLOSION_04), 16.4, 18.4, 1.4, -0.6);
}

// Draws one picture at (x0, y0) of the sheet from back to front, as the order of the calls alone
// decides what covers what. With menu set, the car and its shots are left out, the moon has its
// full size and the menu overlay comes last.
void mockFrame(Library& lib, cairo_t* cr, double x0, double y0, double scale, bool menu) {
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    // Several layers reach beyond the window; the clip keeps them from spilling over the rest of
    // the sheet.
    cairo_rectangle(cr, 0, 0, GameView::PICTURE_WIDTH * scale, GameView::PICTURE_HEIGHT * scale);
    cairo_clip(cr);
    setColor(cr, hex(0x000000));
    cairo_paint(cr);
    View v{cr, scale};
    v.begin(-30);
    // At this depth the window shows 23.2 * 180 / 150 = 27.8 units across, which the 28 units from
    // -4 to 24 just cover.
    whole(lib, cr, textureFile(AssetTable::BACKGROUND), -4, 24, 12, -2);
    whole(lib, cr, textureFile(AssetTable::NIGHTSKY), -4, 24, 12, 5);
    const double s = menu ? 0.0 : 0.2;  // the moon shrinks with the car's health
    // The inset applies to all four sides, so the moon shrinks about its centre: 2 units wide in
    // the menu, 1.6 in play.
    whole(lib, cr, textureFile(AssetTable::MOON), -1 + s, 1 - s, 10 - s, 8 + s);
    v.end();
    mockMountains(v, lib.dir() + "/../models/mountain1.kernel");
    v.begin(-29.5);
    whole(lib, cr, textureFile(AssetTable::CLOUD_A), 3, 8, 6.5, 4);
    whole(lib, cr, textureFile(AssetTable::CLOUD_B), 13, 16.4, 8.2, 6.5);
    v.end();
    v.begin(0);
    if (!menu) mockPlay(lib, cr);
    // Rabbits: one sitting, one in the air.
    whole(lib, cr, textureFile(AssetTable::RABBIT_IDLE_01), 11, 12.5, -0.14 + 1.5, -0.14);
    whole(lib, cr, textureFile(AssetTable::RABBIT_JUMP_04), 8.8, 10.4, -0.15 + 1.15 * 1.6 + 1.6,
          -0.15 + 1.15 * 1.6);
    whole(lib, cr, textureFile(AssetTable::RABBIT_JUMP_02), 19.5, 20.8, -0.1 - 0.1 + 1.3, -0.1 - 0.1);
    // A balloon: a shaded disc stands in for the lit envelope mesh.
    const double bx = 14.5;
    const double by = 6.2;
    // The passenger comes first and the basket last, so the basket hides the rabbit's lower part.
    whole(lib, cr, textureFile(AssetTable::RABBIT_IDLE_01), bx - 0.55, bx + 0.45, by - 0.1, by - 1.1);
    mockBalloon(cr, lib.dir() + "/../models/sphere.obj", bx, by, 0.5);
    whole(lib, cr, textureFile(AssetTable::BASKET), bx - 0.5, bx + 0.5, by, by - 1.25);
    v.end();
    // Ground strips (texture repeated 1.8 times over 50 units).
    v.begin(1);
    const std::string ground = textureFile(AssetTable::GROUND);
    // Nearer than the play layer and drawn after it, so the strip overlaps whatever reaches below
    // its top edge.
    quad(cr, lib.surface(ground), 0, 0, lib.image(ground)->width, lib.image(ground)->height, -20, 30, 0.4, -3, 1.8);
    v.end();
    if (menu) {
        v.begin(3);
        // The tint multiplies the overlay's channels: white turns into (0, 255, 217).
        whole(lib, cr, textureFile(AssetTable::MENU_INITIAL), -2, 22, 11, -2.5, Color{0.0, 1.0, 0.85, 1.0});
        v.end();
    }
    cairo_restore(cr);
}

}  // namespace

// The textures must already be rendered into textureDir, with the models in a sibling folder named
// models. The table supplies the order and the alpha label, while pictures and sizes come from the
// files, so the sheet shows what was really written.
bool writeContactSheet(const std::string& textureDir, const std::string& outPath, const Fonts& fonts) {
    Library lib(textureDir);
    const auto table = textureTable();
    const int cols = 8;
    const int cell = 256;
    const int pad = 24;
    const int label = 44;
    const double mockScale = 0.8;
    const int mockH = static_cast<int>(GameView::PICTURE_HEIGHT * mockScale);
    const int width = cols * (cell + pad) + pad;
    // Rounds up so that a partly filled last row gets its space: 9 textures in 8 columns give (9 +
    // 7) / 8 = 2 rows.
    const int rows = (static_cast<int>(table.size()) + cols - 1) / cols;
    // The grid starts below the two mock-ups, which are stacked with padding around them.
    const int gridTop = 2 * (mockH + pad) + pad;
    const int height = gridTop + rows * (cell + label + pad) + pad;
    Canvas sheet(width, height);
    cairo_t* cr = sheet.cr();
    setColor(cr, hex(0x202028));
    cairo_paint(cr);
    mockFrame(lib, cr, pad, pad, mockScale, false);
    mockFrame(lib, cr, pad, pad * 2 + mockH, mockScale, true);
    useFont(cr, fonts.sansBold(), 20);
    setColor(cr, hex(0xe0e0e8));
    textPath(cr, "mock-up: play", pad + GameView::PICTURE_WIDTH * mockScale + pad, pad + 24, 0);
    textPath(cr, "mock-up: menu (tinted)", pad + GameView::PICTURE_WIDTH * mockScale + pad, pad * 2 + mockH + 24, 0);
    cairo_fill(cr);
    for (size_t i = 0; i < table.size(); ++i) {
        const TextureEntry& entry = table[i];
        const int x = pad + static_cast<int>(i % cols) * (cell + pad);
        const int y = gridTop + static_cast<int>(i / cols) * (cell + label + pad);
        // Checkerboard.
        for (int cy = 0; cy < cell; cy += 16) {
            for (int cx = 0; cx < cell; cx += 16) {
                // Neighbouring squares differ in the parity of their index sum: (16, 0) gives 1
                // and the lighter grey, (16, 16) gives 2 and the darker.
                setColor(cr, ((cx + cy) / 16) % 2 ? hex(0x9a9aa4) : hex(0x6a6a74));
                cairo_rectangle(cr, x + cx, y + cy, 16, 16);
                cairo_fill(cr);
            }
        }
        const Image8* img = lib.image(entry.file);
        // The smaller ratio fits the whole texture into the cell without distortion, and it
        // enlarges small ones too. A 1024 x 256 texture gets 0.25 and is shown as 256 x 64,
        // centred with 96 pixels above and below.
        const double k = std::min(static_cast<double>(cell) / img->width, static_cast<double>(cell) / img->height);
        const double dw = img->width * k;
        const double dh = img->height * k;
        cairo_save(cr);
        cairo_translate(cr, x + (cell - dw) / 2, y + (cell - dh) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, lib.surface(entry.file), 0, 0);
        // Strongly enlarged textures keep hard pixel edges so that single texels can be judged.
        // The filter belongs to the source pattern, so it is set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), k >= 3 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        useFont(cr, fonts.sansBold(), 15);
        setColor(cr, hex(0xf0f0f4));
        textPath(cr, entry.file, x, y + cell + 18, 0);
        cairo_fill(cr);
        char size[64];
        std::snprintf(size, sizeof size, "%d x %d, %s", img->width, img->height, entry.alpha ? "RGBA" : "RGB");
        useFont(cr, fonts.sans(), 13);
        setColor(cr, hex(0xa8a8b4));
        textPath(cr, size, x, y + cell + 36, 0);
        cairo_fill(cr);
    }
    // If any texture could not be read, the sheet is not written at all and the result is false. A
    // missing model file only leaves its shape out of the mock-ups.
    return !lib.missing() && writePng(outPath, sheet.toImage(false));
}

}  // namespace art
