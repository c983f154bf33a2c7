#pragma once
// Screen scale of the user interface: the primary screen's logical DPI over 96, set once by main
// before any window is built. Widgets that size themselves in pixels multiply by it.

extern double ui_scale;

// `pixels` × ui_scale, truncated to whole pixels.
int scaled_pixels(int pixels);
