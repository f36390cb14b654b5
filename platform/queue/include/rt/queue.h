// In-memory queues of the runtime: a record buffer plus rows of the same record type, kept in the
// order the program gives them (appends, inserts at a position or in sorted place, sorts).
//
// A Queue<Row> is itself the record buffer: it derives from Row, so `LangFileQueue.LOOKUP` is the
// buffer's field. GET copies a row into the buffer, ADD and PUT copy the buffer into a row.
// Positions are 1-based; POINTER() is the position of the last successful access.
//
// Keys are fields given as member pointers (`&Row::LOOKUP`, ascending) or `rt::descending(&Row::X)`,
// or a single three-way order `order(a, b)` returning a value comparable with 0. Texts (anything
// that converts to std::string_view: rt::text, rt::ctext, std::string) compare byte by byte,
// case-sensitive, trailing blanks ignored; other fields compare with <=>.
//
// Failures return false and change nothing; the caller's status for them is QUEUE_ENTRY_NOT_FOUND.
#pragma once

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

// The runtime's error code and text for a queue access that finds nothing.
inline constexpr int QUEUE_ENTRY_NOT_FOUND = 30;
inline constexpr std::string_view QUEUE_ENTRY_NOT_FOUND_TEXT = "Entry not found.";

// Texts compare byte by byte (as unsigned), case-sensitive, trailing blanks ignored.
std::weak_ordering compare_texts(std::string_view a, std::string_view b);
// The same for two blank-padded texts of one width, without clipping them first.
std::weak_ordering compare_padded_texts(std::string_view a, std::string_view b);

template <class Field>
std::weak_ordering compare_fields(const Field& a, const Field& b) {
  if constexpr (requires { { a.padded() } -> std::convertible_to<std::string_view>; })
    return compare_padded_texts(a.padded(), b.padded());
  else if constexpr (std::is_convertible_v<const Field&, std::string_view>)
    return compare_texts(a, b);
  else
    return std::compare_weak_order_fallback(a, b);
}

template <class Member>
struct Descending {
  Member member;
};

template <class Member>
  requires std::is_member_object_pointer_v<Member>
Descending<Member> descending(Member member) {
  return {member};
}

namespace queue_detail {

template <class K>
struct IsDescending : std::false_type {};
template <class M>
struct IsDescending<Descending<M>> : std::true_type {};

template <class Row, class K>
std::weak_ordering compare_by(const Row& a, const Row& b, const K& key) {
  if constexpr (IsDescending<K>::value)
    return compare_fields(b.*(key.member), a.*(key.member));
  else
    return compare_fields(a.*key, b.*key);
}

}  // namespace queue_detail

// A field of Row, ascending or descending.
template <class K, class Row>
concept KeyField = (std::is_member_object_pointer_v<K> && requires(const Row& r, K k) { r.*k; }) ||
                   (queue_detail::IsDescending<K>::value &&
                    requires(const Row& r, K k) { r.*(k.member); });

// One or more fields of Row.
template <class Row, class... Keys>
concept KeyFields = sizeof...(Keys) > 0 && (KeyField<Keys, Row> && ...);

// A three-way order of two rows.
template <class C, class Row>
concept RowOrder = !KeyField<C, Row> && requires(const C& order, const Row& a, const Row& b) {
  order(a, b) < 0;
  order(a, b) == 0;
};

template <class Row>
class Queue : public Row {
 public:
  Queue() = default;

  std::size_t RECORDS() const { return rows_.size(); }
  std::size_t POINTER() const { return pointer_; }
  // The rows in queue order, for code that shows or walks the queue.
  const std::vector<Row>& rows() const { return rows_; }
  Row& buffer() { return *this; }
  const Row& buffer() const { return *this; }

  // Makes room for this many rows at once, so that adding them does not grow the queue step by
  // step (each step holding the old rows and the new ones together).
  void reserve(std::size_t rows) { rows_.reserve(rows); }

  // Removes every row; the buffer keeps its values.
  void FREE() {
    rows_.clear();
    pointer_ = 0;
  }

  // Appends the buffer.
  void ADD() { insert_at(rows_.size()); }

  // Inserts the buffer at a position from 1; beyond the end it is appended. 0 is refused.
  bool ADD(std::size_t position) {
    if (position == 0) return false;
    insert_at(std::min(position - 1, rows_.size()));
    return true;
  }

