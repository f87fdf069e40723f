"""The well, the shapes, the pieces and the moves, written from the rules alone.

This is the reference the player is checked against, so it favours plainness over speed: every
operation does exactly the steps the rules name, in their order.
"""

WIDTH = 10
HEIGHT = 18
SPAWN_X = 4
SPAWN_Y = -1
SCORE_CAP = 999999
TOP_LEVEL = 20

# (dx, dy) of the four cells, indexed [shape][rotation]; rows grow downward.
_I_UPRIGHT = ((0, -1), (0, 0), (0, 1), (0, 2))
_I_FLAT = ((-1, 0), (0, 0), (1, 0), (2, 0))
_S_FLAT = ((-1, 0), (0, 0), (0, -1), (1, -1))
_S_UPRIGHT = ((0, -1), (0, 0), (1, 0), (1, 1))
_Z_FLAT = ((-1, -1), (0, -1), (0, 0), (1, 0))
_Z_UPRIGHT = ((1, -1), (1, 0), (0, 0), (0, 1))
_SQUARE = ((0, 0), (1, 0), (1, 1), (0, 1))

SHAPES = (
    (_I_UPRIGHT, _I_FLAT, _I_UPRIGHT, _I_FLAT),
    (((-1, -1), (-1, 0), (0, 0), (1, 0)), ((1, -1), (0, -1), (0, 0), (0, 1)),
     ((1, 1), (1, 0), (0, 0), (-1, 0)), ((-1, 1), (0, 1), (0, 0), (0, -1))),
    (((1, -1), (-1, 0), (0, 0), (1, 0)), ((1, 1), (0, -1), (0, 0), (0, 1)),
     ((-1, 1), (1, 0), (0, 0), (-1, 0)), ((-1, -1), (0, 1), (0, 0), (0, -1))),
    (((-1, 0), (0, 0), (0, -1), (1, 0)), ((0, -1), (0, 0), (1, 0), (0, 1)),
     ((1, 0), (0, 0), (0, 1), (-1, 0)), ((0, 1), (0, 0), (-1, 0), (0, -1))),
    (_S_FLAT, _S_UPRIGHT, _S_FLAT, _S_UPRIGHT),
    (_Z_FLAT, _Z_UPRIGHT, _Z_FLAT, _Z_UPRIGHT),
    (_SQUARE, _SQUARE, _SQUARE, _SQUARE),
)


class Random:
    """The 15-bit linear congruential generator the game seeds from the clock."""

    def __init__(self):
        self.state = 0

    def seed(self, value):
        self.state = value & 0xFFFFFFFF

    def draw(self):
        self.state = (self.state * 214013 + 2531011) & 0xFFFFFFFF
        return (self.state >> 16) & 0x7FFF


class Piece:
    __slots__ = ("x", "y", "shape", "rotation", "colour")

    def __init__(self, x=0, y=0, shape=0, rotation=0, colour=0):
        self.x, self.y, self.shape, self.rotation, self.colour = x, y, shape, rotation, colour

    def copy(self):
        return Piece(self.x, self.y, self.shape, self.rotation, self.colour)

    def cells(self):
        return [(self.x + dx, self.y + dy) for dx, dy in SHAPES[self.shape][self.rotation]]

    def as_list(self):
        return [self.x, self.y, self.shape, self.rotation, self.colour]


def new_random_piece(piece, rng):
    piece.shape = rng.draw() * 7 // 32768
    piece.colour = rng.draw() * 4 // 32768
    piece.rotation = rng.draw() * 4 // 32768
    piece.x, piece.y = SPAWN_X, SPAWN_Y


class Board:
    def __init__(self):
        self.cells = [0] * (WIDTH * HEIGHT)

    def clear(self):
        self.cells = [0] * (WIDTH * HEIGHT)

    def at(self, x, y):
        return self.cells[x + WIDTH * y]

    def can_spawn(self, piece):
        return all(y < 0 or self.at(x, y) == 0 for x, y in piece.cells())

    def place(self, piece):
        self._write(piece, piece.colour + 1)

    def erase(self, piece):
        self._write(piece, 0)

    def _write(self, piece, value):
        for x, y in piece.cells():
            if y >= 0:
                self.cells[x + WIDTH * y] = value

    def fits(self, piece):
        for x, y in piece.cells():
            if x < 0 or x >= WIDTH or y >= HEIGHT:
                return False
            if y >= 0 and self.at(x, y) != 0:
                return False
        return True

    def try_move(self, piece, dx=0, dy=0, turn=0):
        """One of the five moves: returns 1 and updates the piece when the new place fits, else 0."""
        self.erase(piece)
        candidate = piece.copy()
        candidate.x += dx
        candidate.y += dy
        candidate.rotation = (candidate.rotation + turn) % 4
        if not self.fits(candidate):
            self.place(piece)
            return 0
        self.place(candidate)
        piece.x, piece.y, piece.rotation = candidate.x, candidate.y, candidate.rotation
        return 1

    def full_rows(self):
        return [y for y in range(HEIGHT) if all(self.at(x, y) for x in range(WIDTH))]

    def clear_one_row(self, level):
        for row in range(HEIGHT - 1, -1, -1):
            if all(self.at(x, row) for x in range(WIDTH)):
                for y in range(row, 0, -1):
                    self.cells[WIDTH * y:WIDTH * (y + 1)] = self.cells[WIDTH * (y - 1):WIDTH * y]
                self.cells[0:WIDTH] = [0] * WIDTH
                return level * 10
        return 0

    def rows_text(self):
        return ["".join("." if v == 0 else str(v) for v in self.cells[WIDTH * y:WIDTH * (y + 1)])
                for y in range(HEIGHT)]


def move_down(board, piece):
    return board.try_move(piece, dy=1)


def move_left(board, piece):
    return board.try_move(piece, dx=-1)


def move_right(board, piece):
    return board.try_move(piece, dx=1)


def rotate_right(board, piece):
    return board.try_move(piece, turn=1)


def rotate_left(board, piece):
    return board.try_move(piece, turn=3)
