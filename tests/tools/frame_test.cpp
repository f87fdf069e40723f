// Plays games through the real dropwheel-sim program, has it write frames, and reads them back
// with a reader of its own, checking the colours the layout puts at known places: the bevel of
// the well, the tiles of the cells and of the next piece, the panel's texts and the blinking
// messages, in portrait and landscape. Only what does not depend on the artwork is checked.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/piece.h"
#include "game/shapes.h"
#include "tests/support/temp_folder.h"

namespace {

struct Rgb {
  int red = 0, green = 0, blue = 0;
};

// A frame as written: an uncompressed 24-bit bitmap file, rows bottom-up.
class FrameImage {
 public:
  explicit FrameImage(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    m_bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (m_bytes.size() < 54 || m_bytes[0] != 'B' || m_bytes[1] != 'M') return;
    m_width = static_cast<int>(Read32(18));
    m_height = static_cast<int>(Read32(22));
    m_offset = Read32(10);
    m_stride = (m_width * 3 + 3) / 4 * 4;
    const bool plain = Read16(26) == 1 && Read16(28) == 24 && Read32(30) == 0;
    m_valid = plain && m_width > 0 && m_height > 0 &&
              m_offset + static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(m_height) <= m_bytes.size();
  }
  bool Valid() const { return m_valid; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  Rgb At(int x, int y) const {
    const std::size_t at = m_offset + static_cast<std::size_t>(m_height - 1 - y) * static_cast<std::size_t>(m_stride) +
                           static_cast<std::size_t>(3 * x);
    return {Byte(at + 2), Byte(at + 1), Byte(at)};
  }

 private:
  int Byte(std::size_t at) const { return static_cast<unsigned char>(m_bytes[at]); }
  uint32_t Read16(std::size_t at) const { return static_cast<uint32_t>(Byte(at) | Byte(at + 1) << 8); }
  uint32_t Read32(std::size_t at) const { return Read16(at) | Read16(at + 2) << 16; }

  std::vector<char> m_bytes;
  bool m_valid = false;
  int m_width = 0, m_height = 0, m_stride = 0;
  std::size_t m_offset = 0;
};

// The frame holds 16-bit colours: each channel may lie a few steps below the colour asked for.
bool Near(Rgb actual, Rgb expected) {
  return std::abs(actual.red - expected.red) <= 8 && std::abs(actual.green - expected.green) <= 8 &&
         std::abs(actual.blue - expected.blue) <= 8;
}

std::ostream& operator<<(std::ostream& out, Rgb c) {
  return out << '(' << c.red << ',' << c.green << ',' << c.blue << ')';
}

struct Layout {
  int boardX, boardY, cell, panelX, nextX;
};
constexpr Layout Portrait{10, 20, 25, 320, 320};
constexpr Layout Landscape{132, 0, 18, 358, 358};
constexpr int PanelY = 50;

// A client size for --size, and the layout it gives.
struct Orientation {
  const char* size;
  Layout layout;
};
constexpr Orientation BothOrientations[] = {{"480x588", Portrait}, {"640x480", Landscape}};
constexpr int NextY = 150;

const Rgb White{255, 255, 255};
const Rgb TileColours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};

// What a dump line says about the game.
struct Dump {
  std::string state;
  Piece next;
  std::vector<std::string> board;
};

Dump ParseDump(const std::string& line) {
  Dump dump;
  const std::size_t state = line.find("\"state\":\"") + 9;
  dump.state = line.substr(state, line.find('"', state) - state);
  int fields[5] = {};
  std::sscanf(line.c_str() + line.find("\"next\":[") + 8, "%d,%d,%d,%d,%d", &fields[0], &fields[1], &fields[2],
              &fields[3], &fields[4]);
  dump.next = Piece{fields[0],
                    fields[1],
                    static_cast<int8_t>(fields[2]),
                    static_cast<int8_t>(fields[3]),
                    static_cast<int8_t>(fields[4]),
                    0};
  for (std::size_t at = line.find("\"board\":[") + 9; line[at] == '"'; at += 13)
    dump.board.push_back(line.substr(at + 1, 10));
  return dump;
}

class FrameCommand : public testing::Test {
 protected:
  std::filesystem::path Path(const std::string& name) const { return directory / name; }

