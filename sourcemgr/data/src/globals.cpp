/*
 * Holds the program-wide values: the paths that name the data files in files.cpp, language codes,
 * the texts forms show before an insert or change, and option flags. All threads share them.
 */
#include "lxsmf/globals.h"

#include "rt/thread.h"

namespace lxsm {

namespace G {
rt::text<255> PROGRAMPATH;
rt::text<255> LANGFILE;
rt::text<255> SOU;
rt::text<255> STRINGS;
rt::text<255> DCT;
rt::text<255> LXSMLF;
rt::text<255> COD;
rt::text<255> FILELIST;
rt::text<255> LABELS;
rt::text<255> PROJECTS;
rt::text<255> GROUPNAME;
rt::text<255> TARGETPATH;
rt::text<3> LANGUAGE;
rt::text<3> LTFEXT;
rt::text<3> SLANGUAGE;
rt::text<20> USERLANGUAGE;
rt::text<80> COMPANY;
// The framework's wording until a program sets its own.
rt::text<80> INSERTMESSAGE("Record will be Added");
rt::text<80> CHANGEMESSAGE("Record will be Changed");
std::uint32_t LOCALE = 0;
std::uint8_t PROISUSED = 0;
std::uint8_t LANGFILEISOPEN = 0;
std::uint8_t TXTISUSED = 0;
std::uint8_t EXTRACTHOTKEYS = 0;
std::uint8_t RESTART = 0;
std::uint8_t ISBATCH = 0;
std::uint8_t CONVERT = 0;
std::uint8_t TRNTYPE = 0;

// Unlike the other values, the label queue is per thread: each thread gets its own on its first
// call.
rt::Queue<LabelRow>& LABELSQ() {
  static rt::PerThread<rt::Queue<LabelRow>> queues;
  return queues.get();
}
}  // namespace G

}  // namespace lxsm
