/*
 * Points theApp at the run while it lives, unless a later run has replaced it.
 */
#include "shell/program_run.h"

#include "shell/dropwheel_app.h"

ProgramRun::ProgramRun() { theApp.m_pRun = this; }

ProgramRun::~ProgramRun() {
  if (theApp.m_pRun == this) theApp.m_pRun = nullptr;
}
