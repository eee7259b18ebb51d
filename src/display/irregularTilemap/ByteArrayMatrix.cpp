/*
 * Stores a grid of bytes in one vector, with reads and writes both checked by indexOf. The
 * constructor leaves sizing to changeSize. After clear the vector is empty, so a get or set throws
 * until changeSize is called again.
 */
#include "display/irregularTilemap/ByteArrayMatrix.h"

#include <algorithm>
#include <stdexcept>

namespace moravels {

namespace {
// A negative dimension counts as 0; cast directly, it would become a huge unsigned size.
std::size_t cellCount(int columns, int rows) {
  return static_cast<std::size_t>(std::max(columns, 0)) * static_cast<std::size_t>(std::max(rows, 0));
}
}  // namespace

ByteArrayMatrix::ByteArrayMatrix(int columns, int rows) { changeSize(columns, rows); }

void ByteArrayMatrix::changeSize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  data_.assign(cellCount(columns, rows), 0);
}

void ByteArrayMatrix::clear() {
  data_.clear();
  data_.shrink_to_fit();
}

// Only the flat index is checked. With 10 columns and 5 rows, (3, 2) is byte 23, while (12, 0) is
// accepted as byte 12, the cell (2, 1).
std::size_t ByteArrayMatrix::indexOf(int column, int row, const char* operation) const {
  // 64-bit so that a far-off cell cannot wrap into the buffer.
  const long long index = static_cast<long long>(row) * columns_ + column;
  if (index < 0 || static_cast<unsigned long long>(index) >= data_.size()) {
    throw std::out_of_range("Invalid index: " + std::to_string(index) + "of " + std::to_string(data_.size()) +
                            " at ByteArrayMatrix::" + operation);
  }
  return static_cast<std::size_t>(index);
}

std::uint8_t ByteArrayMatrix::getDataAt(int column, int row) const { return data_[indexOf(column, row, "getDataAt")]; }

void ByteArrayMatrix::setDataAt(int column, int row, int value) {
  data_[indexOf(column, row, "setDataAt")] = static_cast<std::uint8_t>(value & 0xFF);
}

}  // namespace moravels
