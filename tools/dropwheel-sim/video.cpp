/*
 * Turns a run's surfaces into an animated PNG that stores only what differs between frames. Each
 * surface is copied to plain RGB and compared with the previous picture; it then either lengthens
 * the pending frame or is encoded as a new one. The newest frame is held back because its length,
 * and whether the canvas is cleared after it, are settled only by the next picture. Finish
 * releases that last frame and builds the file.
 */
#include "tools/dropwheel-sim/video.h"

#include <algorithm>
#include <limits>

#include "platform/gdi/changed_area.h"
#include "tools/png/png_chunks.h"

namespace {

constexpr uint8_t FilterNone = 0;

// Blitting into a 24-bit copy leaves one byte layout to unpack, whatever the depth of the frame.
std::optional<RgbPicture> ReadPixels(const CDibSurface& frame) {
  const BITMAP& source = frame.Description();
  CDibSurface copy;
  if (frame.IsEmpty() || !copy.Create(source.bmWidth, source.bmHeight, 1, 24, nullptr)) return std::nullopt;
  copy.m_dc.BitBlt(0, 0, source.bmWidth, source.bmHeight, &frame.m_dc, 0, 0, SRCCOPY);
  // A 24-bit surface holds its rows bottom-up, blue first, each padded to 4 bytes.
  const BITMAP& bits = copy.Description();
  const auto* rows = static_cast<const uint8_t*>(bits.bmBits);
  RgbPicture picture{bits.bmWidth, bits.bmHeight, {}};
  picture.pixels.resize(static_cast<std::size_t>(bits.bmWidth) * bits.bmHeight * 3);
  uint8_t* out = picture.pixels.data();
  for (int32_t y = bits.bmHeight - 1; y >= 0; --y) {
    // The step is bmWidthBytes, not width * 3: a row 3 pixels wide has 9 bytes of colour but takes
    // 12.
    const uint8_t* row = rows + static_cast<std::size_t>(y) * bits.bmWidthBytes;
    for (int32_t x = 0; x < bits.bmWidth; ++x, out += 3) {
      out[0] = row[3 * x + 2];
      out[1] = row[3 * x + 1];
      out[2] = row[3 * x];
    }
  }
  return picture;
}

}  // namespace

// The area is in unmagnified pixels, the result in canvas pixels. Each output row is one filter
// byte and then the pixels, so at scale 2 an area of 3 x 1 becomes two rows of 1 + 3 * 2 * 3 = 19
// bytes.
ApngFrame Video::Encode(const RgbPicture& picture, Area area) const {
  const auto scale = static_cast<std::size_t>(m_scale);
  std::vector<uint8_t> row;
  std::vector<uint8_t> rows;
  rows.reserve(static_cast<std::size_t>(area.height) * scale * (1 + area.width * scale * 3));
  for (int32_t y = area.y; y < area.y + area.height; ++y) {
    row.assign(1, FilterNone);
    for (int32_t x = area.x; x < area.x + area.width; ++x) {
      const uint8_t* pixel = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 3];
      for (std::size_t copy = 0; copy < scale; ++copy) row.insert(row.end(), pixel, pixel + 3);
    }
    for (std::size_t copy = 0; copy < scale; ++copy) rows.insert(rows.end(), row.begin(), row.end());
  }
  ApngFrame frame;
  frame.x = static_cast<uint32_t>(area.x * m_scale);
  frame.y = static_cast<uint32_t>(area.y * m_scale);
  frame.width = static_cast<uint32_t>(area.width * m_scale);
  frame.height = static_cast<uint32_t>(area.height * m_scale);
  frame.packed = DeflatePng(rows);
  return frame;
}

void Video::Show(const RgbPicture& picture, Area area) {
  if (m_pending) m_frames.push_back(std::move(*m_pending));
  m_pending = Encode(picture, area);
  m_canvasWidth = std::max(m_canvasWidth, static_cast<uint32_t>(picture.width * m_scale));
  m_canvasHeight = std::max(m_canvasHeight, static_cast<uint32_t>(picture.height * m_scale));
  // Kept whole even when only an area was encoded, since the next comparison needs every pixel.
  m_previous = picture;
}

