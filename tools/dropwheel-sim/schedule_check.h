#pragma once

#include <iosfwd>
#include <string>

#include "tools/dropwheel-sim/session.h"

// --check-schedule: plays the script twice from the same start, tick by tick as a program that
// woke for every tick would, and by the sleeping schedule as the program runs (SimOptions's
// sleeping), and compares everything the two show: each dump and cue line, in order and at the
// tick it came at, the frame shown at every tick, and the end. Nothing is printed when they agree;
// the first difference goes to err. Status: 0 they agree, 3 they differ, or the status both runs
// ended with when they agree on a failure.
inline constexpr int ScheduleDiffers = 3;
int CheckSchedule(std::istream& script, const std::string& name, const SimOptions& options, std::ostream& err);
