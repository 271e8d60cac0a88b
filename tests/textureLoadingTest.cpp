// Texture loading against a fixture folder of small image files.
#include <gtest/gtest.h>

#include <SOIL/SOIL.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "glContext.h"
#include "modelManager.h"
#include "textureSlots.h"

namespace fs = std::filesystem;

namespace {
// Only the texture loader's lines: the folder holds no models, which the
// mesh and mountain loaders report too.
std::string textureMessages(const std::string& printed) {
    // Splits the captured text into lines and keeps those that begin with the loader's message.
    // Text with no such line gives an empty string, which is how the tests below recognise a load
    // without errors.
    std::string kept;
    size_t start = 0;
    while (start < printed.size()) {
        size_t end = printed.find('\n', start);
        // The end is put one past the newline, so a kept line keeps its line break and the next
        // search starts on new text. A last line without a newline runs to the end of the text.
        end = end == std::string::npos ? printed.size() : end + 1;
        const std::string line = printed.substr(start, end - start);
        if (line.rfind("ERROR: Could not load Texture Index", 0) == 0) kept += line;
        start = end;
    }
    return kept;
}

// The text is compared byte for byte, so the space before the newline belongs to it.
std::string message(int slot) { return "ERROR: Could not load Texture Index " + std::to_string(slot) + " \n"; }

// A working directory with a textures folder of tiny images; the game core is
// built inside it and its console output captured.
class TextureLoading : public ::testing::Test {
protected:
    void SetUp() override {
        glContext::ensure();
        // The working directory belongs to the whole process, so it is remembered here for
        // TearDown to put back.
        previous = fs::current_path();
        // The process id keeps test runs going on at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("zandrel-textures-" + std::to_string(getpid()));
        fs::create_directories(folder / "textures");
        const unsigned char pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
        for (const TextureSlots::Slot& slot : TextureSlots::LOAD_ORDER) {  // the car's sheet four times over
            const std::string path = (folder / "textures" / *slot.file).string();
            // The files hold TGA data under .png names, so they load only because the content
            // decides the format, not the extension.
            ASSERT_EQ(SOIL_save_image(path.c_str(), SOIL_SAVE_TYPE_TGA, 2, 2, 4, pixels), 1);
        }
        fs::current_path(folder);
    }
    void TearDown() override {
        // The folder is left before it is removed, so the process never stands in a deleted
        // directory.
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    // Builds a whole core, whose constructor loads the textures, and copies the texture names out
    // because the core ends with this function. A second call in the same test reads the files
    // again.
    std::string loadAll(GLuint* textures) {
        ::testing::internal::CaptureStdout();
        ModelManager game;
        fflush(stdout);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        std::copy(game.textures, game.textures + Enums::TEXTURE_COUNT, textures);
        return textureMessages(printed);
    }
    fs::path previous;
    fs::path folder;
};
}  // namespace

TEST_F(TextureLoading, EverySlotLoadsButSlotSix) {
    GLuint textures[Enums::TEXTURE_COUNT];
    EXPECT_EQ(loadAll(textures), "");
    for (int slot = 0; slot < Enums::TEXTURE_COUNT; ++slot) {
        if (slot == TextureSlots::UNNAMED) {
            EXPECT_EQ(textures[slot], 0u);
        } else {
            EXPECT_NE(textures[slot], 0u) << slot;
        }
    }
    // The car sheet is loaded four times, each into its own texture object.
    EXPECT_NE(textures[Enums::T_PLAYER], textures[Enums::T_PLAYER_CANON]);
    EXPECT_NE(textures[Enums::T_PLAYER_WHEEL1], textures[Enums::T_PLAYER_WHEEL2]);
    GLint wrap = 0;
    glBindTexture(GL_TEXTURE_2D, textures[Enums::T_EARTH]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(wrap, GL_REPEAT);
}

TEST_F(TextureLoading, MissingFilesAreReportedBySlot) {
    fs::remove(folder / "textures" / "GROUND.png");
    GLuint textures[Enums::TEXTURE_COUNT];
    EXPECT_EQ(loadAll(textures), message(9));
    EXPECT_EQ(textures[Enums::T_EARTH], 0u);
    EXPECT_NE(textures[Enums::T_PEW], 0u);

    // GROUND.png is still missing, so slot 9 is reported again. CAR.png serves slots 10 to 13, so
    // one missing file costs four messages.
    fs::remove(folder / "textures" / "CAR.png");
    EXPECT_EQ(loadAll(textures), message(9) + message(10) + message(11) + message(12) + message(13));
}

TEST_F(TextureLoading, UndecodableFileCostsOnlyItsSlot) {
    // Both files still exist, one empty and one plain text, so it is the decoding that fails; the
    // message is the same as for a missing file.
    fs::resize_file(folder / "textures" / "MOON.png", 0);
    { std::FILE* f = std::fopen("textures/PEW.png", "w"); std::fputs("not an image", f); std::fclose(f); }
    GLuint textures[Enums::TEXTURE_COUNT];
    EXPECT_EQ(loadAll(textures), message(3) + message(51));
}

TEST_F(TextureLoading, NoTexturesFolderGivesFiftyOneMessagesInLoadOrder) {
    fs::remove_all(folder / "textures");
    GLuint textures[Enums::TEXTURE_COUNT];
    std::string expected;
    // Built from the load table itself, so the order of the messages is checked as well as their
    // text.
    for (const TextureSlots::Slot& slot : TextureSlots::LOAD_ORDER) expected += message(slot.index);
    EXPECT_EQ(loadAll(textures), expected);
}
