#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace moravels {

// Row-major matrix of 8-bit cells in one byte buffer: cell (column, row) is byte row * columns + column.
class ByteArrayMatrix {
 public:
  ByteArrayMatrix(int columns, int rows);
  virtual ~ByteArrayMatrix() = default;

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  std::size_t length() const { return data_.size(); }

  // Throws std::out_of_range when the byte index falls outside the buffer.
  std::uint8_t getDataAt(int column, int row) const;
  // Keeps the low 8 bits of value.
  void setDataAt(int column, int row, int value);

  // New dimensions, every cell 0.
  void changeSize(int columns, int rows);
  // Between levels the buffer is dropped; the dimensions stay until the next changeSize.
  void clear();

 private:
  std::size_t indexOf(int column, int row, const char* operation) const;

  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> data_;
};

}  // namespace moravels
