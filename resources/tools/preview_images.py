"""The print preview's pictures: its bar and menu bitmaps (16 x 16) and the "Lupa" cursor.

Drawn with drawing.py's canvas and written by make_images.py (it calls files() below).
"""

import struct

from drawing import canvas, disc, flatten, icon_image, paint, polygon, rect, ring, thick_line

FACE = (236, 233, 216)   # the bar's button face the bitmaps sit on
INK = (40, 64, 120, 255)
RED = (200, 24, 24, 255)
WHITE = (255, 255, 255, 255)
PAPER_EDGE = (90, 96, 104, 255)


def page(img, x0, y0, x1, y1):
    paint(img, rect(x0, y0, x1, y1), PAPER_EDGE)
    paint(img, rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1), WHITE)


def arrows(point_left, double):
    """First and last page (two triangles and a bar at the end they point to), previous and next
    page (one triangle)."""
    img = canvas(16, 16)
    for left in ((3, 8) if double else (5,)):
        tip, base = (left, left + 5) if point_left else (left + 5, left)
        paint(img, polygon([(tip, 8), (base, 2.5), (base, 13.5)]), INK)
    if double:
        bar = 1.2 if point_left else 13.4
        paint(img, rect(bar, 2.5, bar + 1.5, 13.5), INK)
    return flatten(img, FACE)


def magnifier(img, plus, minus):
    paint(img, ring(6.5, 6.5, 5.2, 3.6), INK)
    paint(img, disc(6.5, 6.5, 3.6), (210, 230, 250, 255))
    paint(img, thick_line(10.2, 10.2, 14.5, 14.5, 1.3), INK)
    if plus or minus:
        paint(img, rect(4.5, 6, 8.5, 7), INK)
    if plus:
        paint(img, rect(6, 4.5, 7, 8.5), INK)


def zoom(plus):
    img = canvas(16, 16)
    magnifier(img, plus, not plus)
    return flatten(img, FACE)


def pages(count):
    img = canvas(16, 16)
    if count == 2:
        page(img, 1, 2, 8, 14)
        page(img, 8.5, 2, 15.5, 14)
    else:
        page(img, 4, 1, 12.5, 15)
    return flatten(img, FACE)


def printer():
    img = canvas(16, 16)
    paint(img, rect(4, 1, 12, 6), WHITE)
    paint(img, rect(1, 5.5, 15, 12), PAPER_EDGE)
    paint(img, rect(4, 10, 12, 15), WHITE)
    paint(img, disc(13, 7.5, 0.8), (80, 200, 80, 255))
    return flatten(img, FACE)


def pdf():
    img = canvas(16, 16)
    page(img, 2.5, 1, 13.5, 15)
    paint(img, rect(1, 8, 15, 13), RED)
    for x0 in (2.5, 6.5, 10.5):
        paint(img, rect(x0, 9.5, x0 + 2.5, 11.5), WHITE)
    return flatten(img, FACE)


def exit_door():
    img = canvas(16, 16)
    paint(img, rect(2, 1, 10, 15), (140, 90, 40, 255))
    paint(img, disc(8, 8.5, 0.9), (250, 210, 60, 255))
    paint(img, polygon([(15, 8), (11, 4), (11, 12)]), RED)
    return flatten(img, FACE)


def lupa_cursor():
    """The magnifier cursor, 32 x 32, hot spot at the glass's centre."""
    img = canvas(32, 32)
    paint(img, ring(11, 11, 9.5, 7), (0, 0, 0, 255))
    paint(img, disc(11, 11, 7), (230, 240, 255, 200))
    paint(img, thick_line(17.5, 17.5, 28, 28, 2.4), (0, 0, 0, 255))
    blob = icon_image(img)
    entry = struct.pack("<BBBBHHII", 32, 32, 0, 0, 11, 11, len(blob), 6 + 16)
    return struct.pack("<HHH", 0, 2, 1) + entry + blob


def files(bmp24):
    return {
        "prv_top.bmp": bmp24(arrows(True, True)),
        "prv_previous.bmp": bmp24(arrows(True, False)),
        "prv_next.bmp": bmp24(arrows(False, False)),
        "prv_bottom.bmp": bmp24(arrows(False, True)),
        "prv_zoom.bmp": bmp24(zoom(True)),
        "prv_unzoom.bmp": bmp24(zoom(False)),
        "prv_two_pages.bmp": bmp24(pages(2)),
        "prv_one_page.bmp": bmp24(pages(1)),
        "prv_printer.bmp": bmp24(printer()),
        "prv_pdf.bmp": bmp24(pdf()),
        "prv_exit.bmp": bmp24(exit_door()),
        "lupa.cur": lupa_cursor(),
    }
