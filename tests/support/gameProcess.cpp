/*
 * Starts the game as a child process with its output on a pipe, and watches and drives it from
 * outside. A reader thread appends what the game prints to captured and signals changed; the
 * waiting methods sleep on that signal, and the mutex guards captured and outputClosed between the
 * threads. Exit is noticed only when isRunning polls for it, which the exit and window waits do in
 * a loop. Window lookups and key presses go through xdotool in a shell.
 */
#include "gameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

std::string runCommand(const std::string& command) {
    std::string result;
    // Helper tools run without the sanitizer runtime the tests may preload.
    FILE* pipe = popen(("env -u LD_PRELOAD " + command).c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> chunk;
    size_t n = 0;
    while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.append(chunk.data(), n);
    pclose(pipe);
    return result;
}

GameProcess::GameProcess(const std::string& binary, const std::string& workingDirectory,
                         const std::vector<std::string>& extraEnvironment) {
    // If the pipe cannot be made, pid stays -1 and no reader starts; isRunning and sendSignal
    // check for that.
    int fds[2];
    // Close-on-exec: other processes this test starts must not hold the pipe open.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    pid = fork();
    if (pid == 0) {
        // The copies made by dup2 do not carry close-on-exec, so they survive execl while the
        // original ends do not. Both streams share one pipe and thus one captured text.
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        // _exit ends the child without running the test program's exit handlers or flushing its
        // copied stdio buffers.
        if (chdir(workingDirectory.c_str()) != 0) _exit(126);
        // Changes only the child's copy of the environment, which execl then hands to the game.
        for (const std::string& entry : extraEnvironment) {
            const size_t eq = entry.find('=');
            const std::string name = entry.substr(0, eq);
            const std::string value = entry.substr(eq + 1);
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent has to give up its writing end, or the reader would never see the end of the
    // output.
    close(fds[1]);
    reader = std::thread(&GameProcess::readOutput, this, fds[0]);
}

GameProcess::~GameProcess() {
    if (pid > 0 && isRunning()) {
        // The kill comes before the join: the reader returns only once the pipe's writing end is
        // closed, so joining beside a live game would block.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (reader.joinable()) reader.join();
}

void GameProcess::readOutput(int fd) {
    std::array<char, 4096> chunk;
    ssize_t n = 0;
    while ((n = read(fd, chunk.data(), chunk.size())) > 0) {
        // The lock is taken after read returns, so a quiet game does not keep output() waiting.
        std::lock_guard<std::mutex> lock(mutex);
        captured.append(chunk.data(), static_cast<size_t>(n));
        changed.notify_all();
    }
    close(fd);
    std::lock_guard<std::mutex> lock(mutex);
    outputClosed = true;
    changed.notify_all();
}

std::string GameProcess::output() const {
    std::lock_guard<std::mutex> lock(mutex);
    return captured;
}

int GameProcess::count(const std::string& needle) const {
    const std::string text = output();
    int found = 0;
    // Matches do not overlap: "aa" is found twice in "aaaa". The search moves on by the needle's
    // length, so the needle must not be empty.
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++found;
    return found;
}

bool GameProcess::waitForOutput(const std::function<bool(const std::string&)>& condition, Seconds timeout) {
    std::unique_lock<std::mutex> lock(mutex);
    // The lock is released while waiting, which lets the reader append. The closed output also
    // ends the wait, as nothing more can arrive.
    changed.wait_for(lock, timeout, [&] { return outputClosed || condition(captured); });
    return condition(captured);
}

bool GameProcess::waitForCount(const std::string& needle, int times, Seconds timeout) {
    return waitForOutput(
        [&](const std::string& text) {
            // Counts here instead of calling count(): the condition runs with the mutex held, and
            // output() would lock it a second time.
            int found = 0;
            for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) {
                if (++found >= times) return true;
            }
            return false;
        },
        timeout);
}

void GameProcess::sendSignal(int number) {
    if (pid > 0) kill(pid, number);
}

// Fields 14 and 15 of /proc/PID/stat, after the command name in parentheses.
double GameProcess::processorSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    // The command name may hold spaces and parentheses itself, so the fields are counted from the
    // last closing one.
    if (pid <= 0 || !std::getline(stat, text) || text.rfind(')') == std::string::npos) return -1;
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    // The text now begins at field 3, so this drops fields 3 to 13 and leaves 14 and 15, user and
    // system time, next.
    for (int skipped = 3; skipped < 14; ++skipped) fields >> field;
    long userTicks = 0, systemTicks = 0;
    fields >> userTicks >> systemTicks;
    return static_cast<double>(userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool GameProcess::isRunning() {
    if (exited || pid <= 0) return false;
    int status = 0;
    // A successful waitpid reaps the child, and its status can be had only once; hence exited and
    // exitStatus keep it for later calls.
    if (waitpid(pid, &status, WNOHANG) == pid) {
        exited = true;
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return false;
    }
    return true;
}

int GameProcess::waitForExit(Seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // isRunning is asked first, so the game is looked at even with a zero timeout and once more
    // after the last sleep.
    while (isRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return exited ? exitStatus : -1;
}

std::string GameProcess::findWindow(Seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline && isRunning()) {
        std::string id = runCommand("xdotool search --onlyvisible --name '^Zandrel$' 2>/dev/null | head -n1");
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
        if (!id.empty()) return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
}

// Reads NAME=value lines; whatever xdotool does not report stays 0.
WindowGeometry GameProcess::geometry(const std::string& window) {
    WindowGeometry result;
    std::istringstream lines(runCommand("xdotool getwindowgeometry --shell " + window));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (name == "X") result.x = value;
        if (name == "Y") result.y = value;
        if (name == "WIDTH") result.width = value;
        if (name == "HEIGHT") result.height = value;
    }
    return result;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::duration<double> timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tried before the clock, so it runs at least once and gets a last try after
    // the final sleep.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // poll
    }
    return true;
}

bool waitForWindowManager(std::chrono::duration<double> timeout) {
    // A running window manager sets this property on the root window; xprop prints "window id"
    // only when it is set.
    return waitUntil([] { return runCommand("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
                                 std::string::npos; },
                     timeout);
}

// "AB" becomes "A B ", and the space at the end lets a caller append another key name, as
// startPlaying does.
std::string typedKeys(const std::string& word) {
    std::string keys;
    for (const char letter : word) {
        keys += std::string(1, letter) + " ";
    }
    return keys;
}

void GameProcess::key(const std::string& window, const std::string& keyName) {
    // The keys go to whichever window has the focus, so --sync waits for the focus to arrive
    // first. keyName may be several names separated by spaces.
    runCommand("xdotool windowfocus --sync " + window + " key " + keyName);
}
