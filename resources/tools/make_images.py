#!/usr/bin/env python3
"""Draws the programs' bitmaps and icons and writes them into resources/images.

The pictures are simple shapes drawn by code, so that they stay small and can be rebuilt:

    python3 resources/tools/make_images.py            # rewrites resources/images/*
    python3 resources/tools/make_images.py --check    # fails when a committed file differs

The drawing lives in drawing.py; the pictures in program_images.py and the screens' own
scripts (users_images.py, preview_images.py, dashboard_images.py, chart_images.py). This script
only gathers them and writes (or checks) the files.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import chart_images  # noqa: E402 (the scripts beside this one)
import dashboard_images  # noqa: E402
import preview_images  # noqa: E402
import program_images  # noqa: E402
import users_images  # noqa: E402
from drawing import bmp24  # noqa: E402

IMAGES = Path(__file__).resolve().parent.parent / "images"
# Pictures only the tests carry (the programs do not).
TEST_IMAGES = Path(__file__).resolve().parent.parent.parent / "lib/ui/controls/tests/images"
# The users' screens' pictures, linked with their dialogs.
USERS_IMAGES = Path(__file__).resolve().parent.parent.parent / "lib/users/ui/resources/images"
# The report screens' pictures, linked with their dialogs.
REPORTS_IMAGES = Path(__file__).resolve().parent.parent.parent / "lib/reports/ui/resources/images"


def pictures():
    """Each folder with the pictures written into it, by file name."""
    return (
        (IMAGES, {**program_images.files(), **preview_images.files(bmp24),
                  **dashboard_images.files(bmp24), **chart_images.files(bmp24)}),
        (TEST_IMAGES, program_images.test_files()),
        (USERS_IMAGES, {**program_images.users_files(), **users_images.files(bmp24)}),
        (REPORTS_IMAGES, program_images.reports_files()),
    )


def main(argv):
    check = "--check" in argv
    stale = []
    for folder, files in pictures():
        folder.mkdir(parents=True, exist_ok=True)
        for name, data in files.items():
            path = folder / name
            if check:
                if not path.exists() or path.read_bytes() != data:
                    stale.append(name)
            else:
                path.write_bytes(data)
    if stale:
        print("make_images: out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
