// LxSmP, the source manager's processes. The libraries that link LxSmP call these directly; the
// main program reaches them through the table "lxsmp_exports" (lxsmf/exports.h).
#pragma once

#include <cstdint>
#include <string>

#include "fw/ini_class.h"
#include "lx/error_class.h"
#include "lxsmf/library_frame.h"

namespace lxsm {

namespace LXSMP {
// Binds this thread's managers of CTL, STRINGS, PROJECTS, FILELIST, LANGFILE, DICTFILE,
// SOURCEFILE, CODES and LABELS to the error reference, then LXSMF:INIT and LXSMU:INIT. Once only.
void INIT(lx::KQTYPPICERRORCLASS* errors, fw::INIClass* ini);
// LXSMF:KILL and LXSMU:KILL. Once only.
void KILL();
// The library's frame, which its windows run under.
LibraryFrame& frame();
}  // namespace LXSMP

namespace PRO {
// The selection window of the language codes: the chosen code's record is left in the CODES
// record buffer with the completed response.
void SelectCodes();
// Asks for the picture-translation settings (UT:OpenPicFile), then gives every Picture entry of
// the language file, whatever the letter case of its type, its picture translated for the
// chosen locale as its replacement, under a progress window.
void TranslatePictures();
// The texts of the source file G:SOU harvested into the language file G:LANGFILE (kind 1) or the
// string file G:STRINGS (kind 2); another kind reads and recognises the file and stores nothing.
// Interactive (G:ISBATCH 0) the user chooses the file first.
void ImportSource(std::uint8_t kind);
// The entries of the TLF text file G:SOU added to the language file G:LANGFILE.
void SouP();
// Every file of the project the calling thread's PROJECTS buffer holds (or only the tagged
// ones) harvested into the project's language file, once the user confirms the project.
void FileListP();
// The same, but a row naming a missing file is handed to its import too.
void FileListP040705();
// The Translation File Wizard: on Finish the choice is in G:CONVERT and the files, group name,
// TRN layout and language in the G: globals; on Cancel the globals are as they were.
void Convert();
// Starts the converter of a choice of the wizard (1 to 9) on a thread of its own; any other
// value starts nothing.
void Exec(long choice);
// Waits until every converter PRO:Exec started has returned (its target written).
void wait_for_conversions();
// Reads the TRN group file G:SOU: trn_type "1" single entries, "2" pairs; kind "1" into the
// TYP file G:LANGFILE, "2" into the STR file G:STRINGS, "3" translated through the dictionary
// G:DCT into the language G:LANGUAGE and written to the TRN file `path`.
void GrpTo(std::string path, std::string trn_type, std::string kind);
// A new language file for the project in the calling thread's PROJECTS buffer: the entries of
// its language file with blank translations, written to a file the user names.
void CopyLangFile();
}  // namespace PRO

}  // namespace lxsm
