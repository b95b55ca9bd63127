#!/usr/bin/env python3
"""Tests of the contact sheet's image code and of one sheet made from a real headless run.

    test_contact_sheet.py [MARKSMAN]     (without MARKSMAN only the image code is tested)
"""
import importlib.machinery
import importlib.util
import pathlib
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

import pngio  # beside this script

HERE = pathlib.Path(__file__).resolve().parent

MARKSMAN = None


def encode(rows, channels, filter_type):
    """A PNG whose every row uses `filter_type`, written the way an encoder does."""
    def paeth(a, b, c):
        p = a + b - c
        pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
        return a if pa <= pb and pa <= pc else (b if pb <= pc else c)

    raw = bytearray()
    previous = bytes(len(rows[0]))
    for row in rows:
        out = bytearray()
        for i, value in enumerate(row):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            predictor = [0, left, up, (left + up) // 2, paeth(left, up, up_left)][filter_type]
            out.append((value - predictor) & 255)
        raw += bytes([filter_type]) + out
        previous = row

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    width = len(rows[0]) // channels
    header = struct.pack(">IIBBBBB", width, len(rows), 8, 6 if channels == 4 else 2, 0, 0, 0)
    return pngio.SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b"")


class PngTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = pathlib.Path(self.folder.name) / "image.png"
        # Gradients and noise, so every predictor gives different residues.
        self.rgb = [bytes(((x * 37 + y * 11 + c * 90) ^ (x * y)) & 255 for x in range(9) for c in range(3))
                    for y in range(7)]

    def tearDown(self):
        self.folder.cleanup()

    def test_every_row_filter_decodes_to_the_pixels(self):
        for channels in (3, 4):
            rows = [bytes(v for x in range(9) for v in (row[3 * x:3 * x + 3] + (bytes([200]) if channels == 4 else b"")))
                    for row in self.rgb]
            for filter_type in range(5):
                with self.subTest(channels=channels, filter=filter_type):
                    self.path.write_bytes(encode(rows, channels, filter_type))
                    image = pngio.read_png(self.path)
                    self.assertEqual((image.width, image.height), (9, 7))
                    self.assertEqual([bytes(r) for r in image.rows], self.rgb)

    def test_written_image_reads_back(self):
        image = pngio.Image(5, 4, (10, 20, 30))
        image.fill(1, 1, 2, 2, (250, 0, 5))
        pngio.write_png(image, self.path)
        again = pngio.read_png(self.path)
        self.assertEqual([bytes(r) for r in again.rows], [bytes(r) for r in image.rows])

    def test_paste_and_fill_clip_at_the_edges(self):
        page = pngio.Image(4, 3)
        tile = pngio.Image(3, 3, (9, 9, 9))
        page.paste(tile, 2, 1)
        page.fill(-5, -5, 6, 6, (1, 2, 3))
        self.assertEqual(bytes(page.rows[2]), bytes([0, 0, 0]) * 2 + bytes([9, 9, 9]) * 2)
        self.assertEqual(bytes(page.rows[0][:3]), bytes([1, 2, 3]))

    def test_not_a_png_is_refused(self):
        self.path.write_bytes(b"GIF89a....")
        with self.assertRaises(ValueError):
            pngio.read_png(self.path)


class SideBySideTest(unittest.TestCase):
    def test_images_stand_left_to_right_with_grey_gaps_and_grey_below_the_shorter(self):
        red, blue, grey = bytes([200, 0, 0]), bytes([0, 0, 200]), bytes([128, 128, 128])
        with tempfile.TemporaryDirectory() as folder:
            folder = pathlib.Path(folder)
            pngio.write_png(pngio.Image(3, 2, tuple(red)), folder / "short.png")
            (folder / "tall.png").write_bytes(encode([blue * 2] * 4, 3, 4))  # a filtered row reads too
            result = subprocess.run([sys.executable, str(HERE / "side-by-side"), str(folder / "pair.png"),
                                     str(folder / "short.png"), str(folder / "tall.png")],
                                    capture_output=True, text=True, timeout=60)
            self.assertEqual(result.returncode, 0, result.stderr)
            pair = pngio.read_png(folder / "pair.png")
        self.assertEqual((pair.width, pair.height), (3 + 4 + 2, 4))
        self.assertEqual([bytes(r) for r in pair.rows],
                         [red * 3 + grey * 4 + blue * 2] * 2 + [grey * 7 + blue * 2] * 2)

    def test_without_images_it_shows_its_use(self):
        result = subprocess.run([sys.executable, str(HERE / "side-by-side"), "out.png"],
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 2)
        self.assertIn("OUTPUT.png INPUT.png", result.stderr)


