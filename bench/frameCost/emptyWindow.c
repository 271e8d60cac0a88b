// The floor under the game's costs: the same kind of window (GLUT, 1280 x 720,
// double-buffered RGBA with depth) showing one texture loaded with SOIL,
// drawn and swapped at most 60 times a second, then exit(0) like the game.
// Usage: frameCostBaseline TEXTURE.png [seconds, default 20]
#include <GL/freeglut.h>
#include <SOIL/SOIL.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "wholeWindowQuad.h"

static const int WIDTH = 1280;
static const int HEIGHT = 720;
static const double FRAME_SECONDS = 1.0 / 60;

static GLuint texture;
static double runSeconds = 20;
static double startedAt;
static double lastFrameAt;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static void sleepSeconds(double seconds) {
    const struct timespec pause = {(time_t)seconds, (long)((seconds - (double)(time_t)seconds) * 1e9)};
    nanosleep(&pause, NULL);
}

// The texture over the whole window; the matrices stay the identity.
static void display(void) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    drawWholeWindowQuad();
    glutSwapBuffers();
}

static void idle(void) {
    const double sinceLast = now() - lastFrameAt;
    if (sinceLast < FRAME_SECONDS) {
        sleepSeconds(FRAME_SECONDS - sinceLast);
    }
    lastFrameAt = now();
    if (lastFrameAt - startedAt > runSeconds) {
        exit(0);
    }
    display();
}

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: %s TEXTURE.png [seconds]\n", argv[0]);
        return 2;
    }
    if (argc > 2) {
        runSeconds = atof(argv[2]);
    }
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(WIDTH, HEIGHT);
    glutCreateWindow("Zandrel baseline");
    texture = SOIL_load_OGL_texture(argv[1], SOIL_LOAD_AUTO, SOIL_CREATE_NEW_ID, SOIL_FLAG_INVERT_Y);
    if (!texture) {
        fprintf(stderr, "%s: cannot load %s: %s\n", argv[0], argv[1], SOIL_last_result());
        return 1;
    }
    glutDisplayFunc(display);
    glutIdleFunc(idle);
    startedAt = now();
    lastFrameAt = startedAt;
    glutMainLoop();
    return 0;
}
