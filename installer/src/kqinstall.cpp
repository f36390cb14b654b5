/*
 * Shows the version-log window for a blank first parameter; otherwise Run follows only a
 * successful Init, and Kill frees the tokens either way.
 */
#include "kqinstall/kqinstall.h"

#include "kqinstall/command_line.h"
#include "kqinstall/dde_client.h"
#include "kqinstall/tokenize.h"
#include "kqinstall/work_log.h"
#include "rt/text.h"

namespace kq {

bool KQInstall(std::string_view command_line) {
  if (rt::clip_view(first_parameter(command_line)).empty()) {
    WorkLog();
    return true;
  }
  DDELOGCLASS dde_log;
  DDECLIENTCLASS dde(dde_log);
  CommandLineClass command(dde);
  const bool done = command.Init(command_line) == 0 && command.Run();
  command.Kill();
  return done;
}

}  // namespace kq
