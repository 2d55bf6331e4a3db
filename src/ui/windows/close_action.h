#pragma once

// What a window's FormClose may do with a closing: nothing (the window stays open), hide it,
// free it, or minimize it.
enum TCloseAction { caNone, caHide, caFree, caMinimize };
