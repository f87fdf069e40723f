#pragma once

#include "platform/fw/wnd.h"

// A modal loop: messages for every window go on being dispatched (the view's timer among them),
// each first offered to `window`, until `ended` is set. A WM_QUIT met on the way ends the loop
// and is put back for the loop outside.
void RunModalLoop(CWnd& window, const bool& ended);
