"""The users' screens' pictures beyond the access maps' and the launcher's: the product logo of
the "Entorno" and exit questions, the launcher's run button, the users window's bar and list
pictures and its icon, the magnifier of the user dialog, the access map's picture and branches.

Drawn with drawing.py's canvas and written by make_images.py into lib/users/ui/resources/images
(it calls files() below).
"""

import math

from drawing import canvas, disc, flatten, ico_file, paint, polygon, rect, ring, thick_line
from program_images import launcher_folder, magnifier

FACE = (236, 233, 216)     # the dialogs' and bars' face the pictures sit on
WHITE_FACE = (255, 255, 255)
WHITE = (255, 255, 255, 255)
INK = (40, 64, 120, 255)
BLUE = (0, 84, 166, 255)
GREEN = (0, 150, 70, 255)
RED = (200, 30, 30, 255)
AMBER = (230, 160, 0, 255)
GREY = (90, 96, 104, 255)


def logo():
    """BMP_LOGO_QZ: the product's logo, 32 x 32: a white "Q" ring with its tail on a blue tile."""
    img = canvas(32, 32)
    paint(img, rect(1, 1, 31, 31), BLUE)
    paint(img, ring(15, 15, 10, 6.5), WHITE)
    paint(img, thick_line(18, 18, 26, 26, 2.2), WHITE)
    return flatten(img, FACE)


def run_listing():
    """TI_RunInforme: run a listing, 16 x 16: a ruled sheet with a green play mark."""
    img = canvas(16, 16)
    paint(img, rect(1, 1, 11, 15), GREY)
    paint(img, rect(2, 2, 10, 14), WHITE)
    for y in (4, 7, 10):
        paint(img, rect(3.5, y, 8.5, y + 1), BLUE)
    paint(img, polygon([(8, 6), (15.5, 10.5), (8, 15)]), GREEN)
    return flatten(img, FACE)


def disc_mark(colour, mark):
    """A bar picture, 16 x 16: a white mark on a coloured disc."""
    img = canvas(16, 16)
    paint(img, disc(8, 8, 7), colour)
    mark(img)
    return flatten(img, FACE)


def plus_mark(img):
    paint(img, rect(7, 3.5, 9, 12.5), WHITE)
    paint(img, rect(3.5, 7, 12.5, 9), WHITE)


def pencil_mark(img):
    paint(img, thick_line(4.5, 11.5, 11, 5, 1.3), WHITE)
    paint(img, polygon([(3.2, 12.8), (4, 10.2), (5.8, 12)]), WHITE)


def cross_mark(img):
    paint(img, thick_line(5, 5, 11, 11, 1.2), WHITE)
    paint(img, thick_line(5, 11, 11, 5, 1.2), WHITE)


def tick_mark(img):
    paint(img, thick_line(4.5, 8.2, 7, 10.8, 1.2), WHITE)
    paint(img, thick_line(7, 10.8, 11.5, 5.5, 1.2), WHITE)


def lens_mark(img):
    paint(img, ring(7, 7, 3.6, 2.2), WHITE)
    paint(img, thick_line(9.5, 9.5, 12, 12, 1.1), WHITE)


def gear_mark(img):
    teeth = [(8 + (4.6 if k % 2 == 0 else 3.2) * math.cos(math.radians(22.5 * k)),
              8 + (4.6 if k % 2 == 0 else 3.2) * math.sin(math.radians(22.5 * k))) for k in range(16)]
    paint(img, polygon(teeth), WHITE)
    paint(img, disc(8, 8, 1.4), BLUE)


def map_mark(img):
    for x in (4, 8.5):
        for y in (4, 8.5):
            paint(img, rect(x, y, x + 3.5, y + 3.5), WHITE)


def letter_f_mark(img):
    paint(img, rect(5, 3.5, 6.8, 12.5), WHITE)
    paint(img, rect(5, 3.5, 11, 5.2), WHITE)
    paint(img, rect(5, 7.2, 9.5, 8.8), WHITE)



