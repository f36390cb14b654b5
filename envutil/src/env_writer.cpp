#include "lxev/env_writer.h"

#include "fw/process_class.h"
#include "lx/error_class.h"
#include "lx/line_file_writer.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lx/window_manager.h"
#include "lxev/globals.h"
#include "rt/message.h"
#include "rt/record_file.h"

namespace lxev {

lx::FileFailure WriteEnvironmentFile(const EnvRecord& env) {
  lx::LineFileWriter<SourceFileRecord> out(SourceFile(), rt::LineEnd::CRLF);
  for (const std::string& line : environment_lines(env)) {
    out.record().STR = line;
    out.add();
  }
  ErrorsFile& errors = Errors();
  errors.clear();
  errors->ENVID = env.ENVID;
  const rt::Key by_env = errors.key("KENVID");
  rt::SET(by_env, by_env);
  for (rt::NEXT(errors); rt::ERRORCODE() == 0 && errors->ENVID == env.ENVID; rt::NEXT(errors)) {
    if (const std::string line = further_error_line(errors.record()); !line.empty()) {
      out.record().STR = line;
      out.add();
    }
  }
  out.commit();
  return out.failure();
}

namespace {

using namespace env_process;

constexpr std::string_view Procedure = "EnvP";

void report(const lx::FileFailure& failure, std::string_view file) {
  lx::LXTrn.MESSAGE(lx::LXTrn.TRANSLATE("The environment file could not be written.") + "||" + std::string(file) + "|" +
                        std::to_string(failure.code) + " " + rt::CLIP(failure.text),
                    rt::CLIP(lx::LXTrn.TRANSLATE("File Error")), rt::ICON::Exclamation, rt::BUTTON::OK);
}

// The record is taken as the window opens, not at the timer's first event.
class EnvProcess : public fw::ProcessClass {
 public:
  EnvProcess() { UsePace(pace_); }
  int TakeRecord() override {
    const int level = fw::ProcessClass::TakeRecord();
    const std::string target = SourceFile().name();
    if (const lx::FileFailure failure = WriteEnvironmentFile(Env().record())) report(failure, target);
    return level;
  }

 private:
  fw::ProcessPace pace_;
};

class EnvPManager : public lx::KQWINDOWMANAGER {
 public:
  int Init() override;
  int Kill() override;

 private:
  void build_window();

  rt::Window window_{"Progress..."};
  EnvProcess process_;
  std::string language_code_;
};

void EnvPManager::build_window() {
  window_.set(rt::PROP::Procedure, std::string(Procedure));
  window_.set(rt::PROP::Width, 142);
  window_.set(rt::PROP::Height, 60);
  rt::SETPOSITION(window_, window_.add(rt::CREATE::progress), 15, 15, 111, 12);
  rt::SETPOSITION(window_, window_.add(rt::CREATE::string), 0, 3, 141, 10);
  rt::SETPOSITION(window_, window_.add(rt::CREATE::string), 0, 30, 141, 10);
  rt::SETPOSITION(window_, window_.add(rt::CREATE::button, "Cancel"), 45, 42, 50, 15);
}

int EnvPManager::Init() {
  lx::KQWINDOWMANAGER::Init();
  lx::GlobalErrors.SetProcedureName(Procedure);
  language_code_ = Env().record().LANGUAGECODE.str();
  build_window();
  Win = &window_;
  AddItem(lx::GlobalErrors);
  AddItem(lx::GlobalTranslator);
  Relate().Codes.Open();
  Relate().Env.Open();
  Open();
  INIMgr.Fetch(Procedure, window_);
  window_.set(rt::PROP::Text, "Processing Records");
  window_[PROGRESS_PCTTEXT].set(rt::PROP::Text, "0% Completed");
  window_[PROGRESS_USERSTRING].set(rt::PROP::Text, "");
  window_.set(rt::PROP::Timer, 10);
  process_.Init(*this, Access().Env, PROGRESS_THERMOMETER, PROGRESS_PCTTEXT, PROGRESS_CANCEL);
  process_.AddSortOrder("KLANGUAGECODE");
  process_.AddRange("LANGUAGECODE", [this] { return fw::RangeValue(language_code_); });
  AddItem(process_);
  return fw::Level::Benign;
}

int EnvPManager::Kill() {
  INIMgr.Update(Procedure, window_);
  const int level = lx::KQWINDOWMANAGER::Kill();
  Relate().Codes.Close();
  Relate().Env.Close();
  lx::GlobalErrors.SetProcedureName();
  return level;
}

}  // namespace

void EnvP() { EnvPManager().Run(); }

}  // namespace lxev
