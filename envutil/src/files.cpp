/*
 * Declares the record layouts of the Env and Errors files, builds each file object on its first
 * use, and keeps file managers and relations reached through per-thread holders. error_fields ties
 * every EnvErrors member to its layout label, message number and English text; the Env layout, the
 * environment lines and the error-text fills all walk it. FileManagersInit must run before Access
 * or Relate is used: it initialises the managers, then the relations built on them, then the
 * Env-to-Errors link. FileManagersKill ends relations before managers.
 */
#include "lxev/files.h"

#include "lx/error_class.h"
#include "lxev/globals.h"
#include "rt/layout.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace lxev {

// Table order fixes the ERRORGROUP layout and which entries come first for TranslateErrorTexts;
// the numbers are all distinct but not in order, e.g. 38 comes after 89.
const ErrorField error_fields[36] = {
    {&EnvErrors::NOFILEERR, "NOFILEERR", 2, "File not found."},
    {&EnvErrors::NOPATHERR, "NOPATHERR", 3, "Path not found."},
    {&EnvErrors::TOOMANYERR, "TOOMANYERR", 4, "Too many files open."},
    {&EnvErrors::NOACCESSERR, "NOACCESSERR", 5, "Access denied."},
    {&EnvErrors::BADMEMERR, "BADMEMERR", 7, "Memory corrupted."},
    {&EnvErrors::NOMEMERR, "NOMEMERR", 8, "Insufficient memory."},
    {&EnvErrors::BADDRIVEERR, "BADDRIVEERR", 15, "Invalid drive."},
    {&EnvErrors::NOENTRYERR, "NOENTRYERR", 30, "Entry not found."},
    {&EnvErrors::ISLOCKEDERR, "ISLOCKEDERR", 32, "File is already locked."},
    {&EnvErrors::BADRECERR, "BADRECERR", 33, "Record not available."},
    {&EnvErrors::NORECERR, "NORECERR", 35, "Record not found."},
    {&EnvErrors::BADFILEERR, "BADFILEERR", 36, "Bad file error."},
    {&EnvErrors::NOTOPENERR, "NOTOPENERR", 37, "File not open."},
    {&EnvErrors::DUPKEYERR, "DUPKEYERR", 40, "Creates duplicate key."},
    {&EnvErrors::ISHELDERR, "ISHELDERR", 43, "Record is already held."},
    {&EnvErrors::BADNAMEERR, "BADNAMEERR", 45, "Invalid filename."},
    {&EnvErrors::BADKEYERR, "BADKEYERR", 46, "Key files must be rebuilt."},
    {&EnvErrors::INVALIDFILEERR, "INVALIDFILEERR", 47, "Invalid file declaration."},
    {&EnvErrors::BADTRANERROR, "BADTRANERROR", 48, "Unable to log transaction."},
    {&EnvErrors::ISOPENERR, "ISOPENERR", 52, "File already open."},
    {&EnvErrors::NOCREATEERR, "NOCREATEERR", 54, "No create attribute."},
    {&EnvErrors::NOSHAREERR, "NOSHAREERR", 55, "File must be shared."},
    {&EnvErrors::BADMEMOERR, "BADMEMOERR", 57, "invalid memo file."},
    {&EnvErrors::EXCLRECERR, "EXCLRECERR", 63, "Exclusive access required."},
    {&EnvErrors::SHAREVIOERR, "SHAREVIOERR", 64, "Sharing violation."},
    {&EnvErrors::CANTROLLERR, "CANTROLLERR", 65, "Unable to rollback transaction."},
    {&EnvErrors::MEMOMISSING, "MEMOMISSING", 73, "Memo file is missing."},
    {&EnvErrors::TYPEDESCERR, "TYPEDESCERR", 75, "Invalid field type description."},
    {&EnvErrors::BADINDEXERR, "BADINDEXERR", 76, "Invalid index string."},
    {&EnvErrors::INDEXACCESSERR, "INDEXACCESSERR", 77, "Unable to access index."},
    {&EnvErrors::BADPARMERR, "BADPARMERR", 78, "Invalid number of parameters."},
    {&EnvErrors::NODRIVESUPPORT, "NODRIVESUPPORT", 80, "Function not supported."},
    {&EnvErrors::RECORDCHANGED, "RECORDCHANGED", 89, "Record Changed by Another Station."},
    {&EnvErrors::INVKEYERROR, "INVKEYERROR", 38, "Invalid Key File"},
    {&EnvErrors::FILESYSTEMERR, "FILESYSTEMERR", 90, "File System Error"},
    {&EnvErrors::NOLOGOUTERR, "NOLOGOUTERR", 91, "No Logout Active"},
};

