"""The programs' own pictures: the update dialog's marks and warnings, the menus' and bars'
bands, the background, the programs' icons, the users' access maps and launcher tree, the report
screens' marks and the tests' magnifier. Drawn with drawing.py; make_images.py writes them.
"""

import math

from drawing import (blend, bmp4, bmp24, canvas, disc, flatten, ico_file, paint, polygon, rect,
                     ring, thick_line)

GREEN = (0, 132, 105, 255)   # the update dialog's title colour
GREY = (126, 139, 122, 255)  # its label colour
WHITE = (255, 255, 255, 255)
FACE = (255, 255, 255)       # the browse pane the row bitmaps sit on
# White a shade off the pane: the rows draw their pictures with the pane's white transparent, and
# a tick of that very white would show the selected row's colour through it.
TICK = (254, 254, 254, 255)


def company_done():
    """BMPSIACT: a company already brought up to date: a white tick on a green disc. The marks of
    the state pictures keep two pixels clear all round: inside the company list's first column
    (16 pixels, one of them its grid line) they stay a pixel off the lines."""
    img = canvas(16, 16)
    paint(img, disc(8, 8, 6), GREEN)
    paint(img, thick_line(4.6, 8.2, 7.0, 10.6, 1.1), TICK)
    paint(img, thick_line(7.0, 10.6, 11.4, 5.6, 1.1), TICK)
    return flatten(img, FACE)


def company_pending():
    """BMPNOACT: a company still to do: an empty grey ring."""
    img = canvas(16, 16)
    paint(img, ring(8, 8, 6, 4.3), GREY)
    return flatten(img, FACE)


def information():
    """BMP_INFORMACION: the wait dialog's picture: a white "i" on a blue disc."""
    img = canvas(32, 32)
    paint(img, disc(16, 16, 14), (0, 84, 166, 255))
    paint(img, disc(16, 9.5, 2.2), WHITE)
    paint(img, rect(14, 13.5, 18, 24), WHITE)
    paint(img, rect(12.5, 22.5, 19.5, 24.5), WHITE)
    return flatten(img, (236, 233, 216))


def stop_sign():
    """BMP_STOP: the locked-record question's picture: a red octagon with a white bar."""
    img = canvas(32, 32)
    points = [(16 + 14 * math.cos(math.radians(22.5 + 45 * k)),
               16 + 14 * math.sin(math.radians(22.5 + 45 * k))) for k in range(8)]
    paint(img, polygon(points), (200, 24, 24, 255))
    paint(img, rect(8, 14, 24, 18), WHITE)
    return flatten(img, (236, 233, 216))


def bomb():
    """BMP_BOMBA: the delete confirmation's picture: a black bomb with a lit fuse."""
    img = canvas(32, 32)
    paint(img, disc(14, 19, 10), (32, 32, 32, 255))
    paint(img, disc(10.5, 15.5, 2.5), (120, 120, 120, 255))
    paint(img, thick_line(20, 11, 25, 6, 1.2), (140, 100, 40, 255))
    paint(img, disc(26, 5, 2.6), (250, 160, 20, 255))
    return flatten(img, (236, 233, 216))


def printer_warning():
    """BMP_LOGO_QZ_INIT_PRN: the printer warning's picture: a printer with a yellow warning mark."""
    img = canvas(32, 32)
    paint(img, rect(8, 3, 24, 12), WHITE)
    paint(img, rect(3, 11, 29, 23), (90, 96, 104, 255))
    paint(img, rect(8, 20, 24, 29), WHITE)
    paint(img, polygon([(22, 14), (31, 30), (13, 30)]), (250, 200, 0, 255))
    paint(img, rect(21.2, 19, 22.8, 26), (32, 32, 32, 255))
    paint(img, disc(22, 28, 1), (32, 32, 32, 255))
    return flatten(img, (236, 233, 216))


def trazmen_logo():
    """TRAZMEN_BITMAP: the online service's dialogs' picture: a white "T" on a blue rounded tile
    with a small orange dot, 40 x 40."""
    img = canvas(40, 40)
    paint(img, rect(2, 2, 38, 38), (0, 84, 147, 255))
    paint(img, rect(10, 9, 30, 14), WHITE)
    paint(img, rect(17.5, 9, 22.5, 31), WHITE)
    paint(img, disc(31, 30, 3.2), (250, 150, 20, 255))
    return flatten(img, (236, 233, 216))


