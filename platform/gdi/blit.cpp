#include "platform/gdi/blit.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "platform/gdi/colour_conversion.h"
#include "platform/gdi/row_kernels.h"

namespace {

struct Range {
  int32_t first;
  int32_t end;
  bool Empty() const { return first >= end; }
};

// Where the pixels of one axis come from: destination index i (from the area's start) takes
// source index SourceOf(i), the one nearest to the centre of i.
class AxisMap {
 public:
  AxisMap(int32_t to, int32_t toExtent, int32_t from, int32_t fromExtent)
      : m_to(to), m_toExtent(toExtent), m_from(from), m_fromExtent(fromExtent) {}

  bool Identity() const { return m_toExtent == m_fromExtent; }
  int32_t To() const { return m_to; }
  // Only for the visible indices, whose sources lie inside the source bitmap.
  int32_t SourceOf(int32_t i) const { return static_cast<int32_t>(SourceAt(i)); }

  // The indices whose destination lies in [0, toLimit) and whose source lies in [0, fromLimit).
  Range Visible(int32_t toLimit, int32_t fromLimit) const {
    if (m_to >= 0 && int64_t{m_to} + m_toExtent <= toLimit && m_from >= 0 &&
        int64_t{m_from} + m_fromExtent <= fromLimit) {
      return {0, m_toExtent};  // the usual case: the whole area lies inside both bitmaps
    }
    const int64_t first = std::max<int64_t>(0, -int64_t{m_to});
    const int64_t end = std::min<int64_t>(m_toExtent, int64_t{toLimit} - m_to);
    if (first >= end) return {0, 0};
    // SourceOf never decreases, so the indices with a source inside the bitmap are one run.
    const int32_t sourceStart = FirstWithSourceAtLeast(0, static_cast<int32_t>(first), static_cast<int32_t>(end));
    const int32_t sourceEnd = FirstWithSourceAtLeast(fromLimit, sourceStart, static_cast<int32_t>(end));
    return {sourceStart, sourceEnd};
  }

  // SourceOf(first), SourceOf(first + 1), ... without a division per step.
  class Walk {
   public:
    Walk(const AxisMap& map, int32_t first) {
      if (map.Identity()) {  // no division for the common unstretched axis
        m_source = int64_t{map.m_from} + first;
        return;
      }
      m_denominator = 2 * int64_t{map.m_toExtent};
      m_stepQuotient = 2 * int64_t{map.m_fromExtent} / m_denominator;
      m_stepRemainder = 2 * int64_t{map.m_fromExtent} % m_denominator;
      const int64_t numerator = (2 * int64_t{first} + 1) * map.m_fromExtent;
      m_source = map.m_from + numerator / m_denominator;
      m_remainder = numerator % m_denominator;
    }
    int32_t operator*() const { return static_cast<int32_t>(m_source); }
    void operator++() {
      m_source += m_stepQuotient;
      m_remainder += m_stepRemainder;
      if (m_remainder >= m_denominator) {
        m_remainder -= m_denominator;
        ++m_source;
      }
    }

   private:
    int64_t m_denominator = 1;
    int64_t m_stepQuotient = 1;
    int64_t m_stepRemainder = 0;
    int64_t m_source = 0;
    int64_t m_remainder = 0;
  };

 private:
  // Wide enough for any index of any area, wherever it starts.
  int64_t SourceAt(int32_t i) const {
    if (Identity()) return int64_t{m_from} + i;
    return m_from + (2 * int64_t{i} + 1) * m_fromExtent / (2 * int64_t{m_toExtent});
  }

