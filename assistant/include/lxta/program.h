// LXTA's program body: sets up the process-wide objects, runs the frame (again while a restart
// is asked for) and tears the objects down.
#pragma once

namespace lxta {

void LXTA();

}  // namespace lxta
