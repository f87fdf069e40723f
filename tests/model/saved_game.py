"""The 220-byte saved-game record, so that edge cases can start from a game no play reaches soon.

Only well-formed records are modelled: what the player does with damaged ones is its own choice.
"""

import struct

from rules import HEIGHT, WIDTH, Piece

RECORD_SIZE = 220
_HEAD = struct.Struct("<iiii")
_PIECE = struct.Struct("<iibbbb")
VERSION = (0, 3)


class SavedGame:
    def __init__(self, level, score, current, next_piece, cells):
        self.level, self.score = level, score
        self.current, self.next = current, next_piece
        self.cells = list(cells)

    def encode(self):
        pieces = b"".join(_PIECE.pack(p.x, p.y, p.shape, p.rotation, p.colour, 0)
                          for p in (self.current, self.next))
        return _HEAD.pack(*VERSION, self.level, self.score) + pieces + bytes(self.cells)


def read(path):
    """The record in the file, or None when the file is too short to hold one."""
    with open(path, "rb") as file:
        data = file.read(RECORD_SIZE)
    if len(data) < RECORD_SIZE:
        return None
    _, _, level, score = _HEAD.unpack_from(data, 0)
    current, next_piece = (Piece(*_PIECE.unpack_from(data, offset)[:5]) for offset in (16, 28))
    return SavedGame(level, score, current, next_piece, data[40:40 + WIDTH * HEIGHT])
