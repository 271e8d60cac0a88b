#include "mountainKernel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {
using Rows = std::vector<std::vector<float>>;

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\v\f") == std::string::npos;
}

// The carriage return of a CR LF file belongs to no field.
std::string withoutCarriageReturn(std::string line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// Leading white space skipped, trailing text ignored; an empty field is 0.
// False for a field holding no number at all, or one that is not finite.
bool readValue(const std::string& field, float& out) {
    out = 0.0f;
    if (isBlank(field)) {
        return true;
    }
    const char* start = field.c_str();
    char* end = nullptr;
    out = std::strtof(start, &end);
    return end != start && std::isfinite(out);
}

// A comma at the very end of the line adds no field.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ',')) {
        fields.push_back(field);
    }
    return fields;
}

// Why the lines do not make a kernel; empty when they do.
std::string checkShape(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return "is empty";
    }
    for (size_t a = 0; a < lines.size(); ++a) {
        if (isBlank(lines[a])) {
            return "has a blank line " + std::to_string(a + 1);
        }
    }
    const size_t n = splitFields(lines[0]).size();
    if (lines.size() != n) {
        return "is not square: " + std::to_string(lines.size()) + " lines, " + std::to_string(n) +
               " values on the first";
    }
    for (size_t a = 1; a < lines.size(); ++a) {
        const size_t count = splitFields(lines[a]).size();
        if (count != n) {
            return "is not square: line " + std::to_string(a + 1) + " has " + std::to_string(count) +
                   " values, the first " + std::to_string(n);
        }
    }
    if (n < 2) {
        return "is 1 x 1; a kernel needs at least 2 x 2 values";
    }
    return "";
}

// Line a, field b is the value at x = a, y = b.
std::string readValues(const std::vector<std::string>& lines, std::vector<float>& values) {
    const size_t n = lines.size();
    values.assign(n * n, 0.0f);
    for (size_t a = 0; a < n; ++a) {
        const std::vector<std::string> fields = splitFields(lines[a]);
        for (size_t b = 0; b < n; ++b) {
            if (!readValue(fields[b], values[a * n + b])) {
                return "has no number at line " + std::to_string(a + 1) + ", value " + std::to_string(b + 1);
            }
        }
    }
    return "";
}
}  // namespace

MountainKernel::MountainKernel(const std::string& filename) : kernel(nullptr), width(0), height(0) {
    std::ifstream file(filename);
    if (!file) {
        printf("MountainKernel: %s cannot be opened; the mountains stay flat\n", filename.c_str());
        return;
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        lines.push_back(withoutCarriageReturn(line));
    }
    std::vector<float> values;
    std::string problem = checkShape(lines);
    if (problem.empty()) {
        problem = readValues(lines, values);
    }
    if (!problem.empty()) {
        printf("MountainKernel: %s %s; the mountains stay flat\n", filename.c_str(), problem.c_str());
        return;
    }
    width = static_cast<unsigned int>(lines.size());
    height = width;
    kernel = new float[values.size()];
    std::copy(values.begin(), values.end(), kernel);
}

MountainKernel::~MountainKernel() { delete[] kernel; }

bool MountainKernel::isFlat() const { return kernel == nullptr; }

// The multipliers divide by the output size: the samples start on the first
// row and column and stop short of the far edges.
float* MountainKernel::GetKernelArray(int remappedWidth, int remappedHeight) const {
    const int outWidth = std::max(remappedWidth, 0);
    const int outHeight = std::max(remappedHeight, 0);
    float* out = new float[static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight)]();
    if (isFlat()) {
        return out;
    }
    const float widthMultiplier = static_cast<float>(width - 1) / static_cast<float>(outWidth);
    const float heightMultiplier = static_cast<float>(height - 1) / static_cast<float>(outHeight);
    for (int i = 0; i < outWidth; ++i) {
        for (int j = 0; j < outHeight; ++j) {
            out[i * outHeight + j] = sample(static_cast<float>(i) * widthMultiplier,
                                            static_cast<float>(j) * heightMultiplier);
        }
    }
    return out;
}

float MountainKernel::value(unsigned int x, unsigned int y) const { return kernel[x * height + y]; }

// Bilinear inside the unit cell at (x, y). The far corner is held inside the
// table against rounding; for real sizes it never leaves it anyway.
float MountainKernel::sample(float x, float y) const {
    const unsigned int x1 = std::min(static_cast<unsigned int>(x), width - 1);
    const unsigned int x2 = std::min(static_cast<unsigned int>(x + 1), width - 1);
    const unsigned int y1 = std::min(static_cast<unsigned int>(y), height - 1);
    const unsigned int y2 = std::min(static_cast<unsigned int>(y + 1), height - 1);
    const float q11 = value(x1, y1);
    const float q12 = value(x1, y2);
    const float q21 = value(x2, y1);
    const float q22 = value(x2, y2);
    const float fx1 = static_cast<float>(x1);
    const float fx2 = static_cast<float>(x2);
    const float fy1 = static_cast<float>(y1);
    const float fy2 = static_cast<float>(y2);
    return q11 * (fx2 - x) * (fy2 - y) + q21 * (x - fx1) * (fy2 - y) + q12 * (fx2 - x) * (y - fy1) +
           q22 * (x - fx1) * (y - fy1);
}