def person(img, cx, scale, colour):
    paint(img, disc(cx, 5 * scale, 2.6 * scale), colour)
    paint(img, polygon([(cx - 4.2 * scale, 15 * scale), (cx - 3 * scale, 9 * scale),
                        (cx + 3 * scale, 9 * scale), (cx + 4.2 * scale, 15 * scale)]), colour)


def group():
    """GUsuario: groups of users, two people."""
    img = canvas(16, 16)
    person(img, 5.5, 1, GREY)
    person(img, 10.5, 1, BLUE)
    return flatten(img, FACE)


def light(colour):
    """Semverde, BMPVERDE, BMPROJO: a lit lamp."""
    img = canvas(16, 16)
    paint(img, disc(8, 8, 6.5), (40, 40, 40, 255))
    paint(img, disc(8, 8, 5), colour)
    paint(img, disc(6.3, 6.3, 1.4), (255, 255, 255, 160))
    return flatten(img, WHITE_FACE)


def incident_report():
    """TI_Informe: a report, a ruled sheet with a blue header."""
    img = canvas(16, 16)
    paint(img, rect(2, 1, 14, 15), GREY)
    paint(img, rect(3, 2, 13, 14), WHITE)
    paint(img, rect(3, 2, 13, 4.5), BLUE)
    for y in (6.5, 9, 11.5):
        paint(img, rect(4.5, y, 11.5, y + 1), GREY)
    return flatten(img, FACE)


def access_map():
    """BMP_ACCESOS: the access map's picture, 32 x 32: a key before a grid of options."""
    img = canvas(32, 32)
    for x in (3, 12, 21):
        for y in (3, 12):
            paint(img, rect(x, y, x + 7, y + 7), (150, 180, 220, 255))
    paint(img, ring(10, 23, 6, 3), AMBER)
    paint(img, rect(15, 21.5, 29, 24.5), AMBER)
    paint(img, rect(24, 24, 26.5, 28), AMBER)
    return flatten(img, FACE)


def branch(opened):
    """BmpClose / BmpOpen: a submenu of the access map, the launcher's folder on a 16 x 16 white
    ground (two rows above it, one below)."""
    white = (255, 255, 255, 255)
    return [[white] * 16 for _ in range(2)] + launcher_folder(opened) + [[white] * 16]


def users_icon(size):
    """LIBRERIA_USUARIOS: the users window's icon."""
    img = canvas(size, size)
    s = size / 16
    person(img, 5.5 * s, s, GREY)
    person(img, 10.5 * s, s, BLUE)
    return img


def files(bmp24):
    return {
        "bmp_logo_qz.bmp": bmp24(logo()),
        "ti_runinforme.bmp": bmp24(run_listing()),
        "pbmpadd1.bmp": bmp24(disc_mark(GREEN, plus_mark)),
        "pbmpmod1.bmp": bmp24(disc_mark(BLUE, pencil_mark)),
        "pbmpdel1.bmp": bmp24(disc_mark(RED, cross_mark)),
        "pbmpzoo1.bmp": bmp24(disc_mark(INK, lens_mark)),
        "pbmpfin1.bmp": bmp24(disc_mark(BLUE, lens_mark)),
        "pbmpcon1.bmp": bmp24(disc_mark(BLUE, gear_mark)),
        "pbmpmap1.bmp": bmp24(disc_mark(AMBER, map_mark)),
        "pbmpfon1.bmp": bmp24(disc_mark(INK, letter_f_mark)),
        "pbmpsel1.bmp": bmp24(disc_mark(GREEN, tick_mark)),
        "semverde.bmp": bmp24(light((30, 170, 60, 255))),
        "bmpverde.bmp": bmp24(light((30, 170, 60, 255))),
        "bmprojo.bmp": bmp24(light((220, 30, 30, 255))),
        "ti_informe.bmp": bmp24(incident_report()),
        "gusuario.bmp": bmp24(group()),
        "lupa.bmp": bmp24(magnifier()),
        "bmp_accesos.bmp": bmp24(access_map()),
        "bmpclose.bmp": bmp24(branch(False)),
        "bmpopen.bmp": bmp24(branch(True)),
        "libreria_usuarios.ico": ico_file([users_icon(16), users_icon(32)]),
    }