@unittest.skipUnless(MARKSMAN or len(sys.argv) > 1, "needs the marksman program")
class SheetTest(unittest.TestCase):
    def test_a_sheet_shows_the_snapshot_in_its_tile(self):
        with tempfile.TemporaryDirectory() as folder:
            prefix = pathlib.Path(folder) / "sheet"
            result = subprocess.run([sys.executable, str(HERE / "contact-sheet"), str(prefix), "--only", "main menu",
                                     "--marksman", MARKSMAN], capture_output=True, text=True, timeout=120)
            self.assertEqual(result.returncode, 0, result.stderr)
            page = pngio.read_png(f"{prefix}-1.png")
            frame = pngio.read_png(next((pathlib.Path(f"{prefix}-frames")).glob("*.png")))
            loader = importlib.machinery.SourceFileLoader("sheet", str(HERE / "contact-sheet"))
            sheet = importlib.util.module_from_spec(importlib.util.spec_from_loader("sheet", loader))
            loader.exec_module(sheet)
            self.assertEqual((frame.width, frame.height), (sheet.TILE_W, sheet.TILE_H))
            tile = page.crop(sheet.GAP, sheet.HEADER_H, sheet.TILE_W, sheet.TILE_H)
            self.assertEqual([bytes(r) for r in tile.rows], [bytes(r) for r in frame.rows])


@unittest.skipUnless(MARKSMAN or len(sys.argv) > 1, "needs the marksman program")
class DossierSheetTest(unittest.TestCase):
    def test_a_row_shows_the_dossier_photo_beside_the_mission_figure(self):
        with tempfile.TemporaryDirectory() as folder:
            out = pathlib.Path(folder) / "dossiers.png"
            result = subprocess.run([sys.executable, str(HERE / "dossier-sheet"), str(out), "--only", "Oleg Petrov",
                                     "--scale", "2", "--marksman", MARKSMAN], capture_output=True, text=True, timeout=180)
            self.assertEqual(result.returncode, 0, result.stderr)
            loader = importlib.machinery.SourceFileLoader("dossiers", str(HERE / "dossier-sheet"))
            sheet = importlib.util.module_from_spec(importlib.util.spec_from_loader("dossiers", loader))
            loader.exec_module(sheet)
            photo = pngio.read_png(pathlib.Path(folder) / "dossiers-frames" / "photo-06.png")
            figure = pngio.read_png(next((pathlib.Path(folder) / "dossiers-frames").glob("figure-06-*.png")))
            page = pngio.read_png(out)
        # The photo's page is the dossier's paper, with the photo in it; the figure is his level.
        x, y, w, h = (v * sheet.PHOTO_RENDER for v in sheet.PHOTO_BOX)
        top = sheet.GAP + sheet.LABEL_H
        self.assertEqual([bytes(r) for r in page.crop(sheet.GAP, top, w, h).rows],
                         [bytes(r) for r in photo.crop(x, y, w, h).rows])
        self.assertGreater(len({bytes(r) for r in photo.crop(x, y, w, h).rows}), 20, "a photo, not a blank")
        fx, fy, fw, fh = (v * 2 for v in dict((m[0], m[4]) for m in sheet.MISSIONS)["Oleg Petrov"])
        self.assertEqual([bytes(r) for r in page.crop(sheet.GAP + w + sheet.GAP, top, fw, fh).rows],
                         [bytes(r) for r in figure.crop(fx, fy, fw, fh).rows])


if __name__ == "__main__":
    if len(sys.argv) > 1:
        MARKSMAN = sys.argv.pop(1)
    unittest.main()