  // Inserts the buffer in sorted place: after every row that is not greater in these keys.
  template <class... Keys>
    requires KeyFields<Row, Keys...>
  void ADD(Keys... keys) {
    add_sorted(by_keys(keys...));
  }
  template <RowOrder<Row> Order>
  void ADD(const Order& order) {
    add_sorted(order);
  }

  // Sorts the rows; rows equal in the keys keep their order.
  template <class... Keys>
    requires KeyFields<Row, Keys...>
  void SORT(Keys... keys) {
    sort_by(by_keys(keys...));
  }
  template <RowOrder<Row> Order>
  void SORT(const Order& order) {
    sort_by(order);
  }

  // Copies the row at a position into the buffer. Out of range: false, buffer unchanged.
  bool GET(std::size_t position) {
    if (position == 0 || position > rows_.size()) return false;
    buffer() = rows_[position - 1];
    pointer_ = position;
    return true;
  }

  // Finds, by binary search in the current order, the first row equal to the buffer in these
  // keys and copies it into the buffer. The queue must be in that order. None: false, buffer and
  // POINTER unchanged.
  template <class... Keys>
    requires KeyFields<Row, Keys...>
  bool GET(Keys... keys) {
    return get_equal(by_keys(keys...));
  }
  template <RowOrder<Row> Order>
  bool GET(const Order& order) {
    return get_equal(order);
  }

  // Puts the rows in a new order: the row at 0-based position order[i] becomes row i + 1, each
  // row moving once. Refused (false, nothing changed) unless `order` names every position once.
  bool reorder(std::vector<std::size_t> order) {
    if (order.size() != rows_.size()) return false;
    std::vector<bool> named(order.size());
    for (std::size_t position : order) {
      if (position >= order.size() || named[position]) return false;
      named[position] = true;
    }
    place_rows(order);
    return true;
  }

  // Writes the buffer over the row at POINTER().
  bool PUT() {
    if (!pointer_valid()) return false;
    rows_[pointer_ - 1] = buffer();
    return true;
  }

  // Removes the row at POINTER().
  bool DELETE() {
    if (!pointer_valid()) return false;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pointer_ - 1));
    return true;
  }

 private:
  // The three-way order of rows by these keys, the first that differs deciding.
  template <class... Keys>
  static auto by_keys(Keys... keys) {
    return [keys...](const Row& a, const Row& b) {
      std::weak_ordering result = std::weak_ordering::equivalent;
      const auto differs = [&](const auto& key) {
        result = queue_detail::compare_by(a, b, key);
        return result != 0;
      };
      (differs(keys) || ...);
      return result;
    };
  }

  // The strict "comes before" that the standard algorithms take.
  template <class Order>
  static auto before(const Order& order) {
    return [&order](const Row& a, const Row& b) { return order(a, b) < 0; };
  }

  bool pointer_valid() const { return pointer_ >= 1 && pointer_ <= rows_.size(); }

  void insert_at(std::size_t index) {
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index), buffer());
    pointer_ = index + 1;
  }

  template <class Order>
  void add_sorted(const Order& order) {
    auto place = std::upper_bound(rows_.begin(), rows_.end(), buffer(), before(order));
    insert_at(static_cast<std::size_t>(place - rows_.begin()));
  }

  // Sorts the rows' positions and moves each row once into its place: rows can be large (a
  // record of several texts), and a sort that moved them would copy each one many times.
  template <class Order>
  void sort_by(const Order& order) {
    std::vector<std::size_t> sorted(rows_.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](std::size_t a, std::size_t b) { return order(rows_[a], rows_[b]) < 0; });
    place_rows(sorted);
  }

  // Row sorted[i] goes to place i, following each cycle of the permutation.
  void place_rows(std::vector<std::size_t>& sorted) {
    for (std::size_t start = 0; start < sorted.size(); ++start) {
      if (sorted[start] == start) continue;
      Row held = std::move(rows_[start]);
      std::size_t place = start;
      while (sorted[place] != start) {
        const std::size_t from = sorted[place];
        rows_[place] = std::move(rows_[from]);
        sorted[place] = place;
        place = from;
      }
      rows_[place] = std::move(held);
      sorted[place] = place;
    }
  }

  template <class Order>
  bool get_equal(const Order& order) {
    auto found = std::lower_bound(rows_.begin(), rows_.end(), buffer(), before(order));
    if (found == rows_.end() || order(*found, buffer()) != 0) return false;
    pointer_ = static_cast<std::size_t>(found - rows_.begin()) + 1;
    buffer() = *found;
    return true;
  }

  std::vector<Row> rows_;
  std::size_t pointer_ = 0;
};

}  // namespace rt
