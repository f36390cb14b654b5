// The data library's own procedures: its initialise and kill pair, reached up to three times from
// one LXSMB:INIT or LXSMB:KILL, the shutdown of the tag managers when LxSmB unloads, and the
// version functions of the two control libraries the about box shows.
#pragma once

#include <string>

#include "fw/ini_class.h"
#include "lx/error_class.h"

namespace lxsm {

namespace LXSMF {
// The first call: a non-null error object becomes the one the data library gives the file
// managers it makes from then on (managers made already keep theirs); a non-null INI object
// becomes its INI object. Later calls do nothing.
void INIT(lx::KQTYPPICERRORCLASS* errors, fw::INIClass* ini);
// The first call is noted; nothing is freed (objects handed in stay the caller's).
void KILL();

// The error object given to new file managers: the one INIT took, else the library's own.
lx::KQTYPPICERRORCLASS& errors();
// The INI object INIT took; null before.
fw::INIClass* ini();
}  // namespace LXSMF

// The tag managers keep their tag files in a folder beside WIN.INI, named for the process;
// the shutdowns close the calling thread's handles and remove the files. Each runs once.
namespace SHUTDOWNTAG {
void PTRM();  // the record-number tags: TAGSET_ and TAGFILE_
void POSM();  // the position tags: TAGFILEPOS_
}  // namespace SHUTDOWNTAG

// The folder the tag files live in.
std::string tag_folder();

// The version texts of the two control libraries.
std::string VARNISK_VERSION();
std::string ORLENTH_VERSION();

}  // namespace lxsm
