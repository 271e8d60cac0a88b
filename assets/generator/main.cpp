// artgen: renders the game's textures and models.
//
//   artgen --fonts DIR --out DIR [--timings]  writes DIR/textures/*.png and DIR/models/*
//   artgen --fonts DIR --contact-sheet TEXTURE_DIR OUT.png
//   artgen --icon OUT.svg OUT.png                writes the application icon
//                                                (scalable, and 256 x 256)
//   artgen --sounds RECIPE_DIR OUT_DIR           synthesizes every sound recipe
//                                                into OUT_DIR/NAME.wav
//   artgen --sound-review RECIPE_DIR OUT.wav     every sound in a row, for review
//
// Everything is drawn from code with fixed random seeds, so the output is the
// same on every run; the files it writes are never edited by hand.
#include "art.h"
#include "synth.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace art {

std::vector<TextureEntry> textureTable() {
    using F = const Fonts&;
    std::vector<TextureEntry> t = {
        {"MENU_INITIAL.png", 1344, 756, true, [](Canvas& c, F f) { paintMenuInitial(c, f); }},
        {"MENU_DEATH.png", 1344, 756, true, [](Canvas& c, F f) { paintMenuDeath(c, f); }},
        {"MENU_PLAYING_TO_INITIAL.png", 1344, 756, true, [](Canvas& c, F f) { paintMenuToInitial(c, f); }},
        {"MENU_PLAYING_TO_DEATH.png", 1344, 756, true, [](Canvas& c, F f) { paintMenuToDeath(c, f); }},
        {"BACKGROUND.png", 1024, 512, false, [](Canvas& c, F) { paintSky(c); }},
        {"NIGHTSKY.png", 1024, 256, true, [](Canvas& c, F) { paintStars(c); }},
        {"MOON.png", 256, 256, true, [](Canvas& c, F) { paintMoon(c); }},
        {"PARTICLES.png", 128, 128, true, [](Canvas& c, F) { paintSkyParticles(c); }},
        {"CLOUD_A.png", 512, 256, true, [](Canvas& c, F) { paintCloud(c, 0); }},
        {"CLOUD_B.png", 512, 256, true, [](Canvas& c, F) { paintCloud(c, 1); }},
        {"GROUND.png", 2048, 256, true, [](Canvas& c, F) { paintGround(c); }},
        {"CAR.png", 512, 256, true, [](Canvas& c, F) { paintCar(c); }},
        {"BASKET.png", 64, 64, true, [](Canvas& c, F) { paintBasket(c); }},
        {"GRASS_PARTICLE.png", 16, 16, true, [](Canvas& c, F) { paintGrassParticle(c); }},
        {"GROUND_PARTICLE.png", 16, 16, true, [](Canvas& c, F) { paintGroundParticle(c); }},
        {"PEW.png", 64, 64, true, [](Canvas& c, F f) { paintPew(c, f); }},
        {"SCORE_GLYPHS.png", 1024, 256, true, [](Canvas& c, F f) { paintScoreGlyphs(c, f); }},
        {"PAUSED.png", 1024, 256, true, [](Canvas& c, F f) { paintPaused(c, f); }},
        {"VOLUME_MARK.png", 256, 64, true, [](Canvas& c, F) { paintVolumeMark(c); }},
    };
    auto numbered = [](const char* stem, int n) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s_%02d.png", stem, n);
        return std::string(buf);
    };
    for (int i = 1; i <= 5; ++i) {
        t.push_back({numbered("BULLET", i), 64, 32, true, [i](Canvas& c, F) { paintBullet(c, i); }});
    }
    for (int i = 1; i <= 9; ++i) {
        t.push_back({numbered("EXPLOSION", i), 256, 256, true, [i](Canvas& c, F) { paintExplosion(c, i); }});
    }
    for (int i = 1; i <= 9; ++i) {
        t.push_back({numbered("FIRE_PARTICLE", i), 32, 32, true, [i](Canvas& c, F) { paintFireParticle(c, i); }});
    }
    for (int i = 1; i <= 4; ++i) {
        t.push_back({numbered("RABBIT_IDLE", i), 128, 128, true, [i](Canvas& c, F) { paintRabbitIdle(c, i); }});
    }
    for (int i = 1; i <= 5; ++i) {
        t.push_back({numbered("RABBIT_JUMP", i), 128, 128, true, [i](Canvas& c, F) { paintRabbitJump(c, i); }});
    }
    return t;
}

}  // namespace art

