#include "mountainKernel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {
const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";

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

// The lines of the file, without a UTF-8 byte-order mark at its start and
// without the blank lines an editor leaves at its end.
std::vector<std::string> readLines(std::ifstream& file) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        lines.push_back(withoutCarriageReturn(line));
    }
    if (!lines.empty() && lines[0].compare(0, BYTE_ORDER_MARK.size(), BYTE_ORDER_MARK) == 0) {
        lines[0].erase(0, BYTE_ORDER_MARK.size());
    }
    while (!lines.empty() && isBlank(lines.back())) {
        lines.pop_back();
    }
    return lines;
}

// Leading white space skipped, trailing text ignored; a field without a
// number is 0. False for a value that is not finite (nan, inf, or beyond
// single precision), which also reads as 0.
bool readValue(const std::string& field, float& out) {
    out = std::strtof(field.c_str(), nullptr);
    if (!std::isfinite(out)) {
        out = 0.0f;
        return false;
    }
    return true;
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
    if (lines.size() < 2) {
        return lines.empty() ? "is empty" : "has 1 line; a kernel needs at least 2 x 2 values";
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
    return "";
}

// Line a, field b is the value at x = a, y = b. Each line holding a value
// that is not finite is reported once; such values read as 0.
std::vector<float> readValues(const std::string& filename, const std::vector<std::string>& lines) {
    const size_t n = lines.size();
    std::vector<float> values(n * n, 0.0f);
    for (size_t a = 0; a < n; ++a) {
        const std::vector<std::string> fields = splitFields(lines[a]);
        bool allFinite = true;
        for (size_t b = 0; b < n; ++b) {
            allFinite &= readValue(fields[b], values[a * n + b]);
        }
        if (!allFinite) {
            printf("MountainKernel: %s, line %zu: a value that is not finite reads as 0\n", filename.c_str(), a + 1);
        }
    }
    return values;
}
}  // namespace

MountainKernel::MountainKernel(const std::string& filename) : kernel(nullptr), width(0), height(0) {
    std::ifstream file(filename);
    if (!file) {
        printf("MountainKernel: %s cannot be opened; the mountains stay flat\n", filename.c_str());
        return;
    }
    const std::vector<std::string> lines = readLines(file);
    const std::string problem = checkShape(lines);
    if (!problem.empty()) {
        printf("MountainKernel: %s %s; the mountains stay flat\n", filename.c_str(), problem.c_str());
        return;
    }
    const std::vector<float> values = readValues(filename, lines);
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
