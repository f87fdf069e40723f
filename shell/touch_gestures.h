#pragma once

#include <cstdint>

// What a press, drag and release of a finger (or the mouse) on the game's view asks of the game,
// in the keys' terms.
struct GestureSteps {
  int32_t columns = 0;  // steps sideways: above 0 right, below 0 left
  int32_t rows = 0;     // steps down
  bool tap = false;     // a short press that hardly moved
  bool flick = false;   // a quick stroke downwards

  bool operator==(const GestureSteps&) const = default;
};

// Tells the gestures apart as the finger goes. A stroke follows the axis it first leaves the tap
// area along: sideways it steps one column for every cell width from where it began, back and
// forth as it goes; downwards, once it has lasted longer than a flick can, one row for every cell
// height. A stroke down of at least FlickCells cells released within FlickMaxMs is a flick.
class TouchGestures {
 public:
  static constexpr uint32_t TapMaxMs = 300;
  static constexpr uint32_t FlickMaxMs = 250;
  static constexpr int32_t FlickCells = 2;

  // cellSize: the well's cell size in the view's pixels now. Times on the program's clock.
  void Press(int32_t x, int32_t y, uint32_t now, int32_t cellSize);
  GestureSteps Move(int32_t x, int32_t y, uint32_t now);
  GestureSteps Release(int32_t x, int32_t y, uint32_t now);

 private:
  enum class Axis { Undecided, Sideways, Vertical };  // Vertical: up or down

  // Rows the stroke has earned so far, given where it is.
  int32_t RowsTo(int32_t y) const;

  bool m_pressed = false;
  int32_t m_startX = 0;
  int32_t m_startY = 0;
  uint32_t m_startTime = 0;
  int32_t m_cellSize = 1;
  Axis m_axis = Axis::Undecided;
  int32_t m_columnsDone = 0;
  int32_t m_rowsDone = 0;
};
