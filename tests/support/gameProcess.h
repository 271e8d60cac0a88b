// Runs the real game executable for end-to-end tests: captures its standard
// output, finds its window and drives it with xdotool under the test's display.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// Runs a shell command and returns what it printed; empty on failure.
std::string runCommand(const std::string& command);

// Polls the condition every 100 ms until it holds; false when the timeout passes first.
bool waitUntil(const std::function<bool()>& condition, std::chrono::duration<double> timeout);
// As on a desktop: waits for a window manager to be up on the display.
bool waitForWindowManager(std::chrono::duration<double> timeout);

// The xdotool key names that type word letter by letter.
std::string typedKeys(const std::string& word);

// Typed in any state, it keeps the car alive and leaves the view alone until
// the mouse turns it, so a slow machine cannot lose a test to the rabbits.
// In capitals, which the hidden sequences take as well: then its letters do
// nothing else on the way (m would mute, d drive, l turn the canon).
const std::string INSPECTION_CODE = "LETMESEEBEHINDIT";

class GameProcess {
public:
    using Seconds = std::chrono::duration<double>;

    // Starts binary in workingDirectory; extraEnvironment entries are "NAME=value",
    // and "NAME=" removes NAME.
    GameProcess(const std::string& binary, const std::string& workingDirectory,
                const std::vector<std::string>& extraEnvironment = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    std::string output() const;
    int count(const std::string& needle) const;
    // Waits until the output satisfies the condition; false on timeout or
    // when the game's output ends first.
    bool waitForOutput(const std::function<bool(const std::string&)>& condition, Seconds timeout);
    // Waits until the output holds needle at least times times.
    bool waitForCount(const std::string& needle, int times, Seconds timeout);

    bool isRunning();
    // Exit status, or -1 if it did not exit in time (or ended by a signal).
    int waitForExit(Seconds timeout);

    void sendSignal(int number);  // to the game, as a desktop would (SIGSTOP, SIGCONT)
    // Processor time the game has used so far, all its threads; -1 once it has ended.
    double processorSeconds() const;
    pid_t processId() const { return pid; }

    std::string findWindow(Seconds timeout);  // window id, empty if none appeared
    WindowGeometry geometry(const std::string& window);
    void key(const std::string& window, const std::string& keyName);

private:
    void readOutput(int fd);

    pid_t pid = -1;
    int exitStatus = -1;
    bool exited = false;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::string captured;
    bool outputClosed = false;  // the game has exited or closed its output
    std::thread reader;
};
