"""The chart window's bar pictures (20 x 20 on the bar's white) and its icon: pies flat and 3D, bars
flat and 3D, lines, area, style, texts, attributes, printer, file, clipboard and close; and the
planning list's icon.

Drawn with drawing.py's canvas and written by make_images.py (it calls files() below).
"""

from drawing import canvas, disc, flatten, ico_file, paint, polygon, rect, thick_line

PAPER = (255, 255, 255)
BLUE = (0, 84, 166, 255)
RED = (200, 40, 40, 255)
GOLD = (224, 160, 0, 255)
GREY = (110, 110, 110, 255)
DARK = (40, 40, 40, 255)


def pie(deep):
    img = canvas(20, 20)
    if deep:
        paint(img, lambda x, y: ((x - 10) / 8.5) ** 2 + ((y - 11) / 5.5) ** 2 <= 1, GREY)
    cy = 9 if deep else 10
    ry = 5.5 if deep else 8.5
    paint(img, lambda x, y: ((x - 10) / 8.5) ** 2 + ((y - cy) / ry) ** 2 <= 1, BLUE)
    paint(img, lambda x, y: ((x - 10) / 8.5) ** 2 + ((y - cy) / ry) ** 2 <= 1 and x >= 10 and y <= cy,
          RED)
    return flatten(img, PAPER)


def bars(deep):
    img = canvas(20, 20)
    for left, top, colour in ((2, 9, BLUE), (8, 4, RED), (14, 12, GOLD)):
        if deep:
            paint(img, polygon([(left + 4, top), (left + 6, top - 2), (left + 6, 18), (left + 4, 19)]),
                  GREY)
        paint(img, rect(left, top, left + 4, 19), colour)
    return flatten(img, PAPER)


def lines():
    img = canvas(20, 20)
    paint(img, rect(1, 1, 2, 19), DARK)
    paint(img, rect(1, 18, 19, 19), DARK)
    for (x0, y0), (x1, y1) in zip([(3, 15), (8, 7), (12, 11)], [(8, 7), (12, 11), (18, 3)]):
        paint(img, thick_line(x0, y0, x1, y1, 1.0), BLUE)
    return flatten(img, PAPER)


def area():
    img = canvas(20, 20)
    paint(img, polygon([(2, 18), (2, 12), (7, 6), (12, 10), (18, 3), (18, 18)]), BLUE)
    paint(img, rect(1, 18, 19, 19), DARK)
    return flatten(img, PAPER)


def style():
    img = canvas(20, 20)
    for i, colour in enumerate((RED, GOLD, BLUE)):
        paint(img, disc(6 + i * 4, 8 + (i % 2) * 4, 4), colour)
    return flatten(img, PAPER)


def texts():
    img = canvas(20, 20)
    paint(img, polygon([(3, 18), (9, 2), (11, 2), (17, 18), (14, 18), (10, 6), (6, 18)]), DARK)
    paint(img, rect(6, 12, 14, 14), DARK)
    return flatten(img, PAPER)


def attributes():
    img = canvas(20, 20)
    for y in (4, 9, 14):
        paint(img, rect(2, y, 18, y + 2), GREY)
        paint(img, disc(6 if y != 9 else 13, y + 1, 2.5), BLUE)
    return flatten(img, PAPER)


def printer():
    img = canvas(20, 20)
    paint(img, rect(5, 2, 15, 8), (255, 255, 255, 255))
    paint(img, rect(2, 8, 18, 15), GREY)
    paint(img, rect(5, 13, 15, 19), (240, 240, 240, 255))
    paint(img, rect(5, 2, 15, 3), DARK)
    return flatten(img, PAPER)


def image_file():
    img = canvas(20, 20)
    paint(img, polygon([(3, 1), (13, 1), (17, 5), (17, 19), (3, 19)]), GREY)
    paint(img, rect(4, 2, 16, 18), (255, 255, 255, 255))
    paint(img, polygon([(5, 16), (9, 9), (12, 13), (14, 11), (15, 16)]), BLUE)
    paint(img, disc(13, 6, 1.8), GOLD)
    return flatten(img, PAPER)


def clipboard():
    img = canvas(20, 20)
    paint(img, rect(3, 3, 17, 19), (150, 100, 50, 255))
    paint(img, rect(5, 5, 15, 17), (255, 255, 255, 255))
    paint(img, rect(7, 1, 13, 5), GREY)
    for y in (8, 11, 14):
        paint(img, rect(7, y, 13, y + 1), BLUE)
    return flatten(img, PAPER)


def close():
    img = canvas(20, 20)
    paint(img, thick_line(4, 4, 16, 16, 1.6), RED)
    paint(img, thick_line(16, 4, 4, 16, 1.6), RED)
    return flatten(img, PAPER)


def chart_icon(size):
    img = canvas(size, size)
    s = size / 16
    for left, top, colour in ((2, 8, BLUE), (6, 3, RED), (10, 10, GOLD)):
        paint(img, rect(left * s, top * s, (left + 3.5) * s, 15 * s), colour)
    paint(img, rect(1 * s, 15 * s, 15 * s, 16 * s), DARK)
    return img


def planning_icon(size):
    """The planning list's icon: a calendar page, a red band over a grid of days."""
    img = canvas(size, size)
    s = size / 16
    paint(img, rect(1 * s, 2 * s, 15 * s, 15 * s), DARK)
    paint(img, rect(2 * s, 6 * s, 14 * s, 14 * s), (255, 255, 255, 255))
    paint(img, rect(2 * s, 3 * s, 14 * s, 5.5 * s), RED)
    for row in range(3):
        for col in range(4):
            left, top = (2.5 + 3 * col) * s, (6.5 + 2.5 * row) * s
            paint(img, rect(left, top, left + 2 * s, top + 1.5 * s), BLUE if (row, col) != (1, 2)
                  else GOLD)
    return img


def files(bmp24):
    return {
        "grtart2d.bmp": bmp24(pie(False)),
        "grtart3d.bmp": bmp24(pie(True)),
        "grbarr2d.bmp": bmp24(bars(False)),
        "grbarr3d.bmp": bmp24(bars(True)),
        "grlineas.bmp": bmp24(lines()),
        "grarea.bmp": bmp24(area()),
        "grestilo.bmp": bmp24(style()),
        "grtextos.bmp": bmp24(texts()),
        "gratrib.bmp": bmp24(attributes()),
        "grimprim.bmp": bmp24(printer()),
        "grficher.bmp": bmp24(image_file()),
        "portapap.bmp": bmp24(clipboard()),
        "pbmpend1.bmp": bmp24(close()),
        "libreria_graficos.ico": ico_file([chart_icon(16), chart_icon(32)]),
        "libreria_planning.ico": ico_file([planning_icon(16), planning_icon(32)]),
    }
