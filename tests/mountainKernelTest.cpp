// Mountain kernel files: the comma-separated format, the bilinear resampling
// with its multipliers, and files the game refuses and replaces by a flat kernel.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "kernelFixtures.h"
#include "mountainKernel.h"

namespace {
// What one construction of a MountainKernel left behind. path stays here after the file has been
// deleted, because the expected messages contain it.
struct Read {
    std::unique_ptr<MountainKernel> kernel;
    std::string output;
    std::string path;
};

// The file is deleted before this returns, so everything checked later on the kernel comes from
// what its constructor kept in memory.
Read readKernel(const std::string& name, const std::string& text) {
    Read read;
    read.path = kernelFixtures::writeKernel(name, text);
    // The capture spans the constructor alone, so output holds exactly what reading this one file
    // printed.
    testing::internal::CaptureStdout();
    read.kernel.reset(new MountainKernel(read.path));
    read.output = testing::internal::GetCapturedStdout();
    std::remove(read.path.c_str());
    return read;
}

// Copies the stored table in storage order. A refused kernel is 0 x 0 and gives an empty vector.
std::vector<float> values(const MountainKernel& kernel) {
    return std::vector<float>(kernel.kernel, kernel.kernel + kernel.width * kernel.height);
}

// GetKernelArray hands over a new array of width * height floats; the unique_ptr to an array type
// releases it with delete[].
std::vector<float> resampled(const MountainKernel& kernel, int width, int height) {
    const std::unique_ptr<float[]> out(kernel.GetKernelArray(width, height));
    return std::vector<float>(out.get(), out.get() + width * height);
}

// The size check comes first because the loop indexes actual by the length of expected. A failed
// ASSERT leaves this helper only, and the calling test goes on.
void expectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(actual[k], expected[k], 1e-6) << "at " << k;
}
}  // namespace