def traffic_light(lit):
    """TRAZMEN_SEMAFORO_*: the risk box's light, 24 x 56: a dark housing with three lamps (red at
    the top, amber, green at the bottom); only the lit one has its colour."""
    img = canvas(24, 56)
    paint(img, rect(3, 1, 21, 55), (40, 40, 40, 255))
    lamps = ((10, "red", (220, 30, 30, 255)), (28, "amber", (245, 180, 0, 255)),
             (46, "green", (30, 170, 60, 255)))
    for cy, name, colour in lamps:
        paint(img, disc(12, cy, 6.5), colour if name == lit else (90, 90, 90, 255))
    return flatten(img, (236, 233, 216))


def menu_arrow():
    """ARROWW: the dark menu-bar button's arrow: a white triangle pointing down, 9 x 5, on a
    magenta ground that the masked drawing leaves out (no anti-aliasing: the ground stays pure)."""
    img = canvas(9, 5)
    paint(img, polygon([(0, 0), (9, 0), (4.5, 5)]), WHITE, samples=1)
    return flatten(img, (255, 0, 255))


def vertical_gradient(width, height, top, bottom):
    """An opaque picture going from the top colour to the bottom one, row by row."""
    img = canvas(width, height)
    for y in range(height):
        t = y / (height - 1)
        colour = tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
        for x in range(width):
            img[y][x] = colour + (255,)
    return img


def tabs_band():
    """TABS: the classic tab strip's brush, 8 x 22: a light band fading down to the strip's
    grey, with a faint dotted line every other row at the bottom."""
    width, height = 8, 22
    img = vertical_gradient(width, height, (244, 242, 236), (215, 211, 202))
    for y in range(height - 4, height):
        for x in range(width):
            if (x + y) % 2 == 0:
                img[y][x] = (200, 196, 186, 255)
    return img


def bar_header():
    """25001: the header of a vertical button bar whose product has no header of its own: a band
    130 x 40 in the bar's pane red with a lighter top and a white rule."""
    width, height = 130, 40
    img = vertical_gradient(width, height, (252, 120, 110), (252, 60, 50))
    paint(img, rect(8, height - 6, width - 8, height - 4), WHITE, samples=1)
    return flatten(img, (252, 60, 50))


def carousel():
    """carrusel: the favourites bar's window carousel: three overlapping white pages on blue."""
    img = canvas(32, 32)
    paint(img, disc(16, 16, 15), (0, 84, 166, 255))
    for k, x in enumerate((6, 11, 16)):
        paint(img, rect(x, 9 - k, x + 10, 23 - k), (255, 255, 255, 255))
        paint(img, rect(x, 9 - k, x + 10, 11 - k), (90, 150, 210, 255))
    return flatten(img, (255, 255, 255))


def wizard_band():
    """BARRASUPERIORWIZZARD: the wizard's band, 2000 x 64: a light band fading down to a pale
    blue with a darker rule at the bottom, and on the left a blue disc with a white star and wand
    (the page texts are written from x = 120)."""
    width, height = 2000, 64
    img = vertical_gradient(width, height, (255, 255, 255), (214, 228, 242))
    for x in range(width):
        img[height - 1][x] = (120, 150, 190, 255)
    emblem = canvas(64, 64)
    paint(emblem, disc(32, 31, 24), (0, 84, 166, 255))
    paint(emblem, thick_line(20, 45, 36, 27, 2.2), WHITE)
    star = [(40 + 12 * math.cos(math.radians(90 + 36 * k)) * (1 if k % 2 == 0 else 0.45),
             21 - 12 * math.sin(math.radians(90 + 36 * k)) * (1 if k % 2 == 0 else 0.45))
            for k in range(10)]
    paint(emblem, polygon(star), WHITE)
    for y in range(64):
        for x in range(64):
            if emblem[y][x][3]:
                img[y][24 + x] = blend(img[y][24 + x], emblem[y][x], 1)
    palette = [tuple(round(255 + (t - 255) * i / 7) for t in (214, 228, 242)) for i in range(8)]
    palette += [(120, 150, 190), (0, 84, 166), (64, 128, 190), (128, 170, 214), (190, 212, 234),
                (255, 255, 255), (30, 100, 176), (160, 190, 222)]
    return bmp4(img, palette)


