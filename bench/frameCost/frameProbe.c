// Preloaded into a GLUT program (LD_PRELOAD) to time its frames without
// touching it. Every glutSwapBuffers ends a frame: the probe records the wall
// time and the calling thread's processor time since the previous swap (the
// program swaps on its main thread, so that is the main thread's share, the
// OpenGL driver's work on it included) and the whole process's processor time
// (worker and rasterizer threads too). It also stamps the start-up milestones
// and, at exit, the peak resident memory.
//
// Environment, read only by the probe:
//   FRAME_COST_RECORDS    file to write the records to (nothing is recorded without it)
//   FRAME_COST_LAUNCH_NS  optional: the launcher's CLOCK_REALTIME just before it started
//                         the program, in nanoseconds; times then count from there
//                         instead of from the probe's loading
//
// Records, one a line, times in seconds since launch:
//   loaded T                  the probe's constructor ran (the program's libraries are loaded)
//   window T                  glutCreateWindow returned
//   mainloop T                glutMainLoop was entered (the program's start-up is done)
//   frame T WALL MAIN PROCESS SWAP SHAKEN
//                             a swap returned at T; the frame's wall time, the processor
//                             time of the main thread and of the process, the main
//                             thread's processor time inside the swap itself, and 1 when
//                             the frame's camera was shaken, else 0: the first glRotatef of
//                             a Zandrel frame is the camera shake's tilt, twice its sideways
//                             offset in world units
//   startup_rss_kb PEAK CURRENT  VmHWM and VmRSS when glutMainLoop was entered
//   rss_kb PEAK CURRENT       VmHWM and VmRSS at exit
#define _GNU_SOURCE
#include <GL/gl.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE* records;
static double launchOffset;  // seconds from launch to the probe's first monotonic stamp
static double loadedAt;      // CLOCK_MONOTONIC at loading
static double previousWall;
static double previousMainCpu;
static double previousProcessCpu;
static unsigned long frames;
static int turnedThisFrame;   // glRotatef was called since the last swap
static int shakenThisFrame;   // and its first turn was a visible tilt

static const unsigned long FLUSH_EVERY_FRAMES = 256;  // keeps most records if the program is killed
// A shake dies away over many seconds without reaching 0. Below this tilt the
// picture moves by about 1/4096 pixel or less (55 pixels a world unit),
// where the game draws its sky and stars from the copy as at rest.
static const float SHAKEN_FROM_DEGREES = 1e-5f;

static double clockSeconds(clockid_t clock) {
    struct timespec now;
    clock_gettime(clock, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

static double sinceLaunch(double monotonic) { return launchOffset + (monotonic - loadedAt); }

static void startFrame(double monotonic) {
    previousWall = monotonic;
    previousMainCpu = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
    previousProcessCpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

static void stamp(const char* milestone) {
    if (records) {
        fprintf(records, "%s %.6f\n", milestone, sinceLaunch(clockSeconds(CLOCK_MONOTONIC)));
    }
}

__attribute__((constructor)) static void openRecords(void) {
    const char* path = getenv("FRAME_COST_RECORDS");
    if (!path || !*path) {
        return;
    }
    records = fopen(path, "w");
    if (!records) {
        perror("frame probe: FRAME_COST_RECORDS");
        return;
    }
    const double realtime = clockSeconds(CLOCK_REALTIME);
    loadedAt = clockSeconds(CLOCK_MONOTONIC);
    const char* launch = getenv("FRAME_COST_LAUNCH_NS");
    if (launch && *launch) {
        launchOffset = realtime - (double)strtoll(launch, NULL, 10) * 1e-9;
    }
    startFrame(loadedAt);
    stamp("loaded");
}

static void readMemory(long* peakKb, long* currentKb) {
    FILE* status = fopen("/proc/self/status", "r");
    if (!status) {
        return;
    }
    char line[256];
    while (fgets(line, sizeof line, status)) {
        sscanf(line, "VmHWM: %ld", peakKb);
        sscanf(line, "VmRSS: %ld", currentKb);
    }
    fclose(status);
}

static void writeMemory(const char* record) {
    long peakKb = 0;
    long currentKb = 0;
    readMemory(&peakKb, &currentKb);
    fprintf(records, "%s %ld %ld\n", record, peakKb, currentKb);
}

__attribute__((destructor)) static void closeRecords(void) {
    if (!records) {
        return;
    }
    writeMemory("rss_kb");
    fclose(records);
    records = NULL;
}

static void* realFunction(const char* name) {
    void* function = dlsym(RTLD_NEXT, name);
    if (!function) {
        fprintf(stderr, "frame probe: %s not found\n", name);
        abort();
    }
    return function;
}

int glutCreateWindow(const char* title) {
    int (*const real)(const char*) = (int (*)(const char*))realFunction("glutCreateWindow");
    const int window = real(title);
    stamp("window");
    return window;
}

void glutMainLoop(void) {
    void (*const real)(void) = (void (*)(void))realFunction("glutMainLoop");
    stamp("mainloop");
    if (records) {
        writeMemory("startup_rss_kb");
    }
    startFrame(clockSeconds(CLOCK_MONOTONIC));
    real();
}

void glRotatef(GLfloat degrees, GLfloat x, GLfloat y, GLfloat z) {
    static void (*real)(GLfloat, GLfloat, GLfloat, GLfloat);
    if (!real) {
        real = (void (*)(GLfloat, GLfloat, GLfloat, GLfloat))realFunction("glRotatef");
    }
    if (!turnedThisFrame) {
        turnedThisFrame = 1;
        shakenThisFrame = degrees >= SHAKEN_FROM_DEGREES || degrees <= -SHAKEN_FROM_DEGREES;
    }
    real(degrees, x, y, z);
}

void glutSwapBuffers(void) {
    static void (*real)(void);
    if (!real) {
        real = (void (*)(void))realFunction("glutSwapBuffers");
    }
    if (!records) {
        real();
        return;
    }
    const double beforeSwapCpu = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
    real();
    const double wall = clockSeconds(CLOCK_MONOTONIC);
    const double mainCpu = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double processCpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    fprintf(records, "frame %.6f %.6f %.6f %.6f %.6f %d\n", sinceLaunch(wall), wall - previousWall,
            mainCpu - previousMainCpu, processCpu - previousProcessCpu, mainCpu - beforeSwapCpu, shakenThisFrame);
    turnedThisFrame = 0;
    shakenThisFrame = 0;
    previousWall = wall;
    previousMainCpu = mainCpu;
    previousProcessCpu = processCpu;
    if (++frames % FLUSH_EVERY_FRAMES == 0) {
        fflush(records);
    }
}