namespace {

bool makeDir(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

bool writeText(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

int renderAll(const std::string& out, const art::Fonts& fonts, bool timings) {
    const std::string texDir = out + "/textures";
    const std::string modelDir = out + "/models";
    if (!makeDir(out) || !makeDir(texDir) || !makeDir(modelDir)) {
        std::fprintf(stderr, "artgen: cannot create the folders under %s\n", out.c_str());
        return 1;
    }
    for (const art::TextureEntry& entry : art::textureTable()) {
        const auto start = std::chrono::steady_clock::now();
        art::Canvas canvas(entry.width, entry.height);
        entry.paint(canvas, fonts);
        if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "artgen: drawing %s failed: %s\n", entry.file.c_str(),
                         cairo_status_to_string(cairo_status(canvas.cr())));
            return 1;
        }
        if (!art::writePng(texDir + "/" + entry.file, canvas.toImage(entry.alpha))) {
            std::fprintf(stderr, "artgen: cannot write %s\n", entry.file.c_str());
            return 1;
        }
        if (timings) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            std::printf("%6lld ms  %s\n", static_cast<long long>(ms.count()), entry.file.c_str());
        }
    }
    const bool models = writeText(modelDir + "/sphere.obj", art::balloonObj()) &&
                        writeText(modelDir + "/mountain1.kernel", art::mountainKernel(1)) &&
                        writeText(modelDir + "/mountain2.kernel", art::mountainKernel(2));
    if (!models) {
        std::fprintf(stderr, "artgen: cannot write the models under %s\n", modelDir.c_str());
        return 1;
    }
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: artgen --fonts DIR --out DIR [--timings]\n"
                 "       artgen --fonts DIR --contact-sheet TEXTURE_DIR OUT.png\n"
                 "       artgen --icon OUT.svg OUT.png\n"
                 "       artgen --sounds RECIPE_DIR OUT_DIR\n"
                 "       artgen --sound-review RECIPE_DIR OUT.wav\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Sounds need neither fonts nor the rest of the art.
    if (argc == 4 && std::string(argv[1]) == "--sounds") {
        return art::renderSounds(argv[2], argv[3]) ? 0 : 1;
    }
    if (argc == 4 && std::string(argv[1]) == "--sound-review") {
        return art::writeSoundReview(argv[2], argv[3]) ? 0 : 1;
    }
    std::string fontDir;
    std::string out;
    std::string sheetSource;
    std::string sheetOut;
    std::string iconSvg;
    std::string iconPng;
    bool timings = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--fonts" && i + 1 < argc) {
            fontDir = argv[++i];
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--timings") {
            timings = true;
        } else if (a == "--contact-sheet" && i + 2 < argc) {
            sheetSource = argv[++i];
            sheetOut = argv[++i];
        } else if (a == "--icon" && i + 2 < argc) {
            iconSvg = argv[++i];
            iconPng = argv[++i];
        } else {
            return usage();
        }
    }
    if (!iconSvg.empty()) {
        // The icon draws no text: it needs no fonts and is made on its own.
        if (!out.empty() || !sheetOut.empty()) {
            return usage();
        }
        if (!art::writeIconSvg(iconSvg, 256) || !art::writeIconPng(iconPng, 256)) {
            std::fprintf(stderr, "artgen: cannot write the icon %s, %s\n", iconSvg.c_str(), iconPng.c_str());
            return 1;
        }
        return 0;
    }
    if (fontDir.empty() || (out.empty() == sheetOut.empty())) {
        return usage();
    }
    int rc = 0;
    {
        art::Fonts fonts(fontDir);
        if (!fonts.ok()) {
            std::fprintf(stderr, "artgen: the DejaVu fonts were not found in %s\n", fontDir.c_str());
            rc = 1;
        } else if (!out.empty()) {
            rc = renderAll(out, fonts, timings);
        } else if (!art::writeContactSheet(sheetSource, sheetOut, fonts)) {
            std::fprintf(stderr, "artgen: cannot write the contact sheet %s\n", sheetOut.c_str());
            rc = 1;
        }
    }
    return rc;
}
