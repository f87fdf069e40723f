"""Chooses where a piece should come to rest, so that generated games clear rows and climb levels.

A plain weighted look at the well after the piece has landed: height, holes, unevenness and rows
cleared. It only steers the script generator; nothing is checked against it. Rows are bit masks
(bit x for column x) because the generator asks this for every piece of thousands of games.
"""

from rules import HEIGHT, SHAPES, WIDTH

WEIGHTS = {"height": -0.51, "holes": -0.36, "bumpiness": -0.18}
FULL_ROW = (1 << WIDTH) - 1


def rows_reward(rows):
    """The default liking for rows cleared: more at once is better."""
    return 0.76 * rows * rows


def _outline(cells):
    """(row offsets with their masks at column 0, leftmost dx, rightmost dx) of one orientation."""
    masks = {}
    for dx, dy in cells:
        masks[dy] = masks.get(dy, 0) | 1 << (dx + 1)
    return tuple(sorted(masks.items())), min(dx for dx, _ in cells), max(dx for dx, _ in cells)


OUTLINES = [[_outline(cells) for cells in shape] for shape in SHAPES]


def _fits(rows, masks, x, y):
    for dy, mask in masks:
        row = y + dy
        if row >= HEIGHT or (row >= 0 and rows[row] & (mask << x) >> 1):
            return False
    return True


def _evaluate(rows, reward):
    kept = [row for row in rows if row != FULL_ROW]
    cleared = HEIGHT - len(kept)
    heights = [0] * WIDTH
    seen = holes = 0
    for y, row in enumerate(kept, start=cleared):
        holes += (seen & ~row).bit_count()
        fresh = row & ~seen
        while fresh:
            low = fresh & -fresh
            heights[low.bit_length() - 1] = HEIGHT - y
            fresh ^= low
        seen |= row
    bumpiness = sum(abs(a - b) for a, b in zip(heights, heights[1:]))
    return (WEIGHTS["height"] * sum(heights) + WEIGHTS["holes"] * holes
            + WEIGHTS["bumpiness"] * bumpiness + reward(cleared))


def best_placement(board, piece, rng, reward=rows_reward):
    """(rotation, x) of the best resting place reachable by turning at the top and sliding across."""
    own = set(piece.cells())
    rows = [sum(1 << x for x in range(WIDTH) if board.at(x, y) and (x, y) not in own)
            for y in range(HEIGHT)]
    best, best_value = None, None
    for rotation in range(4):
        masks, left, right = OUTLINES[piece.shape][rotation]
        start = piece.x
        if start + left < 0 or start + right >= WIDTH or not _fits(rows, masks, start, piece.y):
            continue
        for step in (-1, 1):
            x = start if step < 0 else start + 1
            while 0 <= x + left and x + right < WIDTH and _fits(rows, masks, x, piece.y):
                y = piece.y
                while _fits(rows, masks, x, y + 1):
                    y += 1
                after = list(rows)
                for dy, mask in masks:
                    if y + dy >= 0:
                        after[y + dy] |= mask << x >> 1
                value = _evaluate(after, reward) + rng.random() * 0.01
                if best_value is None or value > best_value:
                    best, best_value = (rotation, x), value
                x += step
    return best