namespace {

void declare_buttons(rt::LayoutBuilder<EnvButtons>& g) {
  using B = EnvButtons;
  g.field("OKBUTTON", &B::OKBUTTON)
      .field("YESBUTTON", &B::YESBUTTON)
      .field("NOBUTTON", &B::NOBUTTON)
      .field("ABORTBUTTON", &B::ABORTBUTTON)
      .field("RETRYBUTTON", &B::RETRYBUTTON)
      .field("IGNOREBUTTON", &B::IGNOREBUTTON)
      .field("CANCELBUTTON", &B::CANCELBUTTON)
      .field("HELPBUTTON", &B::HELPBUTTON);
}

void declare_errors(rt::LayoutBuilder<EnvErrors>& g) {
  // Layout field names are the table's labels, e.g. NOFILEERR.
  for (const ErrorField& each : error_fields) g.field(each.label, each.field);
}

// Built on first call; Access reads it through get().
rt::PerThread<FileManagers>& managers() {
  static rt::PerThread<FileManagers> per_thread;
  return per_thread;
}

rt::PerThread<Relations>& relations() {
  static rt::PerThread<Relations> per_thread;
  return per_thread;
}

}  // namespace

const rt::Layout& env_layout() {
  using R = EnvRecord;
  // Built once, at the first call. KENVID is the unique, autonumbered primary key. KLANGUAGECODE
  // is unique without regard to case, so codes that differ only in case, e.g. en and EN, cannot
  // both be stored.
  static const rt::Layout layout =
      rt::LayoutBuilder<R>("ENV")
          .field("ENVID", &R::ENVID)
          .field("LCID", &R::LCID)
          .field("LANGUAGECODE", &R::LANGUAGECODE)
          .field("COUNTRY", &R::COUNTRY)
          .field("LANGUAGE", &R::LANGUAGE)
          .field("ENVIRONMENTFILE", &R::ENVIRONMENTFILE)
          .field("CHARACTERSET", &R::CHARACTERSET)
          .field("COLLATINGDROP", &R::COLLATINGDROP)
          .field("COLLATINGSEQUENCE", &R::COLLATINGSEQUENCE)
          .field("FULLMONTHNAME", &R::FULLMONTHNAME)
          .field("SHORTMONTHNAME", &R::SHORTMONTHNAME)
          .field("AM", &R::AM)
          .field("PM", &R::PM)
          .field("DIGRAPHS", &R::DIGRAPHS)
          .field("LOWERCASE", &R::LOWERCASE)
          .field("UPPERCASE", &R::UPPERCASE)
          .group<EnvButtons>("BUTTONGROUP", &R::BUTTONGROUP, declare_buttons)
          .group<EnvErrors>("ERRORGROUP", &R::ERRORGROUP, declare_errors)
          .key("KENVID", {"ENVID"}, {.unique = true, .opt = true, .primary = true, .autonumber = true}, "Numeric key")
          .key("KLANGUAGECODE", {"LANGUAGECODE"}, {.unique = true, .nocase = true, .opt = true}, "Language Code Key")
          .build();
  return layout;
}

