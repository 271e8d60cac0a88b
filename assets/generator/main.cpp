// artgen: renders the game's textures and models.
//
//   artgen --fonts DIR --out DIR [--timings]  writes DIR/textures/*.png and DIR/models/*
//   artgen --fonts DIR --contact-sheet TEXTURE_DIR OUT.png
//   artgen --icon OUT.svg OUT.png                writes the application icon
//                                                (scalable, and 256 x 256)
//   artgen --web-icons DIR                       writes the web app's icons:
//                                                DIR/zandrel-192.png, zandrel-512.png
//                                                and zandrel-maskable-512.png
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
    const std::vector<art::TextureEntry> table = art::textureTable();
    if (table.empty()) {
        return 1;
    }
    for (const art::TextureEntry& entry : table) {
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

// The sizes browsers ask a web app for, and the one a platform cuts to its own shape.
bool writeWebIcons(const std::string& dir) {
    return art::writeIconPng(dir + "/zandrel-192.png", 192) && art::writeIconPng(dir + "/zandrel-512.png", 512) &&
           art::writeIconPng(dir + "/zandrel-maskable-512.png", 512, art::IconShape::Maskable);
}

int usage() {
    std::fprintf(stderr,
                 "usage: artgen --fonts DIR --out DIR [--timings]\n"
                 "       artgen --fonts DIR --contact-sheet TEXTURE_DIR OUT.png\n"
                 "       artgen --icon OUT.svg OUT.png\n"
                 "       artgen --web-icons DIR\n"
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
    if (argc == 3 && std::string(argv[1]) == "--web-icons") {
        if (!writeWebIcons(argv[2])) {
            std::fprintf(stderr, "artgen: cannot write the web app's icons into %s\n", argv[2]);
            return 1;
        }
        return 0;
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
