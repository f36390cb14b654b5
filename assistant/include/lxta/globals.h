// LXTA's process-wide state: the flags of the open language file and of the dictionary, the
// preference variables, and the framework objects of the program. Shared by every thread
// without a lock: the cooperative threads never run at the same time, and the frame keeps the
// commands that would clash disabled while the windows that own them run.
#pragma once

#include <cstdint>

#include "fw/fuzzy_class.h"
#include "fw/ini_class.h"
#include "lx/font_group.h"
#include "rt/text.h"

namespace lxta {

namespace G {
inline std::uint8_t RESTART = 1;  // run the frame (again)
inline long LangFileLoaded = 0;   // LangFileQueue holds a language file
inline long LangFileChanged = 0;  // LangFileQueue holds changes not yet written
inline long LangBrowseOpen = 0;   // the language-file browse runs
inline long LangBrowseStarting = 0;  // the frame started the browse, which has not opened yet
inline long DictFileOpen = 0;     // a dictionary file is assigned
inline long DictBrowseOpen = 0;   // the dictionary browse runs
inline rt::ctext<255> DICTFILE;   // the dictionary file ("Dict File")
inline rt::text<255> WorkingDirectory;
inline rt::text<3> SLANGUAGE;     // language code of the translations (dictionary key)
inline rt::text<3> USERLANGUAGE;  // user-interface language: enu, eng, fra, deu or OTH
inline rt::text<3> LFEXT;         // extension the language-file dialog offers
inline rt::text<255> KQTALF;      // user-interface translation file
inline rt::text<255> TYPFILE;     // name of a language file of the LangFile layout
inline rt::text<255> STRFILE;     // name of a language file of the STR layout
inline rt::text<255> SOURCEFILE;  // source file of the string import
}  // namespace G

// Preferences of section Setup that the frame and the preferences window read.
namespace Pref {
inline std::uint32_t Locale = 0;           // LCID of the picture object
inline rt::text<80> Company;               // read and written back only
inline rt::ctext<255> LastFile;            // language file last opened
inline std::uint8_t LastType = 0;          // its layout: 1 STR, 2 LangFile
inline rt::ctext<10> LoadLastTranslation;  // ASK, ALWAYS or NEVER
}  // namespace Pref

// The font of replacement texts.
inline lx::FontGroup RepFont;

// The program's INI object on "lxta.INI" and its fuzzy matcher.
inline fw::INIClass INIMgr;
inline fw::FuzzyClass FuzzyMatcher;

}  // namespace lxta
