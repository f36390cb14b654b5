// The process-wide translation object: one translation file held in memory as a cache, through
// which every text, window, message box and standard dialog of a program is translated, and
// which collects the texts it could not translate into the translation file.
//
// LXSTRCT is the base translator (files, cache, hooks, fonts, window walking); LXTYPPICCT adds
// entry types, hot keys and the hand-off of pictures to a locale object. Only LXTYPPICCT is ever
// made; where it overrides an operation the base declares it without a body of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lx/control_tables.h"
#include "lx/entry_types.h"
#include "lx/environment_settings.h"
#include "lx/font_group.h"
#include "lx/replacement_cache.h"
#include "lx/shared_layouts.h"
#include "lx/text_ref.h"
#include "lx/translation_entry.h"
#include "rt/message.h"
#include "rt/thread.h"

namespace rt {
class Window;
}

namespace lx {

class LXPICCT;

// Bits of the options byte given to INIT and SETOPTIONS. Programs pass 7.
namespace OPTION {
inline constexpr std::uint8_t Load = 1;
inline constexpr std::uint8_t Export = 2;
inline constexpr std::uint8_t HotKeys = 4;
inline constexpr std::uint8_t Off = 16;
}  // namespace OPTION

// Indexes of the seven hooks for UNHOOK and REHOOK; 0 means all seven.
namespace HOOK {
inline constexpr std::uint8_t All = 0;
inline constexpr std::uint8_t Message = 1;
inline constexpr std::uint8_t Stop = 2;
inline constexpr std::uint8_t Halt = 3;
inline constexpr std::uint8_t ColorDialog = 4;
inline constexpr std::uint8_t FileDialog = 5;
inline constexpr std::uint8_t FontDialog = 6;
inline constexpr std::uint8_t PrinterDialog = 7;
}  // namespace HOOK

class LXSTRCT : public SettingTranslator {
 public:
  LXSTRCT();
  virtual ~LXSTRCT();
  LXSTRCT(const LXSTRCT&) = delete;
  LXSTRCT& operator=(const LXSTRCT&) = delete;

  // ---- Lifecycle and binding ----
  void INIT(std::uint8_t options);
  void KILL();
  // Binds the caller's file-name and owner variables, each only when given.
  void SETFILE(TextRef name, TextRef owner = {});
  void SETEXPORTFILE(TextRef name, TextRef owner = {});

  virtual void FREEREPLACEMENTS() = 0;
  // Makes room in the cache for this many more entries, so that a load does not grow it.
  virtual void reserve_replacements(std::size_t entries) = 0;
  virtual void INITQUEUES() = 0;
  // Releases the tables INITQUEUES made for the derived class.
  virtual void release_tables() = 0;
  virtual void SETOPTIONS(std::uint8_t options) = 0;
  // Opens the file for reading and writing, creating it when missing; logs the outcome in
  // ".\KQLXErr.LOG". 0 = open, 1 = failed.
  virtual std::uint8_t OPENFILE(LangFile& file);
  virtual void INITFILES(LangFile& file, TextRef name = {}, TextRef owner = {});
  virtual void DEFAULTFILENAME() = 0;
  virtual void LOADFILE();
  virtual void SETFILENAMEVARIABLES() = 0;
  virtual std::uint8_t LOADRECORD() = 0;
  virtual std::uint8_t ADDREPLACEMENT(std::string_view source, std::string_view replacement) = 0;
  virtual void EXPORT() = 0;
  virtual void EXPORTQUEUE(const NotFoundList& queue);
  virtual void FILLEXPORTRECORD(const NotFound& entry) = 0;
  virtual void REBUILDKEYS();

  // ---- Texts ----
  virtual std::string TRANSLATE(std::string_view text) = 0;
  // The environment settings read their values through TRANSLATE.
  std::string translate_string(std::string_view text) override { return TRANSLATE(text); }
  virtual std::string TRANSLATELISTFORMAT(std::string_view text) = 0;
  virtual std::string TRANSLATEASPICTURE(std::string_view text) = 0;
  virtual std::uint8_t ISPICTURE(std::string_view text) = 0;
  virtual std::string TRANSLATEPICTURE(std::string_view text) = 0;
  // Each picture between two '@' and each list header between two '~' translated in place.
  virtual std::string TRANSLATEMARKEDTEXT(std::string_view text);
  // The translation with "%1" to "%4" replaced by the clipped parameters (omitted: empty).
  virtual std::string TRANSLATEWITHPARAMETERS(std::string_view text, std::string_view p1 = {},
                                              std::string_view p2 = {}, std::string_view p3 = {},
                                              std::string_view p4 = {});
  // "description|pattern|..." with the descriptions translated.
  virtual std::string TRANSLATELIST(std::string_view text);

