// The game's art: every texture and model file, and the painters that make
// them. textureTable.cpp pairs each texture of the game's asset table with
// its painter; main() renders the table.
#pragma once

#include "canvas.h"
#include "draw.h"

#include <functional>
#include <string>
#include <vector>

namespace art {

// The moonlit-night palette every painter draws from.
namespace palette {
const Color kOutline = hex(0x171229);       // ink of every sprite outline
const Color kMoonLight = hex(0xdfe8ff);     // cool rim light from the moon
const Color kSkyTop = hex(0x070a1f);
const Color kSkyMid = hex(0x16184a);
const Color kSkyLow = hex(0x3a2466);
const Color kHorizon = hex(0x5b3478);
const Color kGrassDark = hex(0x17362f);
const Color kGrass = hex(0x2a5a43);
const Color kGrassLight = hex(0x6fa57f);
const Color kEarthTop = hex(0x3e2b2c);
const Color kEarth = hex(0x2b1e24);
const Color kEarthDeep = hex(0x160f17);
const Color kFireWhite = hex(0xfffbe8);
const Color kFireYellow = hex(0xffd75a);
const Color kFireOrange = hex(0xff8a2a);
const Color kFireRed = hex(0xc7361f);
const Color kFireDark = hex(0x5a1410);
const Color kSmoke = hex(0x3b3747);
}  // namespace palette

struct TextureEntry {
    std::string file;  // name inside textures/
    int width;
    int height;
    bool alpha;  // written as RGBA; opaque layers as RGB
    std::function<void(Canvas&, const Fonts&)> paint;
};

std::vector<TextureEntry> textureTable();  // empty when a texture has no painter (said on stderr)

// Painters, grouped by file.
void paintSky(Canvas& c);
void paintStars(Canvas& c);
void paintMoon(Canvas& c);
void paintCloud(Canvas& c, int variant);
void paintSkyParticles(Canvas& c);
void paintGround(Canvas& c);
void paintGrassParticle(Canvas& c);
void paintGroundParticle(Canvas& c);
void paintCar(Canvas& c);
// The whole car as the game puts it together, in the body's own pixels
// (206 x 184, y down, wheels resting on y = 184), the canon turned up by
// canonDegrees. Vector drawing only, so it also draws on an SVG surface.
void drawAssembledCar(cairo_t* cr, double canonDegrees);
// The application icon: the car under the moon on a night-sky badge, drawn
// into a size x size square with vector operations only.
void drawIcon(cairo_t* cr, double size);
// The same scene filling the whole square, no badge, the car smaller: for
// platforms that cut an icon to a shape of their own (a web app's "maskable").
void drawMaskableIcon(cairo_t* cr, double size);
enum class IconShape { Badge, Maskable };
// The icon as a scalable SVG of size x size pixels, and as a PNG.
bool writeIconSvg(const std::string& path, double size);
bool writeIconPng(const std::string& path, int size, IconShape shape = IconShape::Badge);
void paintRabbitIdle(Canvas& c, int frame);
void paintRabbitJump(Canvas& c, int frame);
void paintBasket(Canvas& c);
void paintBullet(Canvas& c, int frame);
void paintExplosion(Canvas& c, int frame);
void paintFireParticle(Canvas& c, int frame);
void paintPew(Canvas& c, const Fonts& f);
void paintMenuInitial(Canvas& c, const Fonts& f);
void paintMenuDeath(Canvas& c, const Fonts& f);
void paintMenuToInitial(Canvas& c, const Fonts& f);
void paintMenuToDeath(Canvas& c, const Fonts& f);
// The banner over a paused game (1024 x 256, shown texel for pixel).
void paintPaused(Canvas& c, const Fonts& f);
// The volume's level mark beside the score: speaker, muted speaker and a lit
// and an unlit level bar, each in a fixed rectangle the game samples.
void paintVolumeMark(Canvas& c);
// The score's digits and labels, for the game's ScoreDisplay.
void paintScoreGlyphs(Canvas& c, const Fonts& f);

// Models: the balloon envelope and the two mountain kernels.
struct BalloonShape {
    // Mouth of the envelope after the game's loader has centred the mesh and
    // scaled it to the unit sphere: the basket's ropes end there.
    double mouthY;
    double mouthRadius;
};
BalloonShape balloonShape();
std::string balloonObj();
std::string mountainKernel(int variant);

// Writes the review sheet: every texture of textureDir on a checkerboard with
// its file name, under a mock-up of a game frame built from them.
bool writeContactSheet(const std::string& textureDir, const std::string& outPath, const Fonts& fonts);

}  // namespace art
