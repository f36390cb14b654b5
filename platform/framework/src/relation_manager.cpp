/*
 * Links files into parent and child relations: each RelationManager wraps one FileManager, set by
 * Init, and lists its child links with the fields that match them. Open and Close walk the links,
 * and opening_ stops the walk when a relation leads back to a file already being opened or closed.
 * Child views are ranged on values read from the parent's buffer, and Delete removes cascading
 * children depth first before the parent record.
 */
#include "fw/file_manager.h"

#include "fw/constants.h"
#include "fw/error_class.h"
#include "fw/record_fields.h"
#include "rt/errors.h"
#include "rt/view.h"

namespace fw {

void RelationManager::Init(FileManager& file) {
  me_ = &file;
  children_.clear();
}

void RelationManager::AddRelation(RelationManager& child, std::vector<std::string> parent_fields,
                                  std::vector<std::string> child_fields, bool delete_cascades) {
  children_.push_back({&child, std::move(parent_fields), std::move(child_fields), delete_cascades});
}

int RelationManager::Open() {
  if (opening_) return Level::Benign;  // a relation back to a file being opened
  opening_ = true;
  int level = me_->Open();
  for (const Link& link : children_)
    if (level == Level::Benign) level = link.child->Open();
  opening_ = false;
  return level;
}

int RelationManager::Close() {
  if (opening_) return Level::Benign;
  opening_ = true;
  for (const Link& link : children_) link.child->Close();
  const int level = me_->Close();
  opening_ = false;
  return level;
}

void RelationManager::add_link_ranges(const Link& link, rt::RecordView& view) {
  rt::RecordFile& parent = *me_->File();
  for (std::size_t i = 0; i < link.parent_fields.size() && i < link.child_fields.size(); ++i) {
    const int field = field_index(parent.layout(), link.parent_fields[i]);
    // The lambda keeps a reference to the parent file and reads its current buffer each time the
    // view evaluates the range, not when the range is added.
    view.add_range(link.child_fields[i],
                   [&parent, field] { return field_value(parent.layout(), parent.record_bytes(), field); });
  }
}

void RelationManager::RangeChild(RelationManager& child, rt::RecordView& view) {
  for (const Link& link : children_)
    if (link.child == &child) add_link_ranges(link, view);
}

int RelationManager::delete_children() {
  for (const Link& link : children_) {
    if (!link.delete_cascades) continue;
    rt::RecordFile& child = *link.child->Me().File();
    rt::RecordView view(child);
    // The children are all listed before the first is deleted, so the parent's buffer is read once.
    add_link_ranges(link, view);
    std::vector<std::string> positions;
    for (rt::SET(view), rt::NEXT(view); rt::ERRORCODE() == 0; rt::NEXT(view)) positions.push_back(rt::POSITION(view));
    for (const std::string& position : positions) {
      rt::REGET(child, position);
      if (rt::ERRORCODE() == rt::err::NoRecord) continue;  // another user deleted it meanwhile
      if (rt::ERRORCODE() != 0) return link.child->Me().report(Msg::DeleteFailed);
      // A child's own children go first, and any level other than Benign stops the whole cascade.
      if (const int level = link.child->delete_children(); level != Level::Benign) return level;
      if (const int level = link.child->Me().Delete(); level != Level::Benign) return level;
    }
  }
  return Level::Benign;
}

int RelationManager::Delete(bool ask) {
  // Confirmation is asked only when ask is set and the file has an error object; any other answer
  // returns Cancel with nothing deleted.
  if (ask && me_->Errors() && me_->Errors()->Throw(Msg::ConfirmDelete) != Level::Benign) return Level::Cancel;
  if (const int level = delete_children(); level != Level::Benign) return level;
  return me_->Delete();
}

}  // namespace fw
