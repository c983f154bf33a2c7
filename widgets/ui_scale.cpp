#include "widgets/ui_scale.h"

// 1.0 until main has looked at the screen (and when there is none).
double ui_scale = 1.0;

int scaled_pixels(int pixels)
{
    return static_cast<int>(pixels * ui_scale);
}