std::optional<std::string> VideoSizeRefusal(int64_t width, int64_t height, int64_t scale) {
  // The products are 64-bit, so sizes that fit 32 bits cannot overflow here. At scale 2 an edge of
  // 16383 passes (32766) and 16384 is refused (32768).
  if (width * scale <= MaxVideoEdge && height * scale <= MaxVideoEdge) return std::nullopt;
  return "a view of " + std::to_string(width) + " x " + std::to_string(height) + " at --scale " +
         std::to_string(scale) + " makes a video larger than " + std::to_string(MaxVideoEdge) + " pixels a side";
}

bool Video::AddFrame(const CDibSurface& frame) {
  const std::optional<RgbPicture> picture = ReadPixels(frame);
  if (!picture) return false;
  AddPicture(*picture);
  return true;
}

void Video::AddEmptyView() {
  // The canvas edges are multiples of the scale, so the division is exact; before any frame they
  // are 0 and become 1.
  RgbPicture black{std::max<int32_t>(static_cast<int32_t>(m_canvasWidth / m_scale), 1),
                   std::max<int32_t>(static_cast<int32_t>(m_canvasHeight / m_scale), 1),
                   {}};
  black.pixels.assign(static_cast<std::size_t>(black.width) * black.height * 3, 0);
  AddPicture(black);
}

void Video::AddPicture(const RgbPicture& picture) {
  const Area whole{0, 0, picture.width, picture.height};
  if (!m_pending) {
    m_first = picture;
    Show(picture, whole);
  } else if (picture.width != m_previous.width || picture.height != m_previous.height) {
    // The view changed size: the last frame of the old size is drawn whole and cleared after it,
    // so that nothing of the old size stays around the new one.
    ApngFrame last = Encode(m_previous, {0, 0, m_previous.width, m_previous.height});
    // Encode starts a new frame, so the ticks counted so far are carried over. The pending frame
    // it replaces may hold just a small changed rectangle.
    last.ticks = m_pending->ticks;
    last.clearAfter = true;
    m_pending = std::move(last);
    m_resized = true;
    Show(picture, whole);
  } else if (picture == m_previous) {
    // The longest frame is 65535 ticks of 25 ms, a little over 27 minutes.
    if (m_pending->ticks == std::numeric_limits<uint16_t>::max()) {
      Show(picture, {0, 0, 1, 1});  // a frame can last no longer: the same pixel again
    } else {
      ++m_pending->ticks;
    }
  } else {
    const auto rowBytes = static_cast<std::ptrdiff_t>(picture.width) * 3;
    // Both pictures have the same size here, so one row length serves both. Right and bottom lie
    // one past the change: columns 10 to 12 give 10 and 13, a width of 3.
    const ChangedArea changed = FindChangedArea({m_previous.pixels.data(), rowBytes}, {picture.pixels.data(), rowBytes},
                                                picture.width, 3, 0, picture.height);
    Show(picture, {changed.left, changed.top, changed.right - changed.left, changed.bottom - changed.top});
  }
}

std::vector<uint8_t> Video::Finish() {
  if (m_pending) m_frames.push_back(std::move(*m_pending));
  m_pending.reset();
  std::vector<uint8_t> still;
  // Without a resize the first frame already covers the whole canvas, and still stays empty.
  if (m_resized && m_first) {
    // Viewers that do not animate show the first frame on the canvas of the largest size.
    RgbPicture canvas{
        static_cast<int32_t>(m_canvasWidth / m_scale), static_cast<int32_t>(m_canvasHeight / m_scale), {}};
    canvas.pixels.assign(static_cast<std::size_t>(canvas.width) * canvas.height * 3, 0);
    for (int32_t y = 0; y < m_first->height; ++y) {
      // Rows are copied one by one because the two widths may differ; the canvas is never smaller
      // than the first picture, as Show grows it to the maximum.
      std::copy_n(&m_first->pixels[static_cast<std::size_t>(y) * m_first->width * 3], m_first->width * 3,
                  &canvas.pixels[static_cast<std::size_t>(y) * canvas.width * 3]);
    }
    still = Encode(canvas, {0, 0, canvas.width, canvas.height}).packed;
  }
  return EncodeApng(m_canvasWidth, m_canvasHeight, still, m_frames);
}
