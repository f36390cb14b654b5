// LXEV's process-wide state: the restart and dictionary flags, the working directory and data
// path, the preferences, the names of the data files, and the program's INI object and fuzzy
// matcher. Shared by every thread without a lock: the threads are cooperative fibers, the frame
// writes these on thread 1 and the windows read them when they need them.
#pragma once

#include <cstdint>

#include "fw/fuzzy_class.h"
#include "fw/ini_class.h"
#include "rt/text.h"

namespace lxev {

namespace G {
inline std::uint8_t RESTART = 1;        // run the frame (again)
inline std::uint8_t DictAvailable = 0;  // the dictionary commands have a dictionary file
// The environment browse runs: the frame starts at most one, since every browse would work on
// the one record buffer of Env.
inline bool EnvBrowseRunning = false;
inline rt::ctext<255> WorkingDirectory;
inline rt::ctext<255> DataPath;    // CTL:PATHTOFILES as the frame read it, or the working directory
inline rt::text<20> USERLANGUAGE;  // enu, eng, fra, deu or OTH
inline rt::text<3> LTFEXT;         // extension offered for language files
inline rt::text<255> LXSMLF;       // the user-interface translation file
inline rt::text<255> DICTFILE;     // the dictionary file
}  // namespace G

// Preferences of section Setup besides the G: ones.
namespace Pref {
inline std::uint32_t Locale = 0;  // LCID of the user-interface language (0: 1033)
inline rt::text<3> sLanguage;     // loaded only
inline std::uint8_t HotKeys = 1;  // loaded and saved only
}  // namespace Pref

// The names of the data files, built by LoadPreferences. SourceFile's is the environment file
// being written.
namespace FileName {
inline rt::text<255> Env;
inline rt::text<255> Codes;
inline rt::text<255> SourceFile;
inline rt::text<255> Errors;
}  // namespace FileName

inline constexpr std::string_view SetupSection = "Setup";

// The program's INI object on "lxev.INI" and its fuzzy matcher.
inline fw::INIClass INIMgr;
inline fw::FuzzyClass FuzzyMatcher;

}  // namespace lxev
