// LXEV's files: the environment records (Env) and their further error texts (Errors), the
// environment file being written (SourceFile), and the shared files it declares with the
// suite's layouts (Codes, CTL, DictFile); the file managers and relation managers each thread
// keeps for them.
#pragma once

#include <cstdint>
#include <utility>

#include "fw/file_manager.h"
#include "lx/shared_layouts.h"
#include "rt/text.h"
#include "rt/text_file.h"

namespace lxev {

#pragma pack(push, 1)

// ENV:BUTTONGROUP: the eight captions of the runtime's message-box buttons.
struct EnvButtons {
  rt::text<20> OKBUTTON;
  rt::text<20> YESBUTTON;
  rt::text<20> NOBUTTON;
  rt::text<20> ABORTBUTTON;
  rt::text<20> RETRYBUTTON;
  rt::text<20> IGNOREBUTTON;
  rt::text<20> CANCELBUTTON;
  rt::text<20> HELPBUTTON;
};

// ENV:ERRORGROUP: the texts of 36 run-time file errors (error_fields gives their numbers).
struct EnvErrors {
  rt::text<40> NOFILEERR, NOPATHERR, TOOMANYERR, NOACCESSERR, BADMEMERR, NOMEMERR, BADDRIVEERR, NOENTRYERR, ISLOCKEDERR,
      BADRECERR, NORECERR, BADFILEERR, NOTOPENERR, DUPKEYERR, ISHELDERR, BADNAMEERR, BADKEYERR, INVALIDFILEERR,
      BADTRANERROR, ISOPENERR, NOCREATEERR, NOSHAREERR, BADMEMOERR, EXCLRECERR, SHAREVIOERR, CANTROLLERR, MEMOMISSING,
      TYPEDESCERR, BADINDEXERR, INDEXACCESSERR, BADPARMERR, NODRIVESUPPORT, RECORDCHANGED, INVKEYERROR, FILESYSTEMERR,
      NOLOGOUTERR;
};

// Env (prefix ENV): the run-time settings of one language.
struct EnvRecord {
  std::int32_t ENVID = 0;  // numbered automatically
  rt::ctext<9> LCID;       // decimal digits
  rt::text<3> LANGUAGECODE;
  rt::text<35> COUNTRY;
  rt::text<20> LANGUAGE;
  rt::text<64> ENVIRONMENTFILE;
  rt::text<10> CHARACTERSET;   // shown only
  rt::text<20> COLLATINGDROP;  // None, Windows, Auto or Other
  rt::text<224> COLLATINGSEQUENCE;
  rt::text<13> FULLMONTHNAME[12];
  rt::text<13> SHORTMONTHNAME[12];
  rt::text<10> AM;  // or WINDOWS
  rt::text<10> PM;
  rt::text<80> DIGRAPHS;
  rt::text<65> LOWERCASE;
  rt::text<65> UPPERCASE;  // or WINDOWS
  EnvButtons BUTTONGROUP;
  EnvErrors ERRORGROUP;
};

// Errors (prefix ERR): a further error text of one environment record.
struct ErrorsRecord {
  std::int32_t ENVID = 0;
  std::int32_t ERRORNUMBER = 0;
  rt::text<255> SOURCE;
  rt::text<255> TRANSLATION;
};

// SourceFile (prefix SOU): one line of a text file.
struct SourceFileRecord {
  rt::text<275> STR;
};

#pragma pack(pop)

static_assert(sizeof(EnvRecord) == 2531);
static_assert(sizeof(ErrorsRecord) == 518);

// One field of the error group: its label, run-time error number and English text.
struct ErrorField {
  rt::text<40> EnvErrors::*field;
  const char* label;
  int number;
  const char* english;
};
// In the group's order.
extern const ErrorField error_fields[36];

const rt::Layout& env_layout();
const rt::Layout& errors_layout();

using EnvFile = rt::File<EnvRecord>;
using ErrorsFile = rt::File<ErrorsRecord>;
using SourceFileType = rt::TextFile<SourceFileRecord>;

// The files, named by the variables of FileName and G::DICTFILE (CTL: its plain name in the
// current directory). Env and SourceFile have one record buffer for the whole process, the
// others one per thread; the dictionary opens with its owner password.
EnvFile& Env();
ErrorsFile& Errors();
SourceFileType& SourceFile();
lx::CodesFile& Codes();
lx::CTLFile& CTL();
lx::DictFile& DictFile();

// Env's manager primes a new record's collating option with "None".
class EnvFileManager : public fw::FileManager {
 public:
  void PrimeFields() override;
};

// The calling thread's file managers (Access) and relation managers (Relate).
struct FileManagers {
  fw::FileManager Codes;
  fw::FileManager CTL;
  fw::FileManager Errors;
  EnvFileManager Env;
  fw::FileManager DictFile;
};
struct Relations {
  fw::RelationManager Codes;
  fw::RelationManager CTL;
  fw::RelationManager Errors;
  fw::RelationManager Env;
  fw::RelationManager DictFile;
};
FileManagers& Access();
Relations& Relate();

// Sets up the calling thread's managers (a missing file is made when it is opened; errors go to
// GlobalErrors) and binds Env to Errors (deleting a record deletes its further texts).
void FileManagersInit();
void FileManagersKill();

}  // namespace lxev
