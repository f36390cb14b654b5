// The environment file: the lines a Clarion run-time reads its language settings from, written
// for one environment record and its further error texts (EnvP).
#pragma once

#include <string>
#include <vector>

#include "lx/translation_entry.h"
#include "lxev/files.h"

namespace lxev {

// The lines of a record in the file's order: the settings (CLACOLSEQ, CLAAMPM, CLAMONTH, CLAMON,
// CLADIGRAPH, CLACASE, CLABUTTON) that the record holds, then a ClaMsg line for each filled error
// text in ascending order of error number. Each line as SourceFile stores it: cut at 275
// characters, without trailing blanks.
std::vector<std::string> environment_lines(const EnvRecord& env);
// The ClaMsg line of a further error text, its translation without leading blanks; empty when
// the translation is blank.
std::string further_error_line(const ErrorsRecord& error);

// Why an environment file was not written, and the file that failed: the environment file, or
// Errors when the further error texts could not be read whole.
struct EnvironmentFileFailure : lx::FileFailure {
  std::string file;
};

// Writes the record's lines, then those of its further error texts in Errors' key order (Errors
// open on the calling thread), into the file SourceFile names: beside it first, then in its
// place. Further texts that cannot all be read (a read error, or a number read that Errors' count
// of the record's texts contradicts: 36) write nothing. The failure when it was not written.
EnvironmentFileFailure WriteEnvironmentFile(const EnvRecord& env);

// Writes the environment file named by SourceFile's name for the stored record whose language
// code is in Env's buffer, behind a progress window, on the calling thread. The file is written
// beside its target and put in its place when whole; a file that cannot be written is reported
// and leaves the earlier file as it was. No stored record of that code: nothing is written.
void EnvP();

}  // namespace lxev
