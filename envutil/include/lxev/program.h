// LXEV's program body.
#pragma once

namespace lxev {

// The framework objects, the INI object on lxev.INI and thread 1's file managers set up; the
// frame run, and run again while G::RESTART is set; then everything taken down.
void LXEV();

}  // namespace lxev
