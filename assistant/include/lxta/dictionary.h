// The dictionary commands of the frame (thread 1): a new dictionary file created and assigned,
// and an existing one assigned. An assigned dictionary is named by G:DICTFILE, flagged by
// G:DictFileOpen and remembered in the "Dict File" setting.
#pragma once

namespace lxta {

// Asks for a file name (a file that exists is replaced only when the user agrees), creates an
// empty dictionary there and assigns it.
void NewDictFile();
// Asks for an existing dictionary file and assigns it. A file that does not open as a dictionary
// is reported and the earlier dictionary stays assigned, under its own name.
void AssignDictFile();

}  // namespace lxta