def calendar_lens():
    """lupaDate: the working-date dialog's calendar button, 16 x 16: a magnifying glass over a
    small calendar page, on a magenta ground that the masked drawing leaves out."""
    img = canvas(16, 16)
    paint(img, rect(1, 1, 10, 11), WHITE, samples=1)
    paint(img, rect(1, 1, 10, 3), (200, 30, 30, 255), samples=1)
    for y in (5, 8):
        for x in (3, 6):
            paint(img, rect(x, y, x + 1, y + 1), (90, 90, 90, 255), samples=1)
    paint(img, ring(9.5, 9.5, 4.5, 3), (40, 40, 40, 255), samples=1)
    paint(img, thick_line(12.5, 12.5, 15, 15, 1.2), (40, 40, 40, 255), samples=1)
    return flatten(img, (255, 0, 255))


def background():
    """The update dialog's background: a band down its left side, a green gradient with arcs."""
    width, height = 96, 352
    img = vertical_gradient(width, height, (0, 132, 105), (0, 62, 70))
    for k, r in enumerate((150, 190, 230, 270)):
        paint(img, ring(-40, 300, r, r - 6), (255, 255, 255, 40 + 12 * k), samples=2)
    paint(img, rect(width - 2, 0, width, height), (255, 255, 255, 255), samples=1)
    palette = [(round(0 + 0 * i), round(62 + 70 * i / 9), round(70 + 35 * i / 9)) for i in range(10)]
    palette += [(40, 150, 130), (70, 165, 148), (100, 180, 165), (60, 110, 112),
                (30, 90, 92), (255, 255, 255)]
    return bmp4(img, palette)


def arrow_icon(size, colour, curved):
    """A program icon: a rounded square with an arrow (Brelko: straight, Tamblor: circular)."""
    s = size / 32.0
    img = canvas(size, size)
    corner = 6 * s

    def rounded(x, y):
        lo, hi = 1 * s, size - 1 * s
        if not (lo <= x <= hi and lo <= y <= hi):
            return False
        cx = min(max(x, lo + corner), hi - corner)
        cy = min(max(y, lo + corner), hi - corner)
        return (x - cx) ** 2 + (y - cy) ** 2 <= corner * corner

    paint(img, rounded, colour)
    if curved:
        def arc(x, y):
            angle = math.degrees(math.atan2(y - 16 * s, x - 16 * s)) % 360
            return ring(16 * s, 16 * s, 10 * s, 6.5 * s)(x, y) and not 300 <= angle <= 360
        paint(img, arc, WHITE)
        paint(img, polygon([(22 * s, 6 * s), (29 * s, 14 * s), (19 * s, 15 * s)]), WHITE)
    else:
        paint(img, rect(6 * s, 13.5 * s, 19 * s, 18.5 * s), WHITE)
        paint(img, polygon([(18 * s, 7 * s), (27 * s, 16 * s), (18 * s, 25 * s)]), WHITE)
    return img


LENS_RIM = (0, 51, 153, 255)
LENS_GLASS = (200, 228, 255, 255)


def magnifier():
    """Lupa: the editing browse's lookup button, 16 x 16: a blue-rimmed lens with a brown handle
    on white (the corner colour a transparent button leaves out)."""
    img = canvas(16, 16)
    paint(img, disc(6.5, 6.5, 4), LENS_GLASS)
    paint(img, ring(6.5, 6.5, 6.2, 3.8), LENS_RIM)
    paint(img, thick_line(10.5, 10.5, 14.5, 14.5, 1.7), (120, 72, 24, 255))
    return flatten(img, (255, 255, 255))


def access_denied():
    """BmpDisable: an item the user may not use: a white cross on a red disc."""
    img = canvas(16, 16)
    paint(img, disc(8, 8, 6), (192, 32, 32, 255))
    paint(img, thick_line(5.2, 5.2, 10.8, 10.8, 1.1), WHITE)
    paint(img, thick_line(5.2, 10.8, 10.8, 5.2, 1.1), WHITE)
    return flatten(img, FACE)


