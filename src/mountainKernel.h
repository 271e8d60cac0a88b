// MountainKernel: the square table of relative heights that shapes every
// mountain, read from a kernel file and handed out resampled to a footprint.
#pragma once

#include <string>

class MountainKernel {
public:
    float*          kernel;    // width x height values, (x, y) at x * height + y; null when the file was refused
    unsigned int    width;     // along the mountain's width (world x)
    unsigned int    height;    // into the mountain's depth (world -z)

    // A file that cannot be used is reported and leaves the kernel flat.
    explicit        MountainKernel(const std::string& filename);
                    ~MountainKernel();
                    MountainKernel(const MountainKernel&) = delete;
    MountainKernel& operator=(const MountainKernel&) = delete;

    // New array of remappedWidth x remappedHeight values owned by the caller,
    // cell (i, j) at i * remappedHeight + j; all zero for a flat kernel.
    float*          GetKernelArray(int remappedWidth, int remappedHeight) const;
    bool            isFlat() const;

private:
    float           value(unsigned int x, unsigned int y) const;
    float           sample(float x, float y) const;
};
