/*
 * Builds a throw-away installation under the system's temporary folder and runs the kqinstall
 * program in it as a separate process. configure writes the root and ExeName into KQCL60.ini. run
 * writes the answers and robot files, and swaps every inherited LORVANE_ variable for ones that
 * point into this installation. It then spawns the program in the work folder with input from
 * /dev/null, sends its output and errors to files, waits for it, and returns the exit code with
 * both texts. Outcome::boxes picks the message and stop lines out of the error transcript.
 */
#include "installation.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "rt/ini.h"

extern char** environ;

namespace kq::testing {

std::vector<std::string> Outcome::boxes() const {
  std::vector<std::string> lines;
  std::istringstream in(transcript);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("MESSAGE ") || line.starts_with("STOP ")) lines.push_back(line);
  return lines;
}

void write_file(const std::filesystem::path& path, const std::string& content) {
  // Missing parent folders are created first.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  // A file that cannot be opened reads as an empty string, which the tests rely on for markers
  // that are not yet there.
  s << in.rdbuf();
  return s.str();
}

// Under the system's temporary folder: a socket path must stay short.
Installation::Installation(const std::string& name) {
  // The test name is cut to 20 characters, and mkdtemp fills in the six X's.
  std::string pattern = (std::filesystem::temp_directory_path() / ("kq-" + name.substr(0, 20) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  base_ = pattern;
  // Creates the config, env/Bin, work and dde folders. The env root itself is created as Bin's
  // parent.
  for (const auto& dir : {config_dir(), env_root() / "Bin", work_dir(), dde_dir()})
    std::filesystem::create_directories(dir);
}

// Removes the whole tree, including anything the run wrote.
Installation::~Installation() { std::filesystem::remove_all(base_); }

void Installation::configure(const std::string& program) {
  // The root is written with a closing "/".
  rt::PUTINI("Clarion", "root", root_text(), kqcl_ini().string());
  rt::PUTINI("Clarion", "ExeName", program, kqcl_ini().string());
}

namespace {

std::vector<std::string> environment_for(const Installation& at, const std::string& answers,
                                         const std::string& robot) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // Inherited LORVANE_ settings are dropped, for example ones a test set with setenv, so only
    // the five set below apply.
    if (!entry.starts_with("LORVANE_")) env.push_back(entry);
  }
  env.push_back("LORVANE_DISPLAY=headless");
  env.push_back("LORVANE_WININI=" + at.win_ini().string());
  env.push_back("LORVANE_DDE_DIR=" + at.dde_dir().string());
  env.push_back("LORVANE_ANSWERS=" + answers);
  // The robot variable is set only when a script is given.
  if (!robot.empty()) env.push_back("LORVANE_ROBOT=" + robot);
  return env;
}

// The pointers lead into texts, which must stay unchanged while they are used. The list ends with
// a null for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

Outcome Installation::run(const std::vector<std::string>& args, const std::vector<std::string>& answers,
                          const std::string& robot_script) const {
  const auto answers_file = base_ / "answers.txt";
  std::string answer_lines;
  // One answer per line.
  for (const auto& a : answers) answer_lines += a + "\n";
  write_file(answers_file, answer_lines);
  const auto robot_file = base_ / "robot.txt";
  if (!robot_script.empty()) write_file(robot_file, robot_script);
  const auto stderr_file = base_ / "stderr.txt";
  const auto stdout_file = base_ / "stdout.txt";

  // argv[0] is the program's own path.
  std::vector<std::string> argv_texts{KQINSTALL_PROGRAM};
  argv_texts.insert(argv_texts.end(), args.begin(), args.end());
  std::vector<std::string> env_texts =
      environment_for(*this, answers_file.string(), robot_script.empty() ? std::string() : robot_file.string());
  auto argv = pointers(argv_texts);
  auto envp = pointers(env_texts);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The program runs in the work folder, so relative files such as KQDE.LOG and main.tpl land
  // there.
  posix_spawn_file_actions_addchdir_np(&actions, work_dir().c_str());
  // Standard input is /dev/null, so nothing can be read from the terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, KQINSTALL_PROGRAM, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start kqinstall");
  int status = 0;
  waitpid(pid, &status, 0);
  // An exit other than a normal one, such as one by a signal, is reported as -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(stderr_file), read_file(stdout_file)};
}

}  // namespace kq::testing
