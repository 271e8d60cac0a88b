// What drawing each state's frame costs, offscreen and without the swap: the
// game core is driven through the frame reference test's script
// (tests/support/frameScript) and at each of its points one frame is drawn
// again and again at 1280 x 720, each finished with glFinish. Prints the
// processor time of the whole process per frame (the software rasterizer's
// threads included) against the floor: one full-window textured quad drawn
// the same way, the baseline window's frame. Quick to run, so drawing changes
// can be compared in seconds; the real game's figures come from
// scripts/frame-cost.sh.
// Usage (from the build folder, under a display): frameDrawCost [frames per point, default 200]
#include <GL/glut.h>
#include <SOIL/SOIL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "frameScript.h"
#include "myReferences.h"
#include "wholeWindowQuad.h"

namespace {
const int BATCHES = 5;  // the median of five batches, against passing load

double processSeconds() {
    timespec now = {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Median over batches of the process CPU per call, in milliseconds.
double millisPerCall(const std::function<void()>& draw, int calls) {
    std::vector<double> batches;
    for (int batch = 0; batch < BATCHES; ++batch) {
        const double start = processSeconds();
        for (int call = 0; call < calls / BATCHES; ++call) draw();
        batches.push_back((processSeconds() - start) * 1000 / (calls / BATCHES));
    }
    std::sort(batches.begin(), batches.end());
    return batches[BATCHES / 2];
}

// The baseline window's frame: the texture over the window, no depth test, no blending.
void drawFloor(GLuint texture) {
    glViewport(0, 0, frameScript::WIDTH, frameScript::HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(1, 1, 1, 1);
    drawWholeWindowQuad();
    glBindTexture(GL_TEXTURE_2D, 0);
    glFinish();
}
}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(64, 64);
    glutCreateWindow("frameDrawCost");
    const int frames = argc > 1 ? std::max(BATCHES, std::atoi(argv[1])) : 200;
    const frameScript::Offscreen target;
    if (!target.complete()) {
        std::fprintf(stderr, "frameDrawCost: no offscreen framebuffer\n");
        return 1;
    }
    srand(1);
    ModelManager game;

    const GLuint floorTexture = SOIL_load_OGL_texture(Refs::texture(MyReferences::texture_sky).c_str(),
                                                      SOIL_LOAD_AUTO, SOIL_CREATE_NEW_ID, SOIL_FLAG_INVERT_Y);
    const double floor = millisPerCall([&] { drawFloor(floorTexture); }, frames);
    std::printf("Process CPU per frame drawn offscreen at 1280 x 720 (median of %d batches of %d)\n", BATCHES,
                frames / BATCHES);
    std::printf("  %-14s %7.2f ms\n", "floor", floor);
    const std::string missed = frameScript::playThrough(game, [&](const std::string& name) {
        const double cost = millisPerCall([&] { frameScript::drawFrame(game); }, frames);
        std::printf("  %-14s %7.2f ms  %5.2f x the floor\n", name.c_str(), cost, cost / floor);
    });
    if (!missed.empty()) {
        std::fprintf(stderr, "frameDrawCost: the script did not reach %s\n", missed.c_str());
        return 1;
    }
    return 0;
}
