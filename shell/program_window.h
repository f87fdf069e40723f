#pragma once

#include "platform/fw/win_main.h"

class ProgramRun;

// The program's window as the framework opens it: the phone's 480 x 640 screen, magnified as a
// whole as far as the view still shows the whole picture in whichever orientation it has, and
// one running copy per saved game (the run's m_savePath).
WinMainOptions ProgramWindowOptions(const ProgramRun& run);
