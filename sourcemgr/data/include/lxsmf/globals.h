// The source manager's globals: the G: variables every library reads and writes (no lock: the
// threads are cooperative and coordinate through flags and events), the per-thread values, and
// the process-wide translation, picture and case objects.
#pragma once

#include <cstdint>

#include "lx/locale_record.h"
#include "lx/program_start.h"
#include "lx/translator.h"
#include "rt/queue.h"
#include "rt/text.h"

namespace lxsm {

// A label of the source import as a file-list run keeps it.
struct LabelRow {
  rt::text<80> LABEL;
  rt::ctext<20> TYPE;
  std::uint32_t FLAGS = 0;
};

namespace G {
// Folders and file names.
extern rt::text<255> PROGRAMPATH;  // the program's folder, without a trailing separator
extern rt::text<255> LANGFILE;     // names LANGFILE
extern rt::text<255> SOU;          // names SOURCEFILE
extern rt::text<255> STRINGS;      // names STRINGS
extern rt::text<255> DCT;          // names DICTFILE
extern rt::text<255> LXSMLF;       // the user-interface translation file
extern rt::text<255> COD;          // names CODES
extern rt::text<255> FILELIST;     // names FILELIST
extern rt::text<255> LABELS;       // names LABELS
extern rt::text<255> PROJECTS;     // names PROJECTS
extern rt::text<255> GROUPNAME;
extern rt::text<255> TARGETPATH;
// Preferences and texts.
extern rt::text<3> LANGUAGE;
extern rt::text<3> LTFEXT;
extern rt::text<3> SLANGUAGE;
extern rt::text<20> USERLANGUAGE;
extern rt::text<80> COMPANY;
extern rt::text<80> INSERTMESSAGE;
extern rt::text<80> CHANGEMESSAGE;
extern std::uint32_t LOCALE;
// Flags and choices.
extern std::uint8_t PROISUSED;
extern std::uint8_t LANGFILEISOPEN;
extern std::uint8_t TXTISUSED;
extern std::uint8_t EXTRACTHOTKEYS;
extern std::uint8_t RESTART;
extern std::uint8_t ISBATCH;
extern std::uint8_t CONVERT;
extern std::uint8_t TRNTYPE;

// The calling thread's labels of a file-list run.
rt::Queue<LabelRow>& LABELSQ();
}  // namespace G

// Posted to thread 1 by the project browse's merge button, with a project id as its control
// number: the main program's frame merges that project's text files.
inline constexpr int MergeEvent = 1026;

// The process-wide objects of the translation library: LXTrn (translation), LXPic (pictures and
// locale) and LXChr (letter case).
using lx::LXTrn;
using lx::LXPic;
using lx::LXChr;

}  // namespace lxsm
