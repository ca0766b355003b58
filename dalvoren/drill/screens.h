// The drill's fixed screens as images of cells (character byte, colour
// byte, row by row from the top-left), ready for con_restore_rect.  Their
// text and colours are data in screens.cpp; where the drill writes on them
// is in layout.h.
#pragma once

#include "layout.h"
#include "pc.h"
#include "screen_image.h"

constexpr int SCREEN_WIDTH = 80;
constexpr int SCREEN_HEIGHT = 25;
using ScreenImage = CellImage<SCREEN_WIDTH, SCREEN_HEIGHT>;

constexpr int INSTRUCTIONS_WIDTH = layout::INSTRUCTIONS_RIGHT - layout::INSTRUCTIONS_LEFT + 1;
constexpr int INSTRUCTIONS_HEIGHT = layout::INSTRUCTIONS_BOTTOM - layout::INSTRUCTIONS_TOP + 1;
using InstructionsImage = CellImage<INSTRUCTIONS_WIDTH, INSTRUCTIONS_HEIGHT>;

const ScreenImage& intro_screen();
const InstructionsImage& instructions_box();
const ScreenImage& working_screen_template();
// The working screen with a page of the menu (SIMPLE_PAGE ... PROGRESSIVE_PAGE):
// the drill copies its menu box from it.
const ScreenImage& working_screen_page(int page);