const rt::Layout& errors_layout() {
  using R = ErrorsRecord;
  // KENVID pairs ENVID with ERRORNUMBER and is unique, so an environment holds at most one further
  // text per number, and its records are read in number order.
  static const rt::Layout layout =
      rt::LayoutBuilder<R>("ERR")
          .field("ENVID", &R::ENVID)
          .field("ERRORNUMBER", &R::ERRORNUMBER)
          .field("SOURCE", &R::SOURCE)
          .field("TRANSLATION", &R::TRANSLATION)
          .key("KENVID", {"ENVID", "ERRORNUMBER"}, {.unique = true, .nocase = true, .opt = true}, "ERR:KEnvID")
          .build();
  return layout;
}

EnvFile& Env() {
  // Declared with a process buffer scope, unlike Errors, whose options are left at their defaults.
  static EnvFile file(env_layout(), rt::name_of(FileName::Env), {.owner = {}, .buffer = rt::BufferScope::Process});
  return file;
}

ErrorsFile& Errors() {
  static ErrorsFile file(errors_layout(), rt::name_of(FileName::Errors));
  return file;
}

SourceFileType& SourceFile() {
  static SourceFileType file(rt::name_of(FileName::SourceFile),
                             {.line_end = rt::LineEnd::CRLF, .buffer = rt::BufferScope::Process});
  return file;
}

lx::CodesFile& Codes() {
  static lx::CodesFile file(lx::codes_layout(), rt::name_of(FileName::Codes));
  return file;
}

lx::CTLFile& CTL() {
  static lx::CTLFile file(lx::ctl_layout(), rt::fixed_name(std::string(lx::ctl_file_name)));
  return file;
}

lx::DictFile& DictFile() {
  static lx::DictFile file(lx::dict_file_layout(), rt::name_of(G::DICTFILE),
                           {.owner = [] { return lx::dictionary_owner(); }});
  return file;
}

// Each record primed here starts with COLLATINGDROP set to None.
void EnvFileManager::PrimeFields() { Record<EnvRecord>().COLLATINGDROP = "None"; }

FileManagers& Access() { return managers().get(); }
Relations& Relate() { return relations().get(); }

void FileManagersInit() {
  // Managers come first because each relation's Init takes its manager.
  FileManagers& m = Access();
  Relations& r = Relate();
  m.Codes.Init(Codes(), &lx::GlobalErrors, "Codes");
  m.Codes.AddKey("KCODID", "Code Key", true);
  m.Codes.AddKey("KTAG", "Tagged codes");
  m.Codes.AddKey("KCODE", "by Code");
  m.CTL.Init(CTL(), &lx::GlobalErrors, "CTL");
  m.Errors.Init(Errors(), &lx::GlobalErrors, "Errors");
  m.Errors.AddKey("KENVID", "ERR:KEnvID");
  m.Env.Init(Env(), &lx::GlobalErrors, "Env");
  m.Env.AddKey("KENVID", "Numeric key", true);
  m.Env.AddKey("KLANGUAGECODE", "Language Code Key");
  m.DictFile.Init(DictFile(), &lx::GlobalErrors, "DictFile");
  m.DictFile.AddKey("LOOKUPKEY", "Dct:LookupKey");
  r.Codes.Init(m.Codes);
  r.CTL.Init(m.CTL);
  r.Errors.Init(m.Errors);
  r.Env.Init(m.Env);
  r.DictFile.Init(m.DictFile);
  // The Env-to-Errors link on ENVID is added after both relations exist; BrowseErrors ranges its
  // list through it.
  r.Env.AddRelation(r.Errors, {"ENVID"}, {"ENVID"}, true);
}

void FileManagersKill() {
  Relations& r = Relate();
  // Relations end before the managers they were built on, the reverse of FileManagersInit.
  for (fw::RelationManager* each : {&r.Codes, &r.CTL, &r.Errors, &r.Env, &r.DictFile}) each->Kill();
  FileManagers& m = Access();
  // The cast gives the braced list a single element type, since m.Env is an EnvFileManager.
  for (fw::FileManager* each : {&m.Codes, &m.CTL, &m.Errors, static_cast<fw::FileManager*>(&m.Env), &m.DictFile})
    each->Kill();
}

}  // namespace lxev
