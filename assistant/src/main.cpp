// lxta: the translation assistant.
#include "lx/program_start.h"
#include "lxta/program.h"

int main(int argc, char** argv) { return lx::run_suite_program("lxta", argc, argv, lxta::LXTA); }
