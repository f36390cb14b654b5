// LxSmB, the source manager's browses and forms; loading it loads LxSmP, LxSmU and LxSmF. The
// main program reaches its exports through the table "lxsmb_exports" (lxsmf/exports.h).
#pragma once

#include "fw/ini_class.h"
#include "lx/error_class.h"
#include "lxsmf/library_frame.h"

namespace lxsm {

namespace LXSMB {
// Binds this thread's managers of CTL, PROJECTS, FILELIST, LANGFILE, DICTFILE, CODES, LABELS,
// TAGSET_, TAGFILE_ and TAGFILEPOS_ to the error reference, then LXSMF:INIT, LXSMU:INIT and
// LXSMP:INIT. Once only; the main program calls it on thread 1 before any window.
void INIT(lx::KQTYPPICERRORCLASS* errors, fw::INIClass* ini);
// LXSMF:KILL, LXSMU:KILL and LXSMP:KILL. Once only, last.
void KILL();
// The library's frame, which its windows run under.
LibraryFrame& frame();

// The form of the control record: the data path, and the library-source path kept under
// "LibSrc" in section "Paths" of LXSM.ini in the program's folder. Its request comes from
// GLOBALREQUEST (change of the record in the CTL buffer, insert, or view); delete is refused.
void CtlF();
// The about box.
void AboutIRF();
// The projects, with the form UT:ProF; from the highlighted project its file list, the harvest,
// the language-file browse (here or on a thread of its own), a new language file, the merge by
// the main program, the picture-translation settings and the rebuild of its language file.
// Returns once the language-file browses it started on their own threads have closed.
void ProB();

// The file list of the project in this thread's PROJECTS buffer: tagging, the next and previous
// tagged file, files added from a folder, the form of a file.
void FileListB();
// The tagged files of that project deleted from its list, under a progress window.
void DeleteTaggedFileList();
// The window that adds the marked files of a folder to that project's list.
void GetFromDirectory();
// The form of the file in the FILELIST buffer; the request comes from GLOBALREQUEST.
void FileListF();
// The entries of the language file of the project in this thread's PROJECTS buffer, by entry
// type or untranslated, edited in the form UpdateLTF; "&Pictures" translates the highlighted
// Picture entry's picture for the locale of the picture-translation settings.
void BrowseLTF();
// The dictionary one language at a time (the code checked against the language codes, to which
// the dictionary's missing languages are added first), with the form UpdateDictFile.
void BrowseDictFile();
// The language codes, with the form UpdateCodes (codes kept in lower case); called for a
// selection, "&Select" leaves the highlighted code in the CODES buffer.
void BrowseCODES();
// The labels of the source import, with the form UpdateLabels (entry type, or all excluded).
void BrowseLabels();
}  // namespace LXSMB

}  // namespace lxsm
