// WindowVisibility: whether anyone can see the game's window, as the window
// system reports it, and what the frame after each step does about it. A
// hidden window (iconified or fully covered, a hidden tab) gets no picture
// and no swap, so a game in the background burns nothing but its step.
#pragma once

#include <functional>

class WindowVisibility {
public:
    bool            visible;  // false while iconified or fully covered

                    WindowVisibility();

    // The frame after a step: the whole picture while the window can be seen;
    // while it cannot, only the board's chance, so the board prints as often.
    void            frame(const std::function<void()>& drawPicture, const std::function<void()>& rollBoard) const;
};
