// Construction, INIT and KILL, options, file binding and the constant tables.
#include <algorithm>

#include "lx/path_tools.h"
#include "lx/translator.h"
#include "rt/record_file.h"

namespace lx {

LXTYPPICCT LXTrn;

// The own file is made here, not on first use: its per-thread storage then exists before the
// process-wide object is complete, and so outlives it at process end.
LXSTRCT::LXSTRCT() {
  rt::RecordFileOptions options;
  options.owner = rt::name_of(file_owner_);
  own_file_ = std::make_unique<LangFile>(lang_file_layout(), rt::name_of(file_name_), options);
}

LXSTRCT::~LXSTRCT() = default;
LXTYPPICCT::~LXTYPPICCT() = default;

// A second INIT kills the first state before the hooks in force are taken as the defaults, so
// that the translation hooks of the first state are never kept as the runtime's own.
void LXSTRCT::INIT(std::uint8_t options) {
  if (INITIALIZED) KILL();
  INSTALLHOOKS();
  SETOPTIONS(options);
  if (!LOADFLAG && !EXPORTFLAG) {
    INITQUEUES();
    return;
  }
  file_owner_.clear();
  INITQUEUES();
  INITFILES(*own_file_);
  if (EXPORTFLAG) EXPORTFILE = FILE;
  if (LOADFLAG) LOADFILE();
}

void LXSTRCT::KILL() {
  if (!INITIALIZED) return;
  UNHOOK(HOOK::All);
  rt::CriticalSection::Guard guard(CRITSECT);
  CONTROLSQ.clear();
  EXPORT();
  INITIALIZED = 0;
  release_tables();
  FREEREPLACEMENTS();
}

void LXSTRCT::SETFILE(TextRef name, TextRef owner) {
  if (name.bound()) FULLPATH = name;
  if (owner.bound()) OWNER = owner;
}

void LXSTRCT::SETEXPORTFILE(TextRef name, TextRef owner) {
  if (name.bound()) EXPORTFULLPATH = name;
  if (owner.bound()) EXPORTOWNER = owner;
}

void LXSTRCT::INITFILES(LangFile& file, TextRef name, TextRef owner) {
  FILE = &file;
  OWNER = owner.bound() ? owner : TextRef(own_owner_);
  if (name.bound())
    FULLPATH = name;
  else
    DEFAULTFILENAME();
}

void LXTYPPICCT::SETOPTIONS(std::uint8_t options) {
  EXPORTFLAG = (options & OPTION::Export) ? 1 : 0;
  LOADFLAG = (options & OPTION::Load) ? 1 : 0;
  OFFFLAG = (options & OPTION::Off) ? 1 : 0;
  USEHOTKEY = (options & OPTION::HotKeys) ? 1 : 0;
}

// The file KQLX_.typ in the current directory.
void LXTYPPICCT::DEFAULTFILENAME() {
  FULLPATH = TextRef(own_name_);
  own_name_ = CURRENTPATH() + "KQLX_.typ";
}

void LXTYPPICCT::SETFILENAMEVARIABLES() {
  if (FULLPATH.bound()) file_name_ = FULLPATH.clipped();
  if (OWNER.bound()) file_owner_ = OWNER.clipped();
}

void LXTYPPICCT::INITQUEUES() {
  REPLQ.clear();
  NFQ.clear();
  CONTROLSQ = build_control_properties();
  LOADPROPERTYTYPES(property_type_table());
  LOADENTRYTYPES(entry_type_table);
  LOADTEXTTYPES(text_type_table());
  INITIALIZED = 1;
}

void LXTYPPICCT::LOADTEXTTYPES(std::span<const TextTypeRow> table) {
  TEXTTYPEQ.assign(table.begin(), table.end());
  std::stable_sort(TEXTTYPEQ.begin(), TEXTTYPEQ.end(),
                   [](const auto& a, const auto& b) { return a.CREATETYPE < b.CREATETYPE; });
}

void LXTYPPICCT::LOADPROPERTYTYPES(std::span<const PropertyTypeRow> table) {
  PROPTYPEQ.assign(table.begin(), table.end());
  std::stable_sort(PROPTYPEQ.begin(), PROPTYPEQ.end(),
                   [](const auto& a, const auto& b) { return a.PROPERTY < b.PROPERTY; });
}

void LXTYPPICCT::LOADENTRYTYPES(std::span<const EntryTypeRow> table) {
  TYPEQ.assign(table.begin(), table.end());
  std::stable_sort(TYPEQ.begin(), TYPEQ.end(),
                   [](const auto& a, const auto& b) { return a.TYPE < b.TYPE; });
}

void LXTYPPICCT::release_tables() {
  TYPEQ.clear();
  TEXTTYPEQ.clear();
  PROPTYPEQ.clear();
}

std::uint8_t LXTYPPICCT::entry_type_of_name(std::string_view name) {
  rt::CriticalSection::Guard guard(CRITSECT);
  const EntryTypeRow* row = find_entry_type(TYPEQ, name);
  return row ? row->TYPE : ENTRYTYPE::String;
}

std::string LXTYPPICCT::entry_type_name_of(std::uint8_t type) {
  rt::CriticalSection::Guard guard(CRITSECT);
  const EntryTypeRow* row = find_entry_type(TYPEQ, type);
  if (!row) row = find_entry_type(TYPEQ, ENTRYTYPE::String);
  return std::string(row ? row->ENTRYTYPE : entry_type_name(ENTRYTYPE::String));
}

}  // namespace lx