  int32_t FirstWithSourceAtLeast(int32_t limit, int32_t low, int32_t high) const {
    while (low < high) {
      const int32_t middle = low + (high - low) / 2;
      if (SourceAt(middle) >= limit) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    return low;
  }

  int32_t m_to;
  int32_t m_toExtent;
  int32_t m_from;
  int32_t m_fromExtent;
};

struct Transfer {
  DibSection& destination;
  const DibSection& source;
  AxisMap columns;
  AxisMap rows;
  Range visibleColumns;
  Range visibleRows;
};

// Into a 16-bit bitmap, from the source's 5-6-5 values: whole rows at a time when the width is
// not stretched (the whole picture in one copy when both are the same full-width bitmap rows),
// and through a table of source columns, made once per strip, when it is.
template <typename Op>
void BlitInto565(const Transfer& t, Op op) {
  const DibSection::Rows565 source = t.source.As565();
  const bool distinct = &t.source != &t.destination;
  const int32_t x = t.columns.To();
  const int32_t y = t.rows.To();
  const int32_t first = t.visibleColumns.first;
  if (t.columns.Identity()) {
    const int32_t count = t.visibleColumns.end - first;
    const int32_t fromX = t.columns.SourceOf(first);
    const int32_t rows = t.visibleRows.end - t.visibleRows.first;
    const int32_t fromTop = t.rows.SourceOf(t.visibleRows.first);
    if (std::is_same_v<Op, CopyOp> && distinct && t.rows.Identity() && x + first == 0 && fromX == 0 &&
        count == t.destination.Width() && count == t.source.Width() && source.step == -t.destination.Stride()) {
      // Bottom-up rows of one stride: the last row is the lowest in memory of both.
      std::memcpy(t.destination.Row(y + t.visibleRows.end - 1), source.Row(fromTop + rows - 1),
                  static_cast<std::size_t>(rows) * static_cast<std::size_t>(t.destination.Stride()));
      return;
    }
    const auto copyRow = [&](uint16_t* to, const uint16_t* from) {
      if constexpr (!std::is_same_v<Op, CopyOp>) {
        CombineRow565(to, from, count, op);
      } else if (distinct) {
        CopyRow565(to, from, count);
      } else {
        std::memmove(to, from, static_cast<std::size_t>(count) * 2);
      }
    };
    if (t.rows.Identity()) {
      // Row after row in both: a step of the pointers, which for a tile's short rows costs as
      // much as finding each row anew would cost over again.
      const auto* from = reinterpret_cast<const uint8_t*>(source.Row(fromTop) + fromX);
      uint8_t* to = t.destination.Row(y + t.visibleRows.first) + static_cast<std::ptrdiff_t>(x + first) * 2;
      const std::ptrdiff_t toStep = -static_cast<std::ptrdiff_t>(t.destination.Stride());
      for (int32_t i = 0; i < rows; ++i) {
        copyRow(reinterpret_cast<uint16_t*>(to + i * toStep),
                reinterpret_cast<const uint16_t*>(from + i * source.step));
      }
      return;
    }
    AxisMap::Walk fromY(t.rows, t.visibleRows.first);
    for (int32_t i = t.visibleRows.first; i < t.visibleRows.end; ++i, ++fromY)
      copyRow(reinterpret_cast<uint16_t*>(t.destination.Row(y + i)) + x + first, source.Row(*fromY) + fromX);
    return;
  }
  constexpr int32_t Strip = 256;
  std::array<int32_t, Strip> sourceColumns;  // filled before use, strip by strip
  for (int32_t stripStart = first; stripStart < t.visibleColumns.end; stripStart += Strip) {
    const int32_t count = std::min(Strip, t.visibleColumns.end - stripStart);
    AxisMap::Walk fromX(t.columns, stripStart);
    for (int32_t k = 0; k < count; ++k, ++fromX) sourceColumns[static_cast<std::size_t>(k)] = *fromX;
    AxisMap::Walk fromY(t.rows, t.visibleRows.first);
    for (int32_t i = t.visibleRows.first; i < t.visibleRows.end; ++i, ++fromY) {
      const uint16_t* from = source.Row(*fromY);
      auto* to = reinterpret_cast<uint16_t*>(t.destination.Row(y + i)) + x + stripStart;
      if constexpr (std::is_same_v<Op, CopyOp>) {
        GatherRow565(to, from, sourceColumns.data(), count);
      } else {
        for (int32_t k = 0; k < count; ++k) to[k] = op(to[k], from[sourceColumns[static_cast<std::size_t>(k)]]);
      }
    }
  }
}

// Spelt without std::ranges, which the browser build's C++ library lacks here.
template <typename Table>
bool TablesEqual(const Table& a, const Table& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Source values become destination values: unchanged between equal formats, through a table
// from a 4-bit source, through the colour otherwise.
class ValueConverter {
 public:
  ValueConverter(const DibSection& source, const DibSection& destination)
      : m_source(source),
        m_destination(destination),
        m_same(source.BitsPerPixel() == destination.BitsPerPixel() &&
               TablesEqual(source.ColorTable(), destination.ColorTable())) {
    if (source.BitsPerPixel() == 4) {
      for (uint32_t index = 0; index < 16; ++index) m_table[index] = destination.ValueOf(source.ColourOf(index));
    }
  }
  bool Same() const { return m_same; }
  uint32_t operator()(uint32_t value) const {
    if (m_same) return value;
    if (m_source.BitsPerPixel() == 4) return m_table[value];
    return m_destination.ValueOf(m_source.ColourOf(value));
  }

 private:
  const DibSection& m_source;
  const DibSection& m_destination;
  bool m_same;
  std::array<uint32_t, 16> m_table{};
};

// Into a 4- or 24-bit bitmap, pixel by pixel; only an unstretched copy between equal 24-bit
// formats goes by whole rows.
template <typename Op>
void BlitGeneric(const Transfer& t, Op op) {
  const ValueConverter convert(t.source, t.destination);
  const int32_t x = t.columns.To();
  const int32_t y = t.rows.To();
  const int32_t first = t.visibleColumns.first;
  const bool rowCopy =
      std::is_same_v<Op, CopyOp> && convert.Same() && t.source.BitsPerPixel() == 24 && t.columns.Identity();
  AxisMap::Walk fromY(t.rows, t.visibleRows.first);
  for (int32_t i = t.visibleRows.first; i < t.visibleRows.end; ++i, ++fromY) {
    if (rowCopy) {
      std::memmove(t.destination.Row(y + i) + 3 * (x + first), t.source.Row(*fromY) + 3 * t.columns.SourceOf(first),
                   static_cast<std::size_t>(t.visibleColumns.end - first) * 3);
      continue;
    }
    AxisMap::Walk fromX(t.columns, first);
    for (int32_t k = first; k < t.visibleColumns.end; ++k, ++fromX) {
      const uint32_t value = convert(t.source.GetValue(*fromX, *fromY));
      t.destination.SetValue(x + k, y + i, op(t.destination.GetValue(x + k, y + i), value));
    }
  }
}

template <typename Op>
void Run(const Transfer& t, Op op) {
  if (t.destination.BitsPerPixel() == 16) {
    BlitInto565(t, op);
  } else {
    BlitGeneric(t, op);
  }
}

}  // namespace

bool Blit(DibSection& destination, const BlitArea& to, const DibSection& source, const BlitArea& from, uint32_t rop) {
  if (rop != SRCCOPY && rop != SRCAND && rop != SRCPAINT) return false;
  if (to.width <= 0 || to.height <= 0 || from.width <= 0 || from.height <= 0) return false;
  const AxisMap columns(to.x, to.width, from.x, from.width);
  const AxisMap rows(to.y, to.height, from.y, from.height);
  const Transfer transfer{destination,
                          source,
                          columns,
                          rows,
                          columns.Visible(destination.Width(), source.Width()),
                          rows.Visible(destination.Height(), source.Height())};
  if (transfer.visibleColumns.Empty() || transfer.visibleRows.Empty()) return true;
  if (rop == SRCCOPY) {
    Run(transfer, CopyOp{});
  } else if (rop == SRCAND) {
    Run(transfer, AndOp{});
  } else {
    Run(transfer, OrOp{});
  }
  destination.Changed();
  return true;
}
