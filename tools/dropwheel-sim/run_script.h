#pragma once

#include <iosfwd>
#include <string>

#include "tools/dropwheel-sim/session.h"

// Plays a script, line by line, in a session that has started: what it prints goes to out, what
// goes wrong to err. The program's exit status: 0 done (at the end of the script or at a close), 1
// a file could not be read or written, 2 a bad line.
int RunScript(std::istream& script, const std::string& name, SimSession& session, std::ostream& out, std::ostream& err);