  // ---- Windows (a window of nullptr is the current target window of this thread) ----
  virtual void TRANSLATEWINDOW(rt::Window* w);
  virtual std::string TRANSLATECONTROLTEXT(rt::Window* w) = 0;
  virtual void TRANSLATECONTROL(rt::Window* w, int field);
  virtual void TRANSLATECONTROLS(rt::Window* w, int first, int last);
  virtual void TRANSLATEPROPERTY(rt::Window* w, int field, int property) = 0;
  virtual void TRANSLATECONTROLPROPERTIES(rt::Window* w, int field) = 0;

  // ---- Font groups: selector 0 window, 1 report, 2 both ----
  virtual void APPLYFONTS(rt::Window* w, int field);
  virtual void SELECTFONTS(const FontGroup& group, std::uint8_t selector);
  virtual void SAVEFONTS(std::uint8_t selector, std::string_view ini_file);
  virtual void LOADFONTS(std::uint8_t selector, std::string_view ini_file);
  virtual void SETFONTFLAG(std::uint8_t selector, std::uint8_t flag, std::string_view ini_file);

  // ---- Run-time hooks ----
  void INSTALLHOOKS(rt::MessageHookProc message = nullptr, rt::StopHookProc stop = nullptr,
                    rt::HaltHookProc halt = nullptr, rt::ColorDialogHookProc color = nullptr,
                    rt::FileDialogHookProc file = nullptr, rt::FontDialogHookProc font = nullptr,
                    rt::PrinterDialogHookProc printer = nullptr);
  void UNHOOK(std::uint8_t index);
  void REHOOK(std::uint8_t index);
  int TRANSLATEDMESSAGE(const rt::MessageArgs& args);
  // The message box without translation, for texts already translated.
  int MESSAGE(std::string_view text, std::optional<std::string_view> caption = std::nullopt,
              std::optional<std::string_view> icon = std::nullopt,
              std::optional<int> buttons = std::nullopt, int default_button = 0, int style = 0);
  void TRANSLATEDSTOP(const rt::StopArgs& args);
  void STOP(std::optional<std::string_view> text = std::nullopt);
  void TRANSLATEDHALT(const rt::HaltArgs& args);
  bool TRANSLATEDCOLORDIALOG(const rt::ColorDialogArgs& args);
  bool TRANSLATEDFILEDIALOG(const rt::FileDialogArgs& args);
  bool TRANSLATEDFONTDIALOG(const rt::FontDialogArgs& args);
  bool TRANSLATEDPRINTERDIALOG(const rt::PrinterDialogArgs& args);

  // ---- Fields ----
  rt::CriticalSection CRITSECT{"translation object"};
  std::uint8_t EXPORTFLAG = 0;
  std::uint8_t LOADFLAG = 0;
  std::uint8_t OFFFLAG = 0;
  LangFile* FILE = nullptr;  // its record holds the source, translation, type and hot keys
  LangFile* EXPORTFILE = nullptr;
  TextRef OWNER;
  TextRef FULLPATH;
  TextRef EXPORTFULLPATH;
  TextRef EXPORTOWNER;
  std::uint8_t INITIALIZED = 0;
  std::vector<ControlProperties> CONTROLSQ;
  rt::MessageHookProc MESSAGEHOOK = nullptr;
  rt::StopHookProc STOPHOOK = nullptr;
  rt::HaltHookProc HALTHOOK = nullptr;
  rt::ColorDialogHookProc COLORDIALOGHOOK = nullptr;
  rt::FileDialogHookProc FILEDIALOGHOOK = nullptr;
  rt::FontDialogHookProc FONTDIALOGHOOK = nullptr;
  rt::PrinterDialogHookProc PRINTERDIALOGHOOK = nullptr;
  rt::MessageHookProc DEFAULTMESSAGEHOOK = nullptr;
  rt::StopHookProc DEFAULTSTOPHOOK = nullptr;
  rt::HaltHookProc DEFAULTHALTHOOK = nullptr;
  rt::ColorDialogHookProc DEFAULTCOLORDIALOGHOOK = nullptr;
  rt::FileDialogHookProc DEFAULTFILEDIALOGHOOK = nullptr;
  rt::FontDialogHookProc DEFAULTFONTDIALOGHOOK = nullptr;
  rt::PrinterDialogHookProc DEFAULTPRINTERDIALOGHOOK = nullptr;
  FontGroup WINFONTG;
  FontGroup RPTFONTG;

