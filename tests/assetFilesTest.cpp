// Checks the files the art pipeline renders into the build tree: every
// texture the game loads, the balloon mesh and the mountain kernels.
#include <SOIL/SOIL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "assetTable.h"

#ifndef ASSET_ROOT
#error "ASSET_ROOT must name the folder that holds textures/ and models/"
#endif

namespace {

const std::string kRoot = ASSET_ROOT;

struct Decoded {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(unsigned char*)> pixels{nullptr, SOIL_free_image_data};

    // Channel c of the pixel in column x, row y (row 0 is the top of the file).
    int at(int x, int y, int c) const { return pixels.get()[(static_cast<size_t>(y) * width + x) * channels + c]; }
};

Decoded decode(const std::string& file) {
    Decoded d;
    d.pixels.reset(SOIL_load_image((kRoot + "/textures/" + file).c_str(), &d.width, &d.height, &d.channels,
                                   SOIL_LOAD_AUTO));
    return d;
}

struct TextureCase {
    std::string file;
    int width;
    int height;
    bool sprite;  // drawn with transparency: needs an alpha channel
};

// Every texture of the game's asset table, at the size it lists.
std::vector<TextureCase> textureCases() {
    std::vector<TextureCase> cases;
    for (const AssetTable::Texture& texture : AssetTable::TEXTURES) {
        cases.push_back({std::string(texture.name) + ".png", texture.width, texture.height, texture.alpha});
    }
    return cases;
}

class TextureFile : public ::testing::TestWithParam<TextureCase> {};

TEST_P(TextureFile, DecodesWithItsSizeAndChannels) {
    const TextureCase& c = GetParam();
    const Decoded d = decode(c.file);
    ASSERT_NE(d.pixels, nullptr) << c.file << ": " << SOIL_last_result();
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
    // Pictures without colour are stored as grey (1 channel) or grey and alpha (2).
    if (c.sprite) {
        EXPECT_TRUE(d.channels == 2 || d.channels == 4) << "sprites need an alpha channel, not " << d.channels;
    } else {
        EXPECT_TRUE(d.channels == 1 || d.channels == 3) << "an opaque picture has no alpha, not " << d.channels;
    }
}

// Straight alpha with the edge colours bled outwards: a fully transparent
// pixel next to a visible one has about that pixel's colour, not black.
TEST_P(TextureFile, TransparentPixelsCarryTheirNeighboursColour) {
    const TextureCase& c = GetParam();
    const Decoded d = decode(c.file);
    ASSERT_NE(d.pixels, nullptr);
    if (d.channels != 2 && d.channels != 4) {
        return;  // opaque: nothing to bleed into
    }
    const int alpha = d.channels - 1;
    double difference = 0;
    int count = 0;
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x + 1 < d.width; ++x) {
            if (d.at(x, y, alpha) == 0 && d.at(x + 1, y, alpha) >= 128) {
                for (int ch = 0; ch < alpha; ++ch) {
                    difference += std::abs(d.at(x, y, ch) - d.at(x + 1, y, ch));
                }
                ++count;
            }
        }
    }
    if (count > 0) {
        EXPECT_LT(difference / (alpha * count), 40.0);
    }
}

INSTANTIATE_TEST_SUITE_P(AllTextures, TextureFile, ::testing::ValuesIn(textureCases()),
                         [](const ::testing::TestParamInfo<TextureCase>& info) {
                             std::string name = info.param.file;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

// The car's sprites, in pixels from the top-left corner of the sheet,
// right and bottom edges excluded.
struct PixelRect {
    int x0, y0, x1, y1;
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};
const PixelRect kCarSprites[] = {
    {41, 45, 247, 229},    // body
    {403, 64, 436, 76},    // canon
    {310, 199, 340, 229},  // small wheel
    {369, 125, 473, 229},  // large wheel
};

// Texels with any alpha outside the given rectangles.
int visibleOutside(const Decoded& d, std::initializer_list<PixelRect> rects) {
    const int alpha = d.channels - 1;
    int visible = 0;
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            bool inside = false;
            for (const PixelRect& r : rects) {
                inside = inside || r.contains(x, y);
            }
            if (!inside && d.at(x, y, alpha) != 0) {
                ++visible;
            }
        }
    }
    return visible;
}

