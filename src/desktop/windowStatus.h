// windowStatus: GLUT's window statuses in the frame loop's words. Hidden
// (iconified) and fully covered: nobody can see the window; retained, fully
// or partly: it is seen.
#pragma once

bool windowShown(int glutWindowStatus);
