// Sequential reading of a record file: where NEXT and PREVIOUS stand, and the batches of rows
// they are served from.
#pragma once

#include <cstdint>
#include <vector>

#include "record_file_impl.h"

namespace rt::records {

// SET and RESET: the next read starts from this bound in this order.
void start_sequence(RecordFile& file, int order, Bound bound, std::vector<Value> values, std::int64_t id);
// NEXT (forwards) and PREVIOUS: 33 after the last record.
Status read_sequence(RecordFile& file, bool backwards);

}  // namespace rt::records