TEST(CarSheet, TransparentOutsideItsFourSprites) {
    const Decoded d = decode("CAR.png");
    ASSERT_NE(d.pixels, nullptr);
    ASSERT_EQ(d.channels, 4);
    EXPECT_EQ(visibleOutside(d, {kCarSprites[0], kCarSprites[1], kCarSprites[2], kCarSprites[3]}), 0);
}

TEST(CarSheet, OpaqueInTheMiddleOfBodyWheelsAndCanon) {
    const Decoded d = decode("CAR.png");
    ASSERT_NE(d.pixels, nullptr);
    ASSERT_EQ(d.channels, 4);
    for (const PixelRect& r : kCarSprites) {
        const int x = (r.x0 + r.x1) / 2;
        const int y = (r.y0 + r.y1) / 2;
        EXPECT_EQ(d.at(x, y, 3), 255) << "at " << x << ", " << y;
    }
}

TEST(CarSheet, WheelCornersAreTransparentSoTheyTurnRound) {
    const Decoded d = decode("CAR.png");
    ASSERT_NE(d.pixels, nullptr);
    for (const PixelRect& r : {kCarSprites[2], kCarSprites[3]}) {
        for (const auto& corner : {std::pair{r.x0, r.y0}, std::pair{r.x1 - 1, r.y0}, std::pair{r.x0, r.y1 - 1},
                                   std::pair{r.x1 - 1, r.y1 - 1}}) {
            EXPECT_EQ(d.at(corner.first, corner.second, 3), 0);
        }
    }
}

// The game samples these rectangles of the volume mark: speaker, muted
// speaker, lit bar, unlit bar.
TEST(VolumeMark, DrawsOnlyInsideItsFourPieces) {
    const Decoded d = decode("VOLUME_MARK.png");
    ASSERT_NE(d.pixels, nullptr);
    ASSERT_EQ(d.channels, 4);
    EXPECT_EQ(visibleOutside(d, {{0, 0, 48, 48}, {48, 0, 96, 48}, {116, 4, 124, 44}, {164, 4, 172, 44}}), 0);
    // The lit bar is solid and light from edge to edge down its middle; the
    // unlit one shows through.
    for (int x = 116; x < 124; ++x) {
        EXPECT_EQ(d.at(x, 24, 3), 255) << "lit bar at x " << x;
    }
    EXPECT_GT(d.at(120, 24, 0), 200);
    EXPECT_GT(d.at(168, 24, 3), 0);
    EXPECT_LT(d.at(168, 24, 3), 160);
}

// The game draws only the pause banner's panel, texels x 145..880, y 11..240.
TEST(PausedBanner, DrawsOnlyInsideItsPanel) {
    const Decoded d = decode("PAUSED.png");
    ASSERT_NE(d.pixels, nullptr);
    ASSERT_TRUE(d.channels == 2 || d.channels == 4);
    EXPECT_EQ(visibleOutside(d, {{145, 11, 881, 241}}), 0);
    EXPECT_GT(d.at(512, 128, d.channels - 1), 160);  // the menus' dark panel, a little see-through
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Mesh {
    std::vector<std::array<double, 3>> vertices;
    std::vector<std::array<int, 3>> triangles;
};

// The game's subset of OBJ: "v x y z" and "f a b c ..." (a/b/c references,
// fans for more than three corners); everything else is ignored.
Mesh readObj(const std::string& text) {
    Mesh m;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "v") {
            std::array<double, 3> v{};
            ls >> v[0] >> v[1] >> v[2];
            m.vertices.push_back(v);
        } else if (tag == "f") {
            std::vector<int> refs;
            std::string ref;
            while (ls >> ref) {
                refs.push_back(std::atoi(ref.c_str()) - 1);
            }
            for (size_t j = 0; j + 2 < refs.size(); ++j) {
                m.triangles.push_back({refs[0], refs[j + 1], refs[j + 2]});
            }
        }
    }
    return m;
}