TEST(MountainKernel, FileFormatTable) {
    struct Case {
        const char* name;
        std::string text;
        unsigned int size;
        std::vector<float> values;  // in storage order: line a, field b at a * size + b
    };
    // The byte-order mark is a literal of its own because a hex escape takes in every hex digit
    // that follows: joined up, the 1 of the first value would become part of it. In the row with
    // spaces, leading blanks and tabs are passed over and the x after -2 is dropped.
    const Case cases[] = {
        {"peak", kernelFixtures::PEAK_3X3, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"lines step across the width", "1,2\n3,4\n", 2, {1, 2, 3, 4}},
        {"final comma adds no field", "0.5,0.25,\n1,2,\n", 2, {0.5f, 0.25f, 1, 2}},
        {"two commas give a zero", "1,,1\n1,,1\n1,,1\n", 3, {1, 0, 1, 1, 0, 1, 1, 0, 1}},
        {"carriage returns", "0,0.5\r\n0.75,1\r\n", 2, {0, 0.5f, 0.75f, 1}},
        {"final comma before a carriage return", "1,2,\r\n3,4,\r\n", 2, {1, 2, 3, 4}},
        {"spaces, trailing text, no final line feed", " 1.5 , -2x\n\t3e-1,4", 2, {1.5f, -2, 0.3f, 4}},
        {"values are not limited", "100,-3\n0,1e3\n", 2, {100, -3, 0, 1000}},
        {"fields without a number read as 0", "0.5,-\nhigh, .\n", 2, {0.5f, 0, 0, 0}},
        {"a byte-order mark is skipped", "\xEF\xBB\xBF" "1,2\n3,4\n", 2, {1, 2, 3, 4}},
        {"blank lines at the end are ignored", "1,2\n3,4\n\n  \r\n\t\n", 2, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read read = readKernel("format", c.text);
        // An accepted file prints nothing, even where a field had no number and was read as 0.
        EXPECT_EQ(read.output, "");
        ASSERT_FALSE(read.kernel->isFlat());
        EXPECT_EQ(read.kernel->width, c.size);
        EXPECT_EQ(read.kernel->height, c.size);
        expectValues(values(*read.kernel), c.values);
    }
}

TEST(MountainKernel, ResamplingWorkedValues) {
    const Read peak = readKernel("peak", kernelFixtures::PEAK_3X3);
    const Read ramp = readKernel("ramp", "1,2\n3,4\n");
    // Cell (1, 1) of a 3 x 3 resampling lies at 1 * 2 / 3 in both directions, so the peak at (1,
    // 1) counts with 2/3 * 2/3 = 4/9. Cell (2, 2) lies at 4/3, again 1/3 away from the peak, and
    // gets the same.
    const float n = 4.0f / 9.0f;
    struct Case {
        const char* name;
        const MountainKernel* kernel;
        int width, height;
        std::vector<float> expected;  // cell (i, j) at i * height + j
    };
    // Cell i reads the table at i * (points - 1) / cells, so the last point is approached but not
    // reached. For the ramp at 4 x 4 the last cell lies at 3/4 both ways: 1 + 0.75 * 2 + 0.75 * 1
    // = 3.25, not 4.
    const Case cases[] = {
        {"2 x 2 hits the kernel points", peak.kernel.get(), 2, 2, {0, 0, 0, 1}},
        {"3 x 3 spreads the peak towards the far corner", peak.kernel.get(), 3, 3, {0, 0, 0, 0, n, n, 0, n, n}},
        {"1 x 1 is the first value", ramp.kernel.get(), 1, 1, {1}},
        {"2 x 2 halfway", ramp.kernel.get(), 2, 2, {1, 1.5f, 2, 2.5f}},
        {"3 x 1 along the width only", ramp.kernel.get(), 3, 1, {1, 5.0f / 3, 7.0f / 3}},
        {"1 x 2 along the depth only", ramp.kernel.get(), 1, 2, {1, 1.5f}},
        {"4 x 4 never reaches the far edges", ramp.kernel.get(), 4, 4,
         {1, 1.25f, 1.5f, 1.75f, 1.5f, 1.75f, 2, 2.25f, 2, 2.25f, 2.5f, 2.75f, 2.5f, 2.75f, 3, 3.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectValues(resampled(*c.kernel, c.width, c.height), c.expected);
    }
    expectValues(values(*ramp.kernel), {1, 2, 3, 4});  // left as it was
}

// The shipped kernels are 24 x 24; any size up to many times that stays inside the table.
TEST(MountainKernel, LargeResamplingStaysInsideAPlane) {
    // Line a, field b holds a + 2b. Bilinear interpolation reproduces a plane, so the right value
    // is known between the points as well, and the unequal slopes reveal swapped directions.
    std::string text;
    for (int a = 0; a < 24; ++a) {
        for (int b = 0; b < 24; ++b) text += (b ? "," : "") + std::to_string(a + 2 * b);
        text += "\n";
    }
    const Read plane = readKernel("plane", text);
    for (const int size : {1, 7, 23, 24, 25, 500}) {
        const std::vector<float> out = resampled(*plane.kernel, size, size + 3);
        // 24 points have 23 intervals. At size 500 the last cell lies at 499 * 0.046 = 22.954,
        // still below the last point, 23.
        const float mx = 23.0f / size;
        const float my = 23.0f / (size + 3);
        // The stride keeps the checks to at most ten per direction: at size 500 it is 51.
        for (int i = 0; i < size; i += 1 + size / 10) {
            for (int j = 0; j < size + 3; j += 1 + size / 10) {
                EXPECT_NEAR(out[i * (size + 3) + j], i * mx + 2 * j * my, 1e-3) << size << ": " << i << ", " << j;
            }
        }
    }
}

// nan, infinity and values beyond single precision would put infinities
// into the mountain mesh: they read as 0, one message per line that holds them.
TEST(MountainKernel, ValuesThatAreNotFiniteReadAsZeroWithOneMessagePerLine) {
    const Read read = readKernel("not-finite", "nan,1,inf\n1,1,1\n-inf,1e60,-1e39\n");
    ASSERT_FALSE(read.kernel->isFlat());
    expectValues(values(*read.kernel), {0, 1, 0, 1, 1, 1, 0, 0, 0});
    EXPECT_EQ(read.output, "MountainKernel: " + read.path + ", line 1: a value that is not finite reads as 0\n" +
                               "MountainKernel: " + read.path + ", line 3: a value that is not finite reads as 0\n");
    // The other side of the limit: 1e-60 is too small for a float and becomes 0 without a message,
    // and 3.4e38 still fits.
    const Read tiny = readKernel("tiny", "1e-60,0\n0,3.4e38\n");
    EXPECT_EQ(tiny.output, "");
    expectValues(values(*tiny.kernel), {0, 0, 0, 3.4e38f});
}

TEST(MountainKernel, RefusedFilesAreReportedAndLeaveAFlatKernel) {
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        const char* reason;
    };
    const Case cases[] = {
        {"missing", nullptr, "cannot be opened"},
        {"empty", "", "is empty"},
        {"only blank lines", "\n \r\n\n", "is empty"},
        {"only a byte-order mark", "\xEF\xBB\xBF\n", "is empty"},
        {"blank line inside", "0,0\n\n0,0\n", "not square: 3 lines, 2 values"},
        {"blank line inside a 3 x 3", "0,0,0\n\n0,0,0\n", "line 2 has 0 values"},
        {"more lines than values", "0,0\n0,0\n0,0\n", "not square"},
        {"more values than lines", "0,0,0\n0,0,0\n", "not square"},
        {"a short line", "0,0,0\n0,0\n0,0,0\n", "line 2 has 2 values"},
        {"a long line", "0,0\n0,0,0\n", "line 2 has 3 values"},
        {"1 x 1", "5\n", "has 1 line"},
        {"1 x 1 with a final comma and blank lines", "5,\n\n\n", "has 1 line"},
        {"one line of two values", "0,0\r\n  \r\n", "has 1 line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This test never creates that directory, so opening the file fails.
        std::string path = ::testing::TempDir() + "zandrel_no_such_dir/missing.kernel";
        std::string output;
        std::unique_ptr<MountainKernel> kernel;
        if (c.text != nullptr) {
            // Not const, unlike in the other tests, because the kernel is moved out of it below.
            Read read = readKernel("refused", c.text);
            path = read.path;
            output = read.output;
            kernel = std::move(read.kernel);
        } else {
            testing::internal::CaptureStdout();
            kernel.reset(new MountainKernel(path));
            output = testing::internal::GetCapturedStdout();
        }
        // A refusal has a space after the path, whereas the message about a value that is not
        // finite goes on with a comma and a line number.
        EXPECT_NE(output.find("MountainKernel: " + path + " "), std::string::npos) << output;
        EXPECT_NE(output.find(c.reason), std::string::npos) << output;
        EXPECT_NE(output.find("flat"), std::string::npos) << output;
        EXPECT_TRUE(kernel->isFlat());
        EXPECT_EQ(kernel->width, 0u);
        EXPECT_EQ(kernel->height, 0u);
        // A flat kernel has no table, yet it must still deliver the full 4 * 3 = 12 zeros, since
        // callers ask for a footprint of their own size.
        expectValues(resampled(*kernel, 4, 3), std::vector<float>(12, 0.0f));
    }
}
