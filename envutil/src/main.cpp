// lxev: the environment utility.
#include "lx/program_start.h"
#include "lxev/program.h"

int main(int argc, char** argv) { return lx::run_suite_program("lxev", argc, argv, lxev::LXEV); }
