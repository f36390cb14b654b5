// Dictionary synchronisation (on the thread of the language-file browse): the entries of
// LangFileQueue and the dictionary brought into step for the language code G:SLANGUAGE, in lower
// case. Translations the dictionary knows fill empty entries; translations it lacks are added to
// it; where both hold different ones, the user settles each in the conflict window.
#pragma once

#include <cstdint>

#include "rt/queue.h"
#include "rt/text.h"

namespace lxta {

// A conflict: the dictionary record's side and the language file's side of one lookup text, the
// colours of the three columns the conflict window shows, and where each side lies.
struct SyncEntry {
  rt::text<255> LOOKUP;  // from the dictionary record
  std::int32_t LOOKUPFG = 0, LOOKUPBG = 0, LOOKUPSF = 0, LOOKUPSB = 0;
  rt::text<255> REPLACEMENT;  // the dictionary's translation
  std::int32_t REPLACEMENTFG = 0, REPLACEMENTBG = 0, REPLACEMENTSF = 0, REPLACEMENTSB = 0;
  rt::text<255> SYNCFIELD;  // the language file's translation
  std::int32_t SYNCFG = 0, SYNCBG = 0, SYNCSF = 0, SYNCSB = 0;
  rt::text<1> SYNCFIELDHOTKEY;  // the language file's replacement hot key
  rt::text<3> LANGUAGE;
  rt::text<1> LUHOTKEY;
  rt::text<1> REPHOTKEY;  // the dictionary's replacement hot key
  std::int32_t ADDED = 0;
  rt::text<255> DICTPOSITION;  // the dictionary record's position
  std::int32_t LANGPOINTER = 0;  // the entry's position in LangFileQueue
};
using SyncQueue = rt::Queue<SyncEntry>;

// Asks first; fills, adds and collects conflicts in one pass behind the progress window, then
// shows the conflict window when there is any. Changes LangFileQueue (mirrored into the
// browse's full copy) and the dictionary; sets G:LangFileChanged when the list changed.
void SyncDictionary();

// The conflict window over the two lists: `dictionary_side` (records that will take the
// language file's translation; every conflict starts there) and `file_side` (entries that will
// take the dictionary's). OK applies both after the user confirms.
void SyncConflicts(SyncQueue& dictionary_side, SyncQueue& file_side);

namespace sync_conflicts {
enum Field : int { LIST1 = 1, LIST2, ADDRIGHT, ADDLEFT, REMOVELEFT, REMOVERIGHT, OKBUTTON, CANCELBUTTON };
}

}  // namespace lxta
