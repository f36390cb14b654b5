// A throw-away installation for running kqinstall as an installation script would: its own
// WIN.INI folder, development-environment folder, current directory, DDE folder and answers.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kq::testing {

struct Outcome {
  int exit_code;
  std::string transcript;  // what the program wrote to standard error
  std::string output;      // what it wrote to standard output
  // The transcript lines of message boxes and stop boxes.
  std::vector<std::string> boxes() const;
};

class Installation {
 public:
  explicit Installation(const std::string& name);
  ~Installation();

  std::filesystem::path config_dir() const { return base_ / "config"; }   // WIN.INI's folder
  std::filesystem::path env_root() const { return base_ / "env"; }        // the environment
  std::filesystem::path work_dir() const { return base_ / "work"; }       // the current directory
  std::filesystem::path dde_dir() const { return base_ / "dde"; }
  std::filesystem::path env_ini() const { return env_root() / "Bin" / "C60ee.ini"; }
  std::filesystem::path win_ini() const { return config_dir() / "win.ini"; }
  std::filesystem::path kqcl_ini() const { return config_dir() / "KQCL60.ini"; }

  // Writes the environment's place into KQCL60.ini's [Clarion] section (the first choice).
  void configure(const std::string& program);
  // Runs kqinstall with these arguments in the work folder; answers go to the answers file, and a
  // robot script (when given) acts as its user.
  Outcome run(const std::vector<std::string>& args, const std::vector<std::string>& answers = {},
              const std::string& robot_script = {}) const;

  // The directory as the configuration gives it: with a closing separator.
  std::string root_text() const { return env_root().string() + "/"; }

 private:
  std::filesystem::path base_;
};

void write_file(const std::filesystem::path& path, const std::string& content);
std::string read_file(const std::filesystem::path& path);

}  // namespace kq::testing