 protected:
  // The name and owner variables the own file is opened with.
  rt::text<260> file_name_;
  rt::text<40> file_owner_;
  // The object's own variables that FULLPATH and OWNER fall back on.
  rt::text<260> own_name_;
  rt::text<40> own_owner_;

 private:
  std::string translate_marked(std::string_view text, char marker);
  void set_system_fonts();
  void log_open(std::string_view value);
  void note_read(const std::string& name, const FileFailure& failure);
  // The object's own translation file; its record buffer is per thread.
  std::unique_ptr<LangFile> own_file_;
  // The name of the file last loaded when it did not read whole: nothing is exported into it.
  std::string unread_file_;
};

class LXTYPPICCT final : public LXSTRCT {
 public:
  LXTYPPICCT() = default;
  ~LXTYPPICCT() override;

  void FREEREPLACEMENTS() override;
  void reserve_replacements(std::size_t entries) override;
  void INITQUEUES() override;
  void release_tables() override;
  void SETOPTIONS(std::uint8_t options) override;
  void DEFAULTFILENAME() override;
  void SETFILENAMEVARIABLES() override;
  std::uint8_t LOADRECORD() override;
  // One entry of type String whose text is exactly the replacement's clipped length.
  std::uint8_t ADDREPLACEMENT(std::string_view source, std::string_view replacement) override;
  void EXPORT() override;
  void FILLEXPORTRECORD(const NotFound& entry) override;

  std::string TRANSLATE(std::string_view text) override;
  std::string TRANSLATELISTFORMAT(std::string_view text) override;
  std::string TRANSLATEASPICTURE(std::string_view text) override;
  std::uint8_t ISPICTURE(std::string_view text) override;
  std::string TRANSLATEPICTURE(std::string_view text) override;

  std::string TRANSLATECONTROLTEXT(rt::Window* w) override;
  void TRANSLATEPROPERTY(rt::Window* w, int field, int property) override;
  void TRANSLATECONTROLPROPERTIES(rt::Window* w, int field) override;

  void LOADTEXTTYPES(std::span<const TextTypeRow> table);
  void LOADPROPERTYTYPES(std::span<const PropertyTypeRow> table);
  void LOADENTRYTYPES(std::span<const EntryTypeRow> table);
  // The translation of a text for an entry type, its hot key carried over; a date, time or
  // number picture goes to the picture object; otherwise the clipped text (recorded as not
  // found when exporting).
  std::string TRANSLATETYPE(std::string_view text, std::uint8_t type);
  // TRANSLATETYPE without a new string, for callers that only read the result: a view of the
  // cached translation (valid until the cache is emptied), of the text given (clipped), or of
  // `picture`, which receives a picture's translation. It is read before this thread waits.
  std::string_view translation_view(std::string_view text, std::uint8_t type, std::string& picture);
  void SETPICTURECLASS(LXPICCT* picture);

  // Entry-type lookups of the file record: by name (unknown: String) and by number.
  std::uint8_t entry_type_of_name(std::string_view name);
  std::string entry_type_name_of(std::uint8_t type);

  std::vector<EntryTypeRow> TYPEQ;
  std::vector<TextTypeRow> TEXTTYPEQ;
  std::vector<PropertyTypeRow> PROPTYPEQ;
  ReplacementCache REPLQ;
  NotFoundList NFQ;
  std::uint8_t USEHOTKEY = 0;
  LXPICCT* PC = nullptr;

 private:
  std::uint8_t property_entry_type(int control_type, int property);
};

// The process-wide translation object of the program.
extern LXTYPPICCT LXTrn;

}  // namespace lx

// The hook procedures installed by the programs: each shows its box or dialog through the
// translated operation of LXTrn.
namespace KQ {
int MessageHook(const rt::MessageArgs& args);
void StopHook(const rt::StopArgs& args);
void HaltHook(const rt::HaltArgs& args);
bool ColorDialogHook(const rt::ColorDialogArgs& args);
bool FileDialogHook(const rt::FileDialogArgs& args);
bool FontDialogHook(const rt::FontDialogArgs& args);
bool PrinterDialogHook(const rt::PrinterDialogArgs& args);
}  // namespace KQ
