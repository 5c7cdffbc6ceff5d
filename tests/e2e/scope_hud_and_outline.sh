#!/usr/bin/env bash
# In a window, the factory level with the scope up: the whole health bar shows over the scope's mask,
# and the OUTLINE button rims the gunman in the lens in its yellow (tests/e2e/window/factory_scope_outline.scn).
set -euo pipefail
game=$1
content=$2
scenario=$(cd "$(dirname "$0")" && pwd)/window/factory_scope_outline.scn
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$game" scenario "$scenario" --window --content "$content" --data-dir "$work/data" > log.txt 2>&1 || {
  cat log.txt >&2; exit 1; }

python3 - scope_health.png scope_outline.png <<'PY'
import struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + ": not a PNG"
    pos, chunks, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR": header = struct.unpack(">IIBBBBB", body)
        if kind == b"IDAT": chunks += body
        pos += 12 + length
    width, height, depth, colour = header[:4]
    assert depth == 8 and colour in (2, 6), path + ": expected 8-bit RGB or RGBA"
    step = 3 if colour == 2 else 4
    raw, stride, rows, prev = zlib.decompress(chunks), width * step, [], bytearray(width * step)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b, c = prev[i], prev[i - step] if i >= step else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, lambda x, y: tuple(rows[y][x * step:x * step + 3])

width, height, health = read_png(sys.argv[1])
assert (width, height) == (1280, 720), (width, height)
# The bar's fill (#c8302a) runs from x 580 to 800 at y 44 at 1280 x 720; the lens's rim and the black
# shades beside it would cover its ends.
covered = [x for x in range(585, 796, 5) if not (health(x, 44)[0] > 150 and health(x, 44)[1] < 90)]
assert not covered, f"the health bar is hidden at x = {covered}: {[health(x, 44) for x in covered[:3]]}"

_, _, outline = read_png(sys.argv[2])
rim = sum(1 for y in range(200, 520) for x in range(480, 800)
          if outline(x, y)[0] > 200 and outline(x, y)[1] > 170 and outline(x, y)[2] < 90)
assert rim > 150, f"only {rim} outline pixels round the gunman"
_, _, before = read_png(sys.argv[1])
plain = sum(1 for y in range(200, 520) for x in range(480, 800)
            if before(x, y)[0] > 200 and before(x, y)[1] > 170 and before(x, y)[2] < 90)
assert plain < 20, f"{plain} outline-yellow pixels before the button was pressed"
print(f"health bar shown whole; {rim} outline pixels")
PY
