"""The explorer bar's title buttons (16 x 16, white on magenta, the colour left out when drawn):
reload, maximise, restore and configure.

Drawn with drawing.py's canvas and written by make_images.py (it calls files() below).
"""

from drawing import canvas, disc, flatten, paint, polygon, rect, ring

MAGENTA = (255, 0, 255)  # left out when the bar draws the button
GLYPH = (255, 255, 255, 255)


def crisp(img, shape):
    """Painted without anti-aliasing: no pixel half way to the colour that is left out."""
    paint(img, shape, GLYPH, samples=1)


def reload_button():
    img = canvas(16, 16)
    gap = lambda x, y: not (x > 8 and y < 8)  # the arrow's opening at the top right
    circle = ring(8, 8.5, 6.2, 4.2)
    crisp(img, lambda x, y: circle(x, y) and gap(x, y))
    crisp(img, polygon([(8, 0.5), (13.5, 3.8), (8, 7.2)]))
    return flatten(img, MAGENTA)


def frame(img, x0, y0, x1, y1):
    crisp(img, rect(x0, y0, x1, y0 + 3))      # the title bar
    crisp(img, rect(x0, y0, x0 + 1, y1))      # left
    crisp(img, rect(x1 - 1, y0, x1, y1))      # right
    crisp(img, rect(x0, y1 - 1, x1, y1))      # bottom


def maximise_button():
    img = canvas(16, 16)
    frame(img, 2, 2, 14, 14)
    return flatten(img, MAGENTA)


def restore_button():
    img = canvas(16, 16)
    frame(img, 5, 2, 14, 10)
    paint(img, rect(2, 6, 11, 14), MAGENTA + (255,), samples=1)  # the front window hides the back
    frame(img, 2, 6, 11, 14)
    return flatten(img, MAGENTA)


def configure_button():
    img = canvas(16, 16)
    for y, knob in ((3, 10), (8, 5), (13, 8)):
        crisp(img, rect(2, y - 0.5, 14, y + 0.5))
        crisp(img, disc(knob, y, 2.2))
    return flatten(img, MAGENTA)


def files(bmp24):
    return {
        "refdsh.bmp": bmp24(reload_button()),
        "maxdsh.bmp": bmp24(maximise_button()),
        "restadsh.bmp": bmp24(restore_button()),
        "propdsh.bmp": bmp24(configure_button()),
    }
