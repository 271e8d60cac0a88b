// What drawing each state's frame costs, offscreen and without the swap: the
// game core is driven through the frame reference test's script
// (tests/support/frameScript) and at each of its points one frame is drawn
// again and again at 1280 x 720, each finished with glFinish; play also with
// the camera trembling (the sky's copy resampled) and shaken (the sky drawn
// afresh). Prints the processor time of the whole process per frame
// (the software rasterizer's threads included) against the floor, one
// full-window textured quad drawn the same way, the baseline window's frame;
// and the main thread's, our code and the rasterizer's front end. Quick to
// run, so drawing changes can be compared in seconds; the real game's figures
// come from scripts/frame-cost.sh.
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

double cpuSeconds(clockid_t clock) {
    timespec now = {};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Process CPU (the rasterizer's threads included) and the main thread's, per call, in milliseconds.
struct Cost {
    double process;
    double mainThread;
};

// Medians over batches of the CPU per call.
Cost costPerCall(const std::function<void()>& draw, int calls) {
    std::vector<double> process;
    std::vector<double> mainThread;
    for (int batch = 0; batch < BATCHES; ++batch) {
        const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double threadStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        for (int call = 0; call < calls / BATCHES; ++call) draw();
        process.push_back((cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) * 1000 / (calls / BATCHES));
        mainThread.push_back((cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart) * 1000 / (calls / BATCHES));
    }
    std::sort(process.begin(), process.end());
    std::sort(mainThread.begin(), mainThread.end());
    return {process[BATCHES / 2], mainThread[BATCHES / 2]};
}

// The camera shaken a little differently each frame, as in a fight. By a
// `strength` of 0.01 world units or less the copy of the sky holds all that
// shows and is resampled; by more the sky and the stars are drawn afresh.
void drawShaken(ModelManager& game, float strength) {
    static int frame = 0;
    const float side = ++frame % 2 == 0 ? 1.0f : -1.0f;
    game.camShaker.currentShake = Vec3Df(strength * side, 0.5f * strength, 0.0f);
    frameScript::drawFrame(game);
    game.camShaker.currentShake = Vec3Df(0.0f, 0.0f, 0.0f);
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
    const Cost floor = costPerCall([&] { drawFloor(floorTexture); }, frames);
    std::printf("CPU per frame drawn offscreen at 1280 x 720 (median of %d batches of %d)\n", BATCHES,
                frames / BATCHES);
    std::printf("  %-15s %9s %13s %12s\n", "", "process", "", "main thread");
    std::printf("  %-15s %7.2f ms %13s %9.3f ms\n", "floor", floor.process, "", floor.mainThread);
    const auto print = [&](const std::string& name, const Cost& cost) {
        std::printf("  %-15s %7.2f ms %5.2f x floor %9.3f ms\n", name.c_str(), cost.process,
                    cost.process / floor.process, cost.mainThread);
    };
    const std::string missed = frameScript::playThrough(game, [&](const std::string& name) {
        print(name, costPerCall([&] { frameScript::drawFrame(game); }, frames));
        if (name != "play") return;
        print("play, trembling", costPerCall([&] { drawShaken(game, 0.005f); }, frames));
        print("play, shaken", costPerCall([&] { drawShaken(game, 0.05f); }, frames));
    });
    if (!missed.empty()) {
        std::fprintf(stderr, "frameDrawCost: the script did not reach %s\n", missed.c_str());
        return 1;
    }
    return 0;
}