def access_read_only():
    """BmpReadOnly: a report the user may only read: a white bar on an amber disc."""
    img = canvas(16, 16)
    paint(img, disc(8, 8, 6), (224, 160, 0, 255))
    paint(img, rect(4.5, 7.0, 11.5, 9.0), WHITE)
    return flatten(img, FACE)


def launcher_folder(opened):
    """TRI_CERRADO / TRI_ABIERTO: the listing launcher's category, a folder 16 by 13 on white."""
    img = canvas(16, 13)
    body = (222, 170, 60, 255)
    paint(img, rect(1, 1, 7, 3), body)
    paint(img, rect(1, 2, 15, 12), body)
    if opened:
        paint(img, polygon([(3, 6), (16, 6), (14, 12), (1, 12)]), (246, 212, 120, 255))
    return flatten(img, (255, 255, 255))


def launcher_sheet():
    """TRI_INFORME: a listing, a ruled sheet 16 by 13 on white."""
    img = canvas(16, 13)
    paint(img, rect(3, 0, 13, 13), (90, 90, 90, 255))
    paint(img, rect(4, 1, 12, 12), WHITE)
    for y in (3, 6, 9):
        paint(img, rect(5, y, 11, y + 1), (0, 84, 166, 255))
    return flatten(img, (255, 255, 255))


def users_files():
    """The access maps' leaves: allowed (the done company's tick), read only, or not, and their
    categories' folders; the listing launcher's tree pictures."""
    return {"bmpenable.bmp": bmp24(company_done()), "bmpreadonly.bmp": bmp24(access_read_only()),
            "bmpdisable.bmp": bmp24(access_denied()),
            "ti_cerrado.bmp": bmp24(launcher_folder(False)),
            "ti_abierto.bmp": bmp24(launcher_folder(True)),
            "tri_cerrado.bmp": bmp24(launcher_folder(False)),
            "tri_abierto.bmp": bmp24(launcher_folder(True)),
            "tri_informe.bmp": bmp24(launcher_sheet())}


def mark_off():
    """NoActivo: a mark that is off (printed "No"): a grey dash in a grey ring."""
    img = canvas(16, 16)
    paint(img, ring(8, 8, 6, 4.6), GREY)
    paint(img, rect(5.5, 7.3, 10.5, 8.7), GREY)
    return flatten(img, FACE)


def reports_files():
    """The report screens' mark pictures: "Activo" (printed "Sí": the done company's tick) and
    "NoActivo"."""
    return {"activo.bmp": bmp24(company_done()), "noactivo.bmp": bmp24(mark_off())}


def test_files():
    return {"lupa.bmp": bmp24(magnifier())}


def files():
    return {
        "bmpsiact.bmp": bmp24(company_done()),
        "bmpnoact.bmp": bmp24(company_pending()),
        "bmp_informacion.bmp": bmp24(information()),
        "fondo_actualizacion.bmp": background(),
        "bmp_stop.bmp": bmp24(stop_sign()),
        "bmp_bomba.bmp": bmp24(bomb()),
        "bmp_logo_qz_init_prn.bmp": bmp24(printer_warning()),
        "arroww.bmp": bmp24(menu_arrow()),
        "bar_header.bmp": bmp24(bar_header()),
        "carrusel.bmp": bmp24(carousel()),
        "tabs.bmp": bmp24(tabs_band()),
        "barra_superior_wizzard.bmp": wizard_band(),
        "lupa_date.bmp": bmp24(calendar_lens()),
        "trazmen_logo.bmp": bmp24(trazmen_logo()),
        "trazmen_semaforo_rojo.bmp": bmp24(traffic_light("red")),
        "trazmen_semaforo_amarillo.bmp": bmp24(traffic_light("amber")),
        "trazmen_semaforo_verde.bmp": bmp24(traffic_light("green")),
        "brelko.ico": ico_file([arrow_icon(16, GREEN, False), arrow_icon(32, GREEN, False)]),
        "tamblor.ico": ico_file([arrow_icon(16, (0, 84, 166, 255), True),
                                 arrow_icon(32, (0, 84, 166, 255), True)]),
    }
