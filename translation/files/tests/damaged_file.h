// Record files damaged the way a failing disk or a torn copy damages them: one page of the file
// changed in place, the rest left as it was.
#pragma once

#include <string>

namespace lx::test {

// Which of a record file's pages to damage: the page holding most of its records, or most of the
// entries of its keys.
enum class DamagedPage { Records, Key };

// Makes the chosen page claim `lost` cells fewer than it holds (never below none), so that a read
// of that page meets fewer records or key entries than the file holds; a negative number makes it
// claim more cells than a page can hold, which every read of the page finds damaged. The file must
// be closed and have no journal beside it. Throws when it holds no such page.
void damage_page(const std::string& path, DamagedPage page, int lost);

}  // namespace lx::test
