// PRO:GrpTo: a TRN group file (G:SOU) imported into a TYP file (kind 1) or an STR file (kind 2),
// or translated through the dictionary into another TRN file (kind 3).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "converter_window.h"
#include "converters.h"
#include "fw/constants.h"
#include "lx/file_kinds.h"
#include "lx/trn_group_file.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmp/processes.h"
#include "rt/number_text.h"
#include "rt/ui_equates.h"

namespace lxsm::PRO {

namespace {

class GrpToWindow : public ConverterWindow {
 public:
  GrpToWindow(std::string path, std::string trn_type, std::string kind)
      : ConverterWindow("PRO:GrpTo", "Processing Group"),
        path_(std::move(path)),
        trn_type_(rt::integer_from_text<int>(trn_type)),
        kind_(lx::file_kind_of(kind)) {}

 protected:
  bool OpenFiles() override {
    const std::string source_name = G::SOU.str();
    if (kind_ == lx::FileKind::Trn) {
      lines_ = std::make_unique<lx::TrnLineReader>(source_name);
      if (lines_->failure()) return open_failed(source_name, lines_->failure());
      Relate::DICTFILE().Open();
      dictionary_open_ = true;
      if (rt::clip_view(path_).empty()) {
        LXTrn.MESSAGE(LXTrn.TRANSLATE("Target file path omitted"), LXTrn.TRANSLATE("File Error"), rt::ICON::Exclamation);
        return false;
      }
      return true;
    }
    // Kinds 1 and 2: the code 1 is single entries, any other pairs.
    texts_ = std::make_unique<lx::TrnGroupReader>(source_name,
                                                  trn_type_ == 1 ? lx::TrnLayout::Single : lx::TrnLayout::Pairs);
    if (texts_->failure()) return open_failed(source_name, texts_->failure());
    if (!kind_) return false;
    target_ = lx::make_writer(*kind_, target_name(), target_write_mode(target_name()));
    if (target_->failure()) return open_failed(target_name(), target_->failure());
    return true;
  }

  bool TakeRecord() override { return kind_ == lx::FileKind::Trn ? translate_line() : import_entry(); }

  int Percent() override { return lines_ ? lines_->percent() : texts_ ? texts_->percent() : 0; }

  void CloseFiles() override {
    if (target_ && !read_failed() && !target_->failure() && !target_->commit())
      report(fw::Msg::InsertFailed, target_name(), target_->failure());
    texts_.reset();
    if (kind_ == lx::FileKind::Trn && reading() && !read_failed()) write_translation();
    if (dictionary_open_) Relate::DICTFILE().Close();
  }

 private:
  // ---- kinds 1 and 2 ----

  // The entry type follows the text that completed the entry: in a pair, the replacement.
  bool import_entry() {
    std::optional<lx::TranslationEntry> entry = texts_->next();
    if (!entry) return end_of_source(G::SOU.str(), texts_->failure());
    if (kind_ == lx::FileKind::Typ) entry->entry_type = entry_type_of(texts_->last_text());
    if (add_entry(*target_, *entry, kind_ == lx::FileKind::Typ ? Access::LANGFILE() : Access::STRINGS())) return true;
    report(fw::Msg::InsertFailed, target_name(), target_->failure());
    stop();
    return false;
  }

  std::string target_name() const { return name_of_kind(*kind_).str(); }

  // ---- kind 3 ----

  // A line without a text is kept as it is; each text gives a line of its own (in pairs, the
  // source line first), with the dictionary's replacement in its literal.
  bool translate_line() {
    std::optional<lx::TrnLine> line = lines_->next();
    if (!line) return end_of_source(G::SOU.str(), lines_->failure());
    if (line->found.keyword == lx::TrnKeyword::None) {
      output_.push_back(line->text);
      return true;
    }
    // The code 2 is pairs, any other single entries; the text of an EQUATE is always single.
    const bool pairs = trn_type_ == 2 && line->found.keyword == lx::TrnKeyword::Pstring;
    for (const lx::TrnText& text : line->found.texts) {
      if (pairs) output_.push_back(line->text);
      output_.push_back(translated_line(line->text, text, pairs));
    }
    return true;
  }

  std::string translated_line(const std::string& line, const lx::TrnText& text, bool pairs) {
    const std::string before = line.substr(0, text.opening + 1);
    const std::string after = line.substr(text.closing);
    if (std::optional<std::string> replacement = dictionary_replacement(text.text))
      return before + lx::trn_literal_text(*replacement) + after;
    return (pairs ? before + after : line) + std::string(lx::trn_not_found_mark);
  }

  // The replacement the dictionary holds for the text in G:LANGUAGE; none when it holds none
  // or a blank one.
  std::optional<std::string> dictionary_replacement(const std::string& text) {
    DICTFILE.clear();
    DICTFILE->LANGUAGE = G::LANGUAGE;
    DICTFILE->LOOKUP = text;
    if (Access::DICTFILE().TryFetch("LOOKUPKEY") != fw::Level::Benign || DICTFILE->REPLACEMENT.blank())
      return std::nullopt;
    return DICTFILE->REPLACEMENT.str();
  }

  // The source closed first, then every line built so far appended to the target, whose name
  // G:SOU keeps from now on.
  void write_translation() {
    lines_.reset();
    G::SOU = path_;
    lx::TrnLinesWriter target(path_, target_write_mode(path_));
    for (const std::string& line : output_)
      if (!target.add(line)) break;
    output_.clear();
    if (!target.commit()) report(fw::Msg::InsertFailed, path_, target.failure());
  }

  std::string path_;
  int trn_type_;
  std::optional<lx::FileKind> kind_;  // of the target
  std::unique_ptr<lx::TrnGroupReader> texts_;
  std::unique_ptr<lx::TranslationWriter> target_;
  std::unique_ptr<lx::TrnLineReader> lines_;
  std::vector<std::string> output_;
  bool dictionary_open_ = false;
};

}  // namespace

void GrpTo(std::string path, std::string trn_type, std::string kind) {
  GrpToWindow(std::move(path), std::move(trn_type), std::move(kind)).Run();
}

}  // namespace lxsm::PRO
