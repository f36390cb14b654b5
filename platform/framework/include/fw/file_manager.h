// File managers: one object per file and thread that opens the file under the
// name its name variable holds, counts its users, and reads and writes records,
// reporting failures to its error object under the file's name (its label when it has none).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Layout;
class RecordFile;
class LineFile;
class RecordView;
}  // namespace rt

namespace fw {

class ErrorClass;

class FileManager {
 public:
  virtual ~FileManager() = default;

  // label: the file's declared label, such as "DictFile": the name a duplicate key names, and
  // the one a failure names when the file's name variable is blank.
  virtual void Init(rt::RecordFile& file, ErrorClass* errors, std::string label);
  virtual void Init(rt::LineFile& file, ErrorClass* errors, std::string label);
  virtual void Kill();
  void SetErrors(ErrorClass* errors) { errors_ = errors; }
  ErrorClass* Errors() const { return errors_; }

  // Settings read at the next open.
  bool Create = true;   // make the file when it does not exist or holds nothing (rt::nothing_to_open)
  int OpenMode = 0x42;  // read-write, deny none

  // A key of the file, with the description errors give it.
  void AddKey(std::string_view key, std::string description, bool autonumber = false);

  // Open and close with a use count: the file is opened by the first user and
  // closed by the last. A file the thread had open already when the first user came
  // counts as opened, and the last user leaves it open. Open reports its failure;
  // TryOpen is silent.
  virtual int Open();
  virtual int TryOpen();
  virtual int Close();
  int UseCount() const { return uses_; }

  // The record buffer into the file: Insert reports a failure, TryInsert is silent.
  virtual int Insert();
  virtual int TryInsert();
  // The buffer over the record last read.
  virtual int Update();
  virtual int TryUpdate();
  // The record last read.
  virtual int Delete();
  virtual int TryDelete();
  // The first record whose key equals the buffer's. Fetch reports a miss;
  // TryFetch is silent and clears the buffer on a miss.
  virtual int Fetch(std::string_view key);
  virtual int TryFetch(std::string_view key);
  // Reads the next record in file order (the first after the file is set).
  virtual int Next();
  virtual int TryNext();

  // A new record: the buffer cleared, PrimeFields applied, and, for a file
  // with an auto-numbered key, a record stored at once to take its number.
  // Insert then writes over that record; CancelAutoInc gives the number back.
  virtual int PrimeRecord();
  virtual int CancelAutoInc();
  // The defaults of a new record; the program's override sets them.
  virtual void PrimeFields() {}

  rt::RecordFile* File() const { return file_; }
  rt::LineFile* Lines() const { return lines_; }
  const std::string& Label() const { return label_; }
  // The record buffer as bytes (of the calling thread), and as the record type.
  char* RecordBytes();
  std::size_t RecordSize();
  const rt::Layout* RecordLayout() const;  // none for a line file
  // The record as it was last inserted or updated through this manager (empty before).
  std::string LastSaved;
  template <class R>
  R& Record() {
    return *reinterpret_cast<R*>(RecordBytes());
  }

 protected:
  friend class RelationManager;  // reports a failed cascade under the child's label
  int report(int id);
  int insert(bool reporting);

 private:
  struct KeyInfo {
    std::string key;
    std::string description;
    bool autonumber;
  };

  // Both give 0 or the failure's message id. open_counted opens for the first user only.
  int open_file();
  int open_counted();
  // The description of the unique key whose value in the buffer a record other than `own`
  // (a position; none when empty) already holds.
  std::string violated_key(const std::string& own);
  // The position of the file's current record; empty when there is none.
  std::string current_position();
  int duplicate_or(int id);
  void clear_record();
  bool autonumbered() const;

  rt::RecordFile* file_ = nullptr;
  rt::LineFile* lines_ = nullptr;
  ErrorClass* errors_ = nullptr;
  std::string label_;
  std::vector<KeyInfo> keys_;
  int uses_ = 0;
  bool reading_ = false;  // a NEXT sequence has begun since the open
  bool opened_before_ = false;  // the file was open on the thread before the first user
  std::string reserved_;  // position of the record a prime stored for its number
};

// Files opened, closed and deleted together: a primary file and the files
// related to it, with cascading delete from parent to children.
class RelationManager {
 public:
  virtual ~RelationManager() = default;
  virtual void Init(FileManager& file);
  virtual void Kill() { children_.clear(); }

  // A child whose fields `child_fields` hold the parent's `parent_fields`;
  // delete_cascades removes the children with their parent.
  void AddRelation(RelationManager& child, std::vector<std::string> parent_fields,
                   std::vector<std::string> child_fields, bool delete_cascades);

  // This file and its related files.
  virtual int Open();
  // A child view limited to the children of the parent's current record: its
  // linking fields equal the parent's, read whenever the view is set.
  void RangeChild(RelationManager& child, rt::RecordView& view);
  virtual int Close();
  // Deletes the current record of this file after its cascading children;
  // ask: confirm first through the error object.
  virtual int Delete(bool ask = true);

  FileManager& Me() { return *me_; }
  struct Link {
    RelationManager* child;
    std::vector<std::string> parent_fields;
    std::vector<std::string> child_fields;
    bool delete_cascades;
  };

 private:
  // Ranges of a child view: its linking fields equal the parent's, read when the view is set.
  void add_link_ranges(const Link& link, rt::RecordView& view);
  int delete_children();
  FileManager* me_ = nullptr;
  std::vector<Link> children_;
  bool opening_ = false;
};

}  // namespace fw
