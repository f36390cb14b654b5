#include "lxev/env_writer.h"

#include "fw/process_class.h"
#include "lx/line_file_writer.h"
#include "lx/procedure_window.h"
#include "lx/progress_window.h"
#include "lx/translator.h"
#include "lxev/globals.h"
#include "rt/message.h"
#include "rt/record_file.h"
#include "rt/view.h"

namespace lxev {

namespace {

// The number of the record's further error texts that Errors counts; -1 when the count fails.
std::int64_t further_texts_counted(std::int32_t envid) {
  rt::View<ErrorsRecord> texts(Errors());
  texts.add_range("ENVID", [envid] { return rt::FieldValue{envid}; });
  const std::int64_t counted = rt::RECORDS(texts);
  return rt::ERRORCODE() == 0 ? counted : -1;
}

// Why the further texts could not be read whole, after a read that ended: a read error, or fewer
// or more texts than Errors counts (a damaged page hides records from one or the other).
EnvironmentFileFailure further_texts_failure(std::int32_t envid, std::int64_t read) {
  const int ended_by = rt::ERRORCODE();
  if (ended_by != 0 && ended_by != rt::err::RecordNotAvailable) return {{ended_by, rt::ERROR()}, Errors().name()};
  if (further_texts_counted(envid) == read) return {};
  rt::set_error(rt::err::BadFile, Errors().name());
  return {{rt::ERRORCODE(), rt::ERROR()}, Errors().name()};
}

}  // namespace

EnvironmentFileFailure WriteEnvironmentFile(const EnvRecord& env) {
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
  std::int64_t read = 0;
  for (rt::NEXT(errors); rt::ERRORCODE() == 0 && errors->ENVID == env.ENVID; rt::NEXT(errors)) {
    ++read;
    if (const std::string line = further_error_line(errors.record()); !line.empty()) {
      out.record().STR = line;
      out.add();
    }
  }
  // The earlier file stays when the texts could not all be read: the writer is dropped uncommitted.
  if (EnvironmentFileFailure unread = further_texts_failure(env.ENVID, read)) return unread;
  out.commit();
  return {out.failure(), SourceFile().name()};
}

namespace {

void report(const EnvironmentFileFailure& failure) {
  lx::LXTrn.MESSAGE(lx::LXTrn.TRANSLATE("The environment file could not be written.") + "||" + failure.file + "|" +
                        std::to_string(failure.code) + " " + rt::CLIP(failure.text),
                    rt::CLIP(lx::LXTrn.TRANSLATE("File Error")), rt::ICON::Exclamation, rt::BUTTON::OK);
}

// The record is taken as the window opens, not at the timer's first event.
class EnvProcess : public fw::ProcessClass {
 public:
  EnvProcess() { UsePace(pace_); }
  int TakeRecord() override {
    const int level = fw::ProcessClass::TakeRecord();
    if (const EnvironmentFileFailure failure = WriteEnvironmentFile(Env().record())) report(failure);
    return level;
  }

 private:
  fw::ProcessPace pace_;
};

using Kind = lx::ProgressPart::Kind;

const lx::ProgressLayout progress_layout{.caption = "Progress...",
                                         .width = 142,
                                         .height = 60,
                                         .parts = {{Kind::Bar, {}, lx::Place{15, 15, 111, 12}},
                                                   {Kind::UserString, {}, lx::Place{0, 3, 141, 10}},
                                                   {Kind::Percent, {}, lx::Place{0, 30, 141, 10}},
                                                   {Kind::Cancel, "Cancel", lx::Place{45, 42, 50, 15}}}};

class EnvPManager : public lx::ProcedureWindow {
 public:
  EnvPManager() : lx::ProcedureWindow("EnvP", window_, &INIMgr) {
    AddFile(Relate().Codes, false);
    AddFile(Relate().Env, false);
  }
  int Init() override;

 private:
  rt::Window window_;
  lx::ProgressWindow progress_{window_, progress_layout};
  EnvProcess process_;
  std::string language_code_;
};

int EnvPManager::Init() {
  StartWindow();
  language_code_ = Env().record().LANGUAGECODE.str();
  OpenAtPlace();
  window_.set(rt::PROP::Text, "Processing Records");
  window_[progress_.percent()].set(rt::PROP::Text, "0% Completed");
  window_[progress_.user_string()].set(rt::PROP::Text, "");
  window_.set(rt::PROP::Timer, 10);
  process_.Init(*this, Access().Env, progress_.bar(), progress_.percent(), progress_.cancel());
  process_.AddSortOrder("KLANGUAGECODE");
  process_.AddRange("LANGUAGECODE", [this] { return fw::RangeValue(language_code_); });
  AddItem(process_);
  return fw::Level::Benign;
}

}  // namespace

void EnvP() { EnvPManager().Run(); }

}  // namespace lxev