  // Runs the script; returns the dump lines it printed.
  std::vector<std::string> Run(const std::string& options, const std::string& script) {
    const std::filesystem::path file = directory / "game.script";
    std::ofstream(file) << script;
    const std::string command = std::string(DROPWHEEL_SIM_PATH) + " --write-in " + directory.string() + " " + options +
                                " " + file.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    std::size_t read = 0;
    while (pipe != nullptr && (read = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, read);
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(out.substr(start, end - start));
    return lines;
  }

  static void ExpectBevel(const FrameImage& frame, const Layout& layout, bool present) {
    const int middleY = layout.boardY + 10 * layout.cell;
    int matching = 0;
    for (int ring = 0; ring < layout.cell; ++ring) {
      const int pen = ring < 8 ? ring : ring >= layout.cell - 8 ? layout.cell - 1 - ring : 7;
      const Rgb grey{32 * pen, 32 * pen, 32 * pen};
      const bool left = Near(frame.At(layout.boardX + ring, middleY), grey);
      const bool right = Near(frame.At(layout.boardX + 12 * layout.cell - ring, middleY), grey);
      const bool top = Near(frame.At(layout.boardX + 6 * layout.cell, layout.boardY + ring), grey);
      if (present) {
        EXPECT_TRUE(left && right && top) << "ring " << ring << ": " << frame.At(layout.boardX + ring, middleY);
      }
      matching += left ? 1 : 0;
    }
    if (!present) {
      EXPECT_LT(matching, layout.cell / 2) << "no bevel without a game";
    }
  }

  // Every occupied cell shows its tile: white at the corner, the base colour just left of the
  // centre; the next piece likewise, at 25 pixels a cell in its box.
  static void ExpectCells(const FrameImage& frame, const Layout& layout, const Dump& dump) {
    int occupied = 0;
    for (int row = 0; row < 18; ++row) {
      for (int column = 0; column < 10; ++column) {
        const char value = dump.board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        if (value == '.') continue;
        ++occupied;
        const int x = layout.boardX + (column + 1) * layout.cell;
        const int y = layout.boardY + (row + 1) * layout.cell;
        EXPECT_TRUE(Near(frame.At(x, y), White)) << column << "," << row << ": " << frame.At(x, y);
        const int middle = layout.cell / 2;
        EXPECT_TRUE(Near(frame.At(x + middle - 1, y + middle), TileColours[value - '1']))
            << column << "," << row << ": " << frame.At(x + middle - 1, y + middle);
      }
    }
    EXPECT_GT(occupied, 3);
    for (const CellOffset& cell : ShapeOf(dump.next).cells) {
      const int x = layout.nextX + (cell.dx + 2) * 25;
      const int y = NextY + (cell.dy + 2) * 25;
      EXPECT_TRUE(Near(frame.At(x, y), White)) << "next " << int{cell.dx} << "," << int{cell.dy};
      EXPECT_TRUE(Near(frame.At(x + 11, y + 12), TileColours[dump.next.colour])) << frame.At(x + 11, y + 12);
    }
  }

  // The level text in light blue on the first bar, the score in yellow on the second, centred.
  static void ExpectPanelTexts(const FrameImage& frame, const Layout& layout) {
    const struct {
      Rgb colour;
      int top;
    } texts[] = {{{64, 64, 255}, PanelY}, {{255, 255, 0}, PanelY + 50}};
    for (const auto& text : texts) {
      int count = 0;
      int left = 1 << 20, right = -1;
      for (int y = text.top; y < text.top + 24; ++y)
        for (int x = layout.panelX; x < layout.panelX + 150; ++x)
          if (Near(frame.At(x, y), text.colour)) {
            ++count;
            left = std::min(left, x);
            right = std::max(right, x);
          }
      EXPECT_GT(count, 60) << text.colour;
      EXPECT_NEAR((left + right + 1) / 2.0, layout.panelX + 75, 3.0) << text.colour;
    }
  }

  // A message is what differs between a frame with it and the frame of the next blink without
  // it: text in its colour, in the band from 40 above the middle, centred across the width.
  static void ExpectMessage(const FrameImage& on, const FrameImage& off, Rgb colour) {
    int inColour = 0;
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    for (int y = 0; y < on.Height(); ++y)
      for (int x = 0; x < on.Width(); ++x) {
        const Rgb a = on.At(x, y);
        const Rgb b = off.At(x, y);
        if (a.red == b.red && a.green == b.green && a.blue == b.blue) continue;
        inColour += Near(a, colour) ? 1 : 0;
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
    EXPECT_GT(inColour, 150) << colour;
    EXPECT_GE(top, on.Height() / 2 - 40);
    EXPECT_LE(bottom, on.Height() / 2 - 40 + 24);
    EXPECT_NEAR((left + right) / 2.0, on.Width() / 2.0, 3.0);
  }

  TempFolder m_temp;
  std::filesystem::path directory = m_temp.Path();
};

// A few pieces dropped, some steered, so that the well holds cells of several colours.
std::string PlaySomePieces() {
  std::string script = "new\ntick\n";
  const char* steps[] = {
      "key left\nkey left\nkey left\n", "key right\nkey right\nkey right\nkey right\n", "key up\n", "", "key left\n",
      "key right\nkey right\nkey up\n"};
  for (const char* step : steps) script += std::string(step) + "key enter\ntick 3\n";
  return script;
}

TEST_F(FrameCommand, ARunningGameShowsWellCellsNextPieceAndPanelInBothOrientations) {
  for (const Orientation& c : BothOrientations) {
    const std::vector<std::string> dumps = Run(std::string("--clock 7 --size ") + c.size,
                                               PlaySomePieces() + "frame " + Path("game.bmp").string() + "\ndump\n");
    ASSERT_EQ(dumps.size(), 1u);
    const Dump dump = ParseDump(dumps[0]);
    ASSERT_EQ(dump.state, "GAME_RUNNING");
    const FrameImage frame(Path("game.bmp"));
    ASSERT_TRUE(frame.Valid()) << c.size;
    ExpectBevel(frame, c.layout, true);
    ExpectCells(frame, c.layout, dump);
    ExpectPanelTexts(frame, c.layout);
  }
}

// --patterns changes the frame only inside the tiles of the well and of the next piece, and there
// in every tile, without touching its white border.
TEST_F(FrameCommand, WithPatternsEveryTileCarriesAMarkAndNothingElseChanges) {
  for (const Orientation& c : BothOrientations) {
    SCOPED_TRACE(c.size);
    const std::string script = PlaySomePieces() + "dump\nframe " + Path("game.bmp").string() + "\n";
    const std::vector<std::string> dumps = Run(std::string("--clock 7 --size ") + c.size, script);
    std::filesystem::rename(Path("game.bmp"), Path("plain.bmp"));
    ASSERT_EQ(Run(std::string("--clock 7 --patterns --size ") + c.size, script), dumps);
    ASSERT_EQ(dumps.size(), 1u);
    const Dump dump = ParseDump(dumps[0]);
    const FrameImage plain(Path("plain.bmp"));
    const FrameImage marked(Path("game.bmp"));
    ASSERT_TRUE(plain.Valid() && marked.Valid());
    ASSERT_EQ(plain.Width(), marked.Width());
    ASSERT_EQ(plain.Height(), marked.Height());
    // Each tile as the place of its top-left pixel and its edge.
    std::vector<std::array<int, 3>> tiles;
    for (int row = 0; row < 18; ++row)
      for (int column = 0; column < 10; ++column)
        if (dump.board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != '.')
          tiles.push_back({c.layout.boardX + (column + 1) * c.layout.cell, c.layout.boardY + (row + 1) * c.layout.cell,
                           c.layout.cell});
    for (const CellOffset& cell : ShapeOf(dump.next).cells)
      tiles.push_back({c.layout.nextX + (cell.dx + 2) * 25, NextY + (cell.dy + 2) * 25, 25});
    std::vector<int> markedPixels(tiles.size());
    for (int y = 0; y < plain.Height(); ++y) {
      for (int x = 0; x < plain.Width(); ++x) {
        const Rgb a = plain.At(x, y);
        const Rgb b = marked.At(x, y);
        if (a.red == b.red && a.green == b.green && a.blue == b.blue) continue;
        std::size_t in = 0;
        while (in < tiles.size() && !(x > tiles[in][0] && y > tiles[in][1] && x < tiles[in][0] + tiles[in][2] - 1 &&
                                      y < tiles[in][1] + tiles[in][2] - 1))
          ++in;
        ASSERT_LT(in, tiles.size()) << "a change outside the tiles' insides at " << x << "," << y;
        ++markedPixels[in];
      }
    }
    for (std::size_t in = 0; in < tiles.size(); ++in)
      EXPECT_GE(markedPixels[in], tiles[in][2] * tiles[in][2] / 10)
          << "tile at " << tiles[in][0] << "," << tiles[in][1];
  }
}

// A game brought to a state whose message blinks: on the tenth tick of ten, off five ticks later.
struct BlinkCase {
  const char* name;
  std::string options;
  std::string script;  // up to the tick where the message is on, with a dump of the game
  const char* state;
  Layout layout;
  bool fullFrame;  // the message stands over the whole game, or over the picture alone
  Rgb colour;
};

std::string PlayUntilTheWellIsFull() {
  std::string script = "new\ntick\n";
  for (int piece = 0; piece < 60; ++piece) script += "key enter\ntick 2\n";
  return script;
}

std::vector<BlinkCase> BlinkCases() {
  return {
      {"idle", "--size 480x588", "tick 10\ndump\n", "GAME_IDLE", Portrait, false, {255, 255, 0}},
      {"paused",
       "--clock 7 --size 640x480",
       PlaySomePieces() + "focus off\ntick\ndump\ntick 30\n",
       "GAME_PAUSED",
       Landscape,
       true,
       {0, 255, 255}},
      {"over", "--clock 3", PlayUntilTheWellIsFull() + "dump\ntick 10\n", "GAME_OVER", Portrait, true, {255, 128, 128}},
  };
}

std::vector<char> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(FrameCommand, EachMessageBlinksInItsColourOverItsFrame) {
  for (const BlinkCase& c : BlinkCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> dumps = Run(c.options, c.script + "frame " + Path("on.bmp").string() +
                                                              "\ntick 5\nframe " + Path("off.bmp").string() + "\n");
    ASSERT_EQ(dumps.size(), 1u);
    const Dump dump = ParseDump(dumps[0]);
    ASSERT_EQ(dump.state, c.state);
    const FrameImage on(Path("on.bmp"));
    const FrameImage off(Path("off.bmp"));
    ASSERT_TRUE(on.Valid() && off.Valid());
    ExpectBevel(off, c.layout, c.fullFrame);
    if (c.fullFrame) {
      ExpectCells(off, c.layout, dump);
      ExpectPanelTexts(off, c.layout);
    }
    ExpectMessage(on, off, c.colour);
  }
}

// --steady: where the message would go off, the frame is the one with the message, pixel for pixel.
TEST_F(FrameCommand, WithSteadyMessagesEachMessageStaysOnOverTheSameFrame) {
  for (const BlinkCase& c : BlinkCases()) {
    SCOPED_TRACE(c.name);
    const std::string frames = "frame " + Path("on.bmp").string() + "\ntick 5\nframe " + Path("off.bmp").string() +
                               "\ntick 5\nframe " + Path("on again.bmp").string() + "\n";
    ASSERT_EQ(Run(c.options + " --steady", c.script + frames).size(), 1u);
    const std::vector<char> on = FileBytes(Path("on.bmp"));
    EXPECT_EQ(FileBytes(Path("off.bmp")), on) << "the message went off";
    EXPECT_EQ(FileBytes(Path("on again.bmp")), on);
    ASSERT_EQ(Run(c.options, c.script + frames).size(), 1u);
    EXPECT_EQ(FileBytes(Path("on.bmp")), on) << "the message is not the blinking one's";
    EXPECT_NE(FileBytes(Path("off.bmp")), on);
  }
}

TEST_F(FrameCommand, AFileThatCannotBeWrittenStopsTheScriptWithStatusOneAndLeavesNothing) {
  const std::filesystem::path missing = Path("no-such-folder") / "frame.bmp";
  const std::string command = std::string(DROPWHEEL_SIM_PATH) + " --write-in " + directory.string() +
                              " - 2>&1 <<'END'\nframe " + missing.string() + "\ndump\nEND";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[512];
  std::size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, read);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(out.find("dropwheel-sim: cannot write frame '" + missing.string() + "': No such file or directory"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("\"tick\""), std::string::npos) << "the script stopped there";

  // Onto a folder: the temporary file is made, the rename fails, and nothing is left behind.
  std::filesystem::create_directories(Path("taken.bmp"));
  const std::string onto = std::string(DROPWHEEL_SIM_PATH) + " --write-in " + directory.string() +
                           " - 2>&1 <<'END'\nframe " + Path("taken.bmp").string() + "\nEND";
  pipe = popen(onto.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  out.clear();
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, read);
  EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 1);
  EXPECT_NE(out.find("cannot write frame"), std::string::npos) << out;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 0) << "no temporary file is left";
}

TEST_F(FrameCommand, WritingAgainReplacesTheFileWhole) {
  Run("--size 300x200",
      "frame " + Path("frame.bmp").string() + "\nsize 200 300\ntick 10\nframe " + Path("frame.bmp").string() + "\n");
  const FrameImage frame(Path("frame.bmp"));
  ASSERT_TRUE(frame.Valid());
  EXPECT_EQ(frame.Width(), 200);
  EXPECT_EQ(frame.Height(), 300);
  EXPECT_EQ(std::filesystem::file_size(Path("frame.bmp")), 54u + 600u * 300u);
}

}  // namespace
