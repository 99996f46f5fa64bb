// Filling a rectangle with the blank Cell.
#pragma once

// In the work screen copy only: the blank Cell in every cell of the rectangle (bounds
// inclusive). The display is not touched.
void blankRect(int top, int left, int bottom, int right);
// blankRect, then those cells copied onto the display; nothing outside changes.
void clearRect(int top, int left, int bottom, int right);
