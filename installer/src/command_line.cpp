/*
 * Reads the verb and its parameters from the installer's command line and carries the verb out
 * against the development environment's configuration. Init must come first: it makes the token
 * list, finds ROOT, EXENAME and INIFILE, and splits the line, and every Do method then reads its
 * parameters through GetToken and writes to INIFILE. REG goes through the DDE client passed in,
 * USERMENU and LIBSRC change INI entries, and INCLUDE adds a line to a text file. After Kill frees
 * the token list, GetToken returns empty text.
 */
#include "kqinstall/command_line.h"

#include <algorithm>

#include "rt/command_words.h"
#include "rt/errors.h"
#include "rt/ini.h"
#include "rt/message.h"
#include "rt/paths.h"
#include "rt/programs.h"
#include "rt/ui_equates.h"

namespace kq {
namespace {

constexpr std::string_view kConfigIni = "KQCL60.ini";
constexpr std::string_view kEnterpriseSection = "Clarion 6.0  Enterprise Edition";
constexpr std::string_view kPlainSection = "Clarion 6.0";
// The user menu's keys are the numbers 1 to 100.
constexpr int kUserMenuKeys = 100;

void exclamation(std::string_view text, std::string_view caption) {
  rt::MESSAGE(text, caption, rt::ICON::Exclamation, rt::BUTTON::OK);
}

void information(std::string_view text) {
  rt::MESSAGE(text, "KQInstall", rt::ICON::Asterisk, rt::BUTTON::OK);
}

// A name that could end the bracketed command and smuggle a second one after it.
bool holds_command_delimiter(std::string_view name) {
  // EXECUTE wraps the command in square brackets, so a bracket or line break in a template name is
  // refused before anything is sent.
  return name.find_first_of("[]\r\n") != std::string_view::npos;
}

// For a name of abc.tpw the line is #INCLUDE('abc.tpw').
std::string include_line(std::string_view name) { return "#INCLUDE('" + std::string(name) + "')"; }

bool blank(std::string_view token) { return rt::clip_view(token).empty(); }

}  // namespace

// Returns 0 only when the line fits and the environment was found; after a 1 no tokens exist, so
// GetToken gives empty text for any number.
std::uint8_t CommandLineClass::Init(std::string_view command_line) {
  TOKENQ = std::make_unique<std::vector<TokenRow>>();
  // first_parameter reads a line of any length, so CMD is set even when the line is then refused
  // as too long.
  CMD = rt::UPPER(first_parameter(command_line));
  // Only the clipped length counts, so blanks after character 254 are allowed; refusing longer
  // lines here also keeps tokenize from throwing.
  if (rt::clip_view(command_line).size() > kLongestCommandLine) {
    exclamation("The command line is longer than " + std::to_string(kLongestCommandLine) +
                    " characters: it cannot be read whole.",
                "KQ Install Error");
    return 1;
  }
  if (!FindEnvironment()) {
    exclamation("The KQ Command Line program looks for Clarion information in the WIN.INI file.  "
                "Required information was not found.",
                "Entry Not Found");
    return 1;
  }
  // INIFILE's default is built from ROOT, so this has to follow FindEnvironment.
  FindIniFile();
  Tokenize(command_line);
  return 0;
}

// The upper-case verb is matched exactly after clipping; CMD shows the usage and counts as done,
// and any other verb shows the description and counts as not done.
bool CommandLineClass::Run() {
  const std::string verb = rt::CLIP(CMD);
  if (verb == "REG") return DoReg();
  if (verb == "USERMENU") return DoUserMenu();
  if (verb == "INCLUDE") return DoInclude();
  if (verb == "LIBSRC") return DoLibSrc();
  if (verb == "CMD") {
    information(
        "Command Line Parameters are:||     REG TemplateToRegister|     USERMENU AppRef "
        "Menu+Display-Menu+Display CommandLine [Parm1+Parm2+Parm3] |        + becomes a space and- "
        "becomes a \"/\" |     INCLUDE File FileToInclude|     LIBSRC Path [Run] (Any third parameter "
        "will run CW)");
    return true;
  }
  information(
      "The KQInstall is a \"Command Line\" Clarion 5 Utility.  From the command line you can:||    "
      "Register a template using DDE|    Add Menu Items to the Clarion Environment|    Add includes "
      "files to a template|    Change the source directory for ABC compliant INClude files.||Great "
      "for use with Wise InstallBuilder Execute Program script. This is what we now uses for all our "
      "installation programs! Also run it from the Window's Run dialog or a DOS prompt,  or create "
      "project specific ABC library directories and use it to start Clarion using a selected "
      "directory.");
  return false;
}

void CommandLineClass::Kill() { TOKENQ.reset(); }

// The verb is token 1; a number of 0 or past TOKENS, or a call after Kill, gives empty text.
std::string CommandLineClass::GetToken(std::uint8_t n) const {
  if (!TOKENQ || n < 1 || n > TOKENS) return {};
  return token_text(TEXT.view(), (*TOKENQ)[n - 1]);
}

void CommandLineClass::Tokenize(std::string_view command_line) {
  // Init has already refused a clipped line over 254 characters, so this cut drops trailing blanks
  // only.
  TEXT = command_line.substr(0, 254);
  *TOKENQ = tokenize(TEXT.view());
  TOKENS = static_cast<std::int32_t>(TOKENQ->size());
}

// Each value comes from the local KQCL60.ini first, then from the two environment sections of the
// default INI file; ROOT and EXENAME are both required.
bool CommandLineClass::FindEnvironment() {
  ROOT = rt::GETINI("Clarion", "root", "", kConfigIni);
  if (ROOT.blank()) ROOT = rt::GETINI(kEnterpriseSection, "root");
  if (ROOT.blank()) ROOT = rt::GETINI(kPlainSection, "root");
  if (ROOT.blank()) return false;
  EXENAME = rt::GETINI("Clarion", "ExeName", "", kConfigIni);
  if (EXENAME.blank()) EXENAME = rt::GETINI(kEnterpriseSection, "exename");
  if (EXENAME.blank()) EXENAME = rt::GETINI(kPlainSection, "exename");
  return !EXENAME.blank();
}

void CommandLineClass::FindIniFile() {
  INIFILE = rt::GETINI("Clarion", "IniFile", "", kConfigIni);
  if (INIFILE.blank()) INIFILE = rt::CLIP(ROOT) + "Bin\\C60ee.ini";
}

bool CommandLineClass::DoReg() {
  const std::string t = GetToken(2);
  if (blank(t)) {
    exclamation("Command line must include a template name as the second parameter.", "KQ Install Error");
    return false;
  }
  if (holds_command_delimiter(t)) {
    exclamation("A template name cannot hold \"[\", \"]\" or a line break.", "Register Error");
    return false;
  }
  if (!rt::EXISTS(t)) {
    exclamation("Template file does not exist.", "Register Error");
    return false;
  }
  // AutoPick is saved (on when absent), turned off for the registration only, and put back whether
  // or not it succeeded.
  SAVAUTOPIC = rt::GETINI("Environment", "AutoPick", "on", INIFILE);
  rt::PUTINI("Environment", "AutoPick", "off", INIFILE);
  const bool registered = DdeRegister(EXENAME, t);
  rt::PUTINI("Environment", "AutoPick", SAVAUTOPIC, INIFILE);
  return registered;
}

bool CommandLineClass::DdeRegister(std::string_view exe, std::string_view template_file) {
  dde_.INIT(exe);
  const bool connected = dde_.CONNECT() != 0;
  const bool accepted = dde_.REGISTERTEMPLATECHAIN(template_file, 0) == 0;
  dde_.KILL();
  // Success needs both an open channel and a zero DDE error code; KILL closes any channel either
  // way.
  return connected && accepted;
}

// Tokens 2 to 5 are AppRef, MenuDisplay, CommandLine and an optional Parm; the first three are
// required.
bool CommandLineClass::DoUserMenu() {
  const std::string app_ref = GetToken(2);
  std::string menu_display = GetToken(3);
  COMMANDLINE = GetToken(4);
  std::string parm = GetToken(5);
  if (blank(app_ref) || COMMANDLINE.blank() || blank(menu_display)) {
    exclamation("Command line paramters are: AppRef MenuDisplay CommandLine [Parm].  Found were: |   "
                "AppRef: " + app_ref + "|   MenuDisplay: " + menu_display + "|   CommandLine: " +
                    COMMANDLINE.str() + "|   Parm: " + parm,
                "Incorrect Command Line");
    return false;
  }
  // A MenuDisplay of Tools+Run-Fast becomes "Tools Run/Fast", and a Parm of a+b becomes "a b".
  std::ranges::replace(menu_display, '+', ' ');
  std::ranges::replace(menu_display, '-', '/');
  std::ranges::replace(parm, '+', ' ');
  bool added = false;
  // An entry already listed ends the verb as done without touching User Applications; otherwise
  // the command line is written even when no key was free, but the verb then counts as not done.
  switch (AddUserMenu(menu_display + "|" + app_ref)) {
    case MenuEntry::AlreadyThere: return true;
    case MenuEntry::Added: added = true; break;
    case MenuEntry::NotAdded: break;
  }
  const bool written =
      rt::PUTINI("User Applications", app_ref, COMMANDLINE.str() + " " + parm, INIFILE);
  return added && written;
}

// Keys are read in order and compared without case after clipping; the first match means
// AlreadyThere and the first empty key takes the entry, so the scan stops at the first gap. With
// keys 1 and 2 filled, the entry lands in key 3.
CommandLineClass::MenuEntry CommandLineClass::AddUserMenu(const std::string& entry) {
  const std::string wanted = rt::UPPER(entry);
  for (int i = 1; i <= kUserMenuKeys; ++i) {
    const std::string key = std::to_string(i);
    const std::string value = rt::GETINI("User Menus", key, "", INIFILE);
    if (rt::UPPER(rt::CLIP(value)) == wanted) return MenuEntry::AlreadyThere;
    if (rt::CLIP(value).empty())
      return rt::PUTINI("User Menus", key, entry, INIFILE) ? MenuEntry::Added : MenuEntry::NotAdded;
  }
  return MenuEntry::NotAdded;
}

bool CommandLineClass::DoInclude() {
  const std::string file_name = GetToken(2);
  const std::string name = GetToken(3);
  // The file to change is token 2 and the name to include token 3.
  if (blank(file_name) || blank(name)) return false;
  rt::TextFile<IncludeRecord> IncludeFile(rt::fixed_name(file_name));
  rt::OPEN(IncludeFile, rt::ReadWrite | rt::DenyNone);
  if (rt::ERRORCODE() != 0) return false;
  const std::string wanted = include_line(name);
  IncludeFile.clear();
  rt::SET(IncludeFile);
  bool done = false;
  for (;;) {
    rt::NEXT(IncludeFile);
    // NEXT fails at the end of the file, and only then is the line appended.
    if (rt::ERRORCODE() != 0) {
      done = AppendInclude(IncludeFile, wanted);
      break;
    }
    // The include text may stand anywhere in a line, so a line with more text around it also ends
    // the scan with nothing written.
    if (IncludeFile->LINE.clipped().find(wanted) != std::string_view::npos) {
      done = true;
      break;
    }
  }
  rt::CLOSE(IncludeFile);
  return done;
}

bool CommandLineClass::AppendInclude(rt::TextFile<IncludeRecord>& IncludeFile, std::string_view line) {
  // When LINE is not blank here, an empty line goes in before the include line.
  if (!IncludeFile->LINE.blank()) {
    IncludeFile.clear();
    rt::ADD(IncludeFile);
    if (rt::ERRORCODE() != 0) return false;
  }
  IncludeFile->LINE = line;
  rt::ADD(IncludeFile);
  return rt::ERRORCODE() == 0;
}

// Token 2 is the library path, stored upper-cased; a non-blank token 3 also starts EXENAME without
// waiting for it.
bool CommandLineClass::DoLibSrc() {
  COMMANDLINE = GetToken(2);
  if (COMMANDLINE.blank()) {
    exclamation("File parameter missing from command line", "Set ABC Library Directory");
    return false;
  }
  const bool written = rt::PUTINI("Paths", "Libsrc", rt::UPPER(COMMANDLINE.view()), INIFILE);
  rt::STOP("PUTINI PATH: " + COMMANDLINE.str() + " File: " + INIFILE.str());
  // The usage text promises the start for a third parameter only.
  if (blank(GetToken(3)) || EXENAME.blank()) return written;
  // Done only when both the INI write and the start succeeded.
  return rt::RUN(rt::quote_command_word(EXENAME.view())) == 0 && written;
}

}  // namespace kq
