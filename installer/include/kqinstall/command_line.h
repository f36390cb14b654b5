// The installer's command line: finds the development environment's configuration, splits the
// command line into tokens and carries out the verb of the first one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kqinstall/dde_client.h"
#include "kqinstall/tokenize.h"
#include "rt/text.h"
#include "rt/text_file.h"

namespace kq {

// A line of the file that INCLUDE adds to.
struct IncludeRecord {
  rt::text<255> LINE;
};

class CommandLineClass {
 public:
  explicit CommandLineClass(DDECLIENTCLASS& dde) : dde_(dde) {}

  // 1 on failure (a command line too long to read, or the environment's configuration not
  // found); command_line is the text after the program name.
  std::uint8_t Init(std::string_view command_line);
  // Carries out the verb; true when it did its work.
  bool Run();
  void Kill();
  std::string GetToken(std::uint8_t n) const;
  void Tokenize(std::string_view command_line);

  rt::ctext<255> COMMANDLINE;
  rt::ctext<255> TEXT;
  rt::ctext<20> CMD;
  std::int32_t TOKENS = 0;
  rt::ctext<20> SAVAUTOPIC;
  rt::ctext<255> ROOT;
  rt::ctext<255> EXENAME;
  rt::ctext<255> INIFILE;
  std::unique_ptr<std::vector<TokenRow>> TOKENQ;

 private:
  bool FindEnvironment();
  void FindIniFile();
  bool DoReg();
  bool DoUserMenu();
  enum class MenuEntry { Added, AlreadyThere, NotAdded };
  MenuEntry AddUserMenu(const std::string& entry);
  bool DoInclude();
  bool AppendInclude(rt::TextFile<IncludeRecord>& IncludeFile, std::string_view line);
  bool DoLibSrc();
  // True when the environment accepted the registration.
  bool DdeRegister(std::string_view exe, std::string_view template_file);

  DDECLIENTCLASS& dde_;
};

}  // namespace kq
