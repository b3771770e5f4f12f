"""The drawing of the programs' pictures: a canvas of RGBA rows, shapes painted on it with
antialiased edges, and the writers of Windows BMP (24 bits, or 4 bits with a palette) and ICO
files (16 x 16 and 32 x 32 images, 32 bits per pixel with alpha). The picture scripts draw with
it; make_images.py writes what they draw.
"""

import struct


# ---- Canvas: rows of (r, g, b, a) tuples, row 0 at the top ----

def canvas(width, height, colour=(0, 0, 0, 0)):
    return [[colour for _ in range(width)] for _ in range(height)]


def blend(under, over, coverage):
    """`over` painted on `under` with the given coverage (0..1) times its own alpha."""
    a = over[3] / 255.0 * coverage
    if a <= 0:
        return under
    out_a = a + under[3] / 255.0 * (1 - a)
    if out_a <= 0:
        return (0, 0, 0, 0)
    mix = [round((over[i] * a + under[i] * (under[3] / 255.0) * (1 - a)) / out_a) for i in range(3)]
    return (mix[0], mix[1], mix[2], round(out_a * 255))


def paint(img, shape, colour, samples=4):
    """Fills the pixels where shape(x, y) holds, anti-aliased by supersampling."""
    height, width = len(img), len(img[0])
    for y in range(height):
        for x in range(width):
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    if shape(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples):
                        hits += 1
            if hits:
                img[y][x] = blend(img[y][x], colour, hits / (samples * samples))


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def thick_line(x0, y0, x1, y1, half_width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= half_width * half_width
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def flatten(img, background):
    """The picture over an opaque background colour."""
    return [[blend(background + (255,), px, 1.0) for px in row] for row in img]


# ---- File writers ----

def bmp24(img):
    height, width = len(img), len(img[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(img):
        line = bytearray()
        for r, g, b, _ in row:
            line += bytes((b, g, r))
        pixels += line + b"\0" * (stride - len(line))
    return bmp_file(width, height, 24, b"", bytes(pixels))


def bmp4(img, palette):
    """A 4-bit bitmap: each pixel takes the nearest of up to 16 palette colours."""
    assert len(palette) <= 16
    height, width = len(img), len(img[0])
    stride = ((width + 1) // 2 + 3) & ~3

    found = {}

    def nearest(px):
        if px not in found:
            found[px] = min(range(len(palette)),
                            key=lambda i: sum((palette[i][k] - px[k]) ** 2 for k in range(3)))
        return found[px]

    pixels = bytearray()
    for row in reversed(img):
        line = bytearray()
        indices = [nearest(px) for px in row] + [0]
        for x in range(0, width, 2):
            line.append((indices[x] << 4) | indices[x + 1])
        pixels += line + b"\0" * (stride - len(line))
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    table += b"\0" * (4 * (16 - len(palette)))
    return bmp_file(width, height, 4, table, bytes(pixels), colours=16)


def bmp_file(width, height, bits, table, pixels, colours=0):
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835,
                       colours, 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + table + pixels


def icon_image(img):
    """One icon image: a 32-bit DIB (height doubled for the mask) and its AND mask."""
    size = len(img)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for row in reversed(img):
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(img):
        bits = bytearray(mask_stride)
        for x, px in enumerate(row):
            if px[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return info + bytes(pixels) + bytes(mask)


def ico_file(images):
    entries, blobs = b"", b""
    offset = 6 + 16 * len(images)
    for img in images:
        blob = icon_image(img)
        size = len(img)
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob),
                               offset + len(blobs))
        blobs += blob
    return struct.pack("<HHH", 0, 1, len(images)) + entries + blobs
