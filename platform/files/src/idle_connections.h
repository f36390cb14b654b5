// Connections of handles closed on a thread, kept for the thread's next OPEN of the same file. A
// program that opens its files again for every source it reads would otherwise pay each time
// for a new connection, SQLite's reading of the schema and the driver's checks of the file
// against its declaration.
//
// A kept connection holds no lock, no transaction and no mark (the file is not in use), and it
// gives back its page cache and its memory map. It serves again only while the file is the one
// it was when the handle closed and unchanged since: the same status (device, inode, size,
// modification and change times) and the same database header (SQLite's change counter and
// schema version). Anything that wrote, replaced or remade the file meanwhile makes OPEN connect
// afresh and check the file again.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "database.h"
#include "held_files.h"

namespace rt::idle_connections {

// A connection with what OPEN found in its file, which holds while the file is unchanged.
struct Kept {
  std::unique_ptr<db::Connection> connection;
  bool compact = false;    // the file stores records in the compact form
  std::string owner_hash;  // the file's stored owner password, blank for none
};

// Keeps the connection of a handle closed on the calling thread, to the file at `path` opened
// with a declaration of this layout signature. Nothing is kept when the file at `path` is not
// the one the connection was opened on (`file`), or when the connection is inside a transaction.
void keep(const std::string& path, const std::string& signature, held_files::FileId file, Kept kept);

// The connection kept on the calling thread for the file at `path` and this signature, when the
// file is unchanged since; a stale one is closed.
std::optional<Kept> take(const std::string& path, const std::string& signature);

// Closes the calling thread's connections kept for the file at `path` (removed, remade or
// replaced), which would otherwise hold on to a file that is gone.
void forget(const std::string& path);

}  // namespace rt::idle_connections
