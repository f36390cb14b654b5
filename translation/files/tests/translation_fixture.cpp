/*
 * Implements the test helpers. Translation files are written and read back through a LangFile with
 * the shared layout, and a failed open or add throws runtime_error carrying the runtime's error
 * text. SetUp moves the runtime path into a fresh numbered folder and TearDown restores the path
 * it replaced. run wraps a program body in a virtual clock, and answer_in_turn builds the robot
 * script that answers boxes.
 */
#include "translation_fixture.h"

#include <filesystem>
#include <stdexcept>

#include "lx/shared_layouts.h"
#include "rt/errors.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace lx::test {

void write_translation_file(const std::string& name, const std::vector<Row>& rows) {
  LangFile file(lang_file_layout(), rt::fixed_name(name));
  rt::CREATE(file);
  rt::OPEN(file, rt::ReadWrite | rt::DenyNone);
  if (rt::ERRORCODE() != 0) throw std::runtime_error("cannot open " + name + ": " + rt::ERROR());
  // The record buffer is reused from row to row; every row sets all five fields, so no value
  // carries over.
  for (const Row& row : rows) {
    file.record().LOOKUP = row.lookup;
    file.record().LUHOTKEY = row.lu_hot_key;
    file.record().REPLACEMENT = row.replacement;
    file.record().REPHOTKEY = row.rep_hot_key;
    file.record().ENTRYTYPE = row.entry_type;
    rt::ADD(file);
    if (rt::ERRORCODE() != 0) throw std::runtime_error("cannot add to " + name + ": " + rt::ERROR());
  }
  rt::CLOSE(file);
}

std::vector<Row> read_translation_file(const std::string& name) {
  LangFile file(lang_file_layout(), rt::fixed_name(name));
  rt::OPEN(file, rt::ReadOnly | rt::DenyNone);
  if (rt::ERRORCODE() != 0) throw std::runtime_error("cannot open " + name + ": " + rt::ERROR());
  std::vector<Row> rows;
  // Rows come back in LOOKUPKEY order, not record order; the loop stops at the first nonzero
  // ERRORCODE, which covers the end of the file and a read error alike.
  rt::SET(file.key("LOOKUPKEY"));
  for (rt::NEXT(file); rt::ERRORCODE() == 0; rt::NEXT(file)) {
    const LangFileRecord& r = file.record();
    rows.push_back({r.LOOKUP.str(), r.LUHOTKEY.str(), r.REPLACEMENT.str(), r.REPHOTKEY.str(),
                    r.ENTRYTYPE.str()});
  }
  rt::CLOSE(file);
  return rows;
}

// The folders are numbered, so that a test's paths grow by a few characters only.
void TranslationTest::SetUp() {
  // One counter for the whole process, giving t1, t2 …; remove_all first clears a folder left
  // behind by an earlier run.
  static int tests_run = 0;
  previous_ = rt::PATH();
  const std::filesystem::path folder = std::filesystem::path(previous_) / "cases" / ("t" + std::to_string(++tests_run));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(rt::SETPATH(folder.string()));
}

void TranslationTest::TearDown() { rt::SETPATH(previous_); }

int run(std::function<void()> body) {
  // The virtual clock is on only while run_program runs the body.
  const rt::VirtualClock clock;
  return rt::run_program(std::move(body));
}

std::function<void(rt::Robot&)> answer_in_turn(std::vector<Shown>& shown,
                                               std::vector<std::string> answers) {
  // shown is captured by reference, so the vector must outlive the script. Each answer waits for
  // the next modal and notes it before answering, since the answer may end the program.
  return [&shown, answers = std::move(answers)](rt::Robot& robot) {
    for (const std::string& answer : answers) {
      const rt::PendingModal& modal = robot.wait_modal();
      shown.push_back({modal.kind, modal.caption, modal.text, modal.choices});
      robot.answer(answer);
    }
  };
}

}  // namespace lx::test