class BalloonMesh : public ::testing::Test {
protected:
    void SetUp() override {
        mesh = readObj(readFile(kRoot + "/models/sphere.obj"));
        ASSERT_FALSE(mesh.vertices.empty());
        for (const auto& t : mesh.triangles) {
            for (int i : t) {
                ASSERT_GE(i, 0);
                ASSERT_LT(i, static_cast<int>(mesh.vertices.size()));
            }
        }
    }
    Mesh mesh;
};

TEST_F(BalloonMesh, HasBetween500And2000Triangles) {
    EXPECT_GE(mesh.triangles.size(), 500u);
    EXPECT_LE(mesh.triangles.size(), 2000u);
}

// Closed and consistently wound: every edge is used by exactly two triangles,
// once in each direction.
TEST_F(BalloonMesh, IsAClosedConsistentlyWoundSurface) {
    std::map<std::pair<int, int>, int> directed;
    for (const auto& t : mesh.triangles) {
        for (int i = 0; i < 3; ++i) {
            ++directed[{t[i], t[(i + 1) % 3]}];
        }
    }
    int bad = 0;
    for (const auto& [edge, count] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        if (count != 1 || back == directed.end() || back->second != 1) {
            ++bad;
        }
    }
    EXPECT_EQ(bad, 0);
}

TEST_F(BalloonMesh, FaceNormalsPointAwayFromTheCentre) {
    std::array<double, 3> centre{0, 0, 0};
    for (const auto& v : mesh.vertices) {
        for (int k = 0; k < 3; ++k) {
            centre[k] += v[k] / static_cast<double>(mesh.vertices.size());
        }
    }
    int inward = 0;
    for (const auto& t : mesh.triangles) {
        const auto& a = mesh.vertices[t[0]];
        const auto& b = mesh.vertices[t[1]];
        const auto& c = mesh.vertices[t[2]];
        const std::array<double, 3> e1{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const std::array<double, 3> e2{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const std::array<double, 3> n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                      e1[0] * e2[1] - e1[1] * e2[0]};
        double dot = 0;
        for (int k = 0; k < 3; ++k) {
            dot += n[k] * ((a[k] + b[k] + c[k]) / 3.0 - centre[k]);
        }
        if (dot <= 0) {
            ++inward;
        }
    }
    EXPECT_EQ(inward, 0);
}

struct KernelCase {
    const char* file;
    size_t minSize;
};

class KernelFile : public ::testing::TestWithParam<KernelCase> {};

TEST_P(KernelFile, IsASquareTableWithZeroBorderAndAPeak) {
    const KernelCase& c = GetParam();
    std::istringstream in(readFile(kRoot + "/models/" + c.file));
    std::vector<std::vector<double>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<double> row;
        std::istringstream ls(line);
        std::string field;
        while (std::getline(ls, field, ',')) {
            row.push_back(std::atof(field.c_str()));
        }
        rows.push_back(row);
    }
    const size_t n = rows.size();
    ASSERT_GE(n, c.minSize);
    double peak = 0;
    for (size_t a = 0; a < n; ++a) {
        ASSERT_EQ(rows[a].size(), n) << "line " << a;
        for (size_t b = 0; b < n; ++b) {
            if (a == 0 || b == 0 || a == n - 1 || b == n - 1) {
                EXPECT_EQ(rows[a][b], 0.0) << "border at " << a << ", " << b;
            }
            peak = std::max(peak, rows[a][b]);
        }
    }
    EXPECT_GT(peak, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Mountains, KernelFile,
                         ::testing::Values(KernelCase{"mountain1.kernel", 16}, KernelCase{"mountain2.kernel", 2}),
                         [](const ::testing::TestParamInfo<KernelCase>& info) {
                             return std::string(info.param.file).substr(0, 9);
                         });

}  // namespace
