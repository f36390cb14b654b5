// LxSmU, the source manager's utilities: preferences, data paths and maintenance, file
// selection, the setup window and the filter window. The libraries that link LxSmU call these
// directly; the main program reaches them through the table "lxsmu_exports" (lxsmf/exports.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fw/ini_class.h"
#include "lx/error_class.h"
#include "lxsmf/library_frame.h"
#include "rt/text.h"
#include "rt/use_variable.h"

namespace lxsm {

namespace LXSMU {
// Binds this thread's managers of CTL, STRINGS, PROJECTS, FILELIST, LANGFILE, DICTFILE,
// SOURCEFILE, CODES and LABELS to the error reference, then LXSMF:INIT. Once only.
void INIT(lx::KQTYPPICERRORCLASS* errors, fw::INIClass* ini);
// LXSMF:KILL. Once only.
void KILL();
// The library's frame, which its windows run under.
LibraryFrame& frame();
}  // namespace LXSMU

namespace UT {
// The preferences of section "Setup" of "LXSM.INI" into the G: globals, and back.
void GetPreferences();
void SetPreferences();
// The data path from the control record, and the data-file names built from it.
void SetFilePaths();
// The keys of the data files and of the user-interface translation file rebuilt.
void RebuildFiles();
// With hot keys on, the text loses its hot-key '&' and hot_key gets the letter: 1 when found.
std::uint8_t ExtractHotKey(rt::text<255>& text, rt::text<1>& hot_key);
// The file dialog for a file of kind 1 (language file), 2 (string file), 3 (TRN file) or 4
// (dictionary); flags bit 1 creates the file. `name` is the kind's G: variable; the chosen file
// is left open. 1 when it is open; is_open (when given) receives the same.
std::uint8_t SelectFile(std::uint8_t kind, rt::text<255>& name, std::uint8_t flags, std::uint8_t* is_open);
// The preferences window.
void Setup();
// The form of the project in the PROJECTS buffer, for the request in GLOBALREQUEST: its name, its
// language file and its processing flags.
void ProF();
// The picture-translation settings window: the settings saved in section "LXSM" of LXSM.INI and
// given back (the language file's name, the target and currency LCIDs, the source currency
// symbol, the flag word); 1 when the user confirmed them. With no_file the language file is
// neither asked for nor shown; without it a language file must be open on this thread (one
// marked open is opened here for the window; one asked for in the file dialog stays open).
std::uint8_t OpenPicFile(rt::UseVariable file_name, std::uint32_t& primary, std::uint32_t& currency,
                         rt::text<6>& symbol, std::uint32_t& flags, std::uint8_t no_file);
// The window asking for a browse's filter text; the variable receives it on OK.
void FilterWindow(rt::UseVariable filter);
// The splash window.
void Splash();
// Adds to CODES every language of the dictionary that it lacks.
void GetDictCodes();
}  // namespace UT

// Whether a file name fits a field of `width` characters; when it does not, a message names it.
// File names are refused rather than cut, since a cut name names another file.
bool name_fits(std::string_view name, std::size_t width);
// Whether a file may be made under this name: true when none exists, else the user's answer to
// "... already exists. Replace it?" (No is the default), asked under the caption given.
bool may_replace(std::string_view name, std::string_view caption);
// "Error: " with an error text and a file's name, under "File Error", with Retry (the default)
// and Cancel: true for Retry.
bool retry_after_file_error(std::string_view error_text, std::string_view name);
// The file dialog of UT:SelectFile for a file to create, of kind 1 to 4: a name that fits `name`,
// and "Replace it?" for an existing file. The file is neither made nor opened: the caller makes
// it when it goes on. True when a name was chosen, which `name` then holds.
bool choose_file_to_create(std::uint8_t kind, rt::text<255>& name);

}  // namespace lxsm
