// Small kernel files for the mountain tests, written to the test's temporary directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace kernelFixtures {

// Unique per process, so parallel test runs do not share files.
inline std::string writeKernel(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + "zandrel_" + std::to_string(getpid()) + "_" + name + ".kernel";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// n lines of n copies of value.
inline std::string uniformKernel(int n, const std::string& value) {
    std::string text;
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) text += (b == 0 ? "" : ",") + value;
        text += "\n";
    }
    return text;
}

const std::string PEAK_3X3 = "0,0,0\n0,1,0\n0,0,0\n";  // 1 at x = 1, y = 1

}  // namespace kernelFixtures
