#!/usr/bin/env python3
"""Renders the program's icons, image strips and cursors, and writes the resource script that names them.

Usage: render.py OUTPUT_FOLDER

Names and numbers come from ../Icon.h, the composition of each picture from pictures.txt. Everything is rendered as
one sheet and cut apart, because starting the renderer costs more than drawing. The sheet stays in the output folder
as sheet.png, for a look at all pictures side by side.
"""

import re
import struct
import subprocess
import sys
import zlib
from dataclasses import dataclass
from pathlib import Path

ART = Path(__file__).resolve().parent

ICON_GRID = 16
ICON_SIZES = (16, 20, 24, 32, 48)
PROGRAM_ICON_SIZES = ICON_SIZES + (64, 256)
CURSOR_GRID = 32
CURSOR_SIZES = (32, 48, 64)
STRIPS = {
    "Shared": ("SharedImage", 16),
    "List16": ("ListImage", 16),
    "List20": ("ListImage", 20),
    "List24": ("ListImage", 24),
    "List32": ("ListImage", 32),
}
GREY_SUFFIX = "Disabled"
GREY_OPACITY = 0.5
SHEET_WIDTH = 800
SHEET_GAP = 4


@dataclass(frozen=True)
class Picture:
    layers: tuple
    hot_spot: tuple = None

    @property
    def grid(self):
        return CURSOR_GRID if self.hot_spot else ICON_GRID


def read_enumerations():
    """{enumeration: {name: number or None}}, in the header's order."""
    header = re.sub(r"//.*", "", (ART.parent / "Icon.h").read_text())
    return {
        name: {item: int(number) if number else None for item, number in re.findall(r"(\w+)(?: = (\d+))?", body)}
        for name, body in re.findall(r"enum class (\w+)[^{]*\{([^}]*)\}", header)
    }


def read_table():
    """{enumeration: {name: Picture}}"""
    table = {}
    for line in (ART / "pictures.txt").read_text().splitlines():
        name, *words = line.partition("#")[0].split() or [None]
        if name and name.startswith("["):
            section = table[name.strip("[]")] = {}
        elif name:
            hot_spot = tuple(map(int, words.pop(0)[1:].split(","))) if words[0].startswith("@") else None
            section[name] = Picture(tuple(words), hot_spot)
    return table


def check_table(table, enumerations):
    for section, pictures in table.items():
        names = {name.removesuffix(GREY_SUFFIX) for name in enumerations[section]}
        if odd := names ^ pictures.keys():
            sys.exit(f"Icon.h and pictures.txt disagree on {section}: {', '.join(sorted(odd))}")


def compose(picture, known_ids):
    """The SVG elements of a picture."""
    svg = ""
    for layer in picture.layers:
        shape, _, tint = layer.partition(":")
        if shape.startswith("+"):
            svg = f'<g clip-path="url(#around-badge)">{svg}</g>'
            shape = f"badge-{shape[1:]}"
        if shape not in known_ids:
            sys.exit(f"pictures.txt names the shape {shape}, which no SVG file defines")
        svg += f'<use href="#{shape}" class="as-{tint or "ink"}"/>'
    return svg


def lay_out(wanted):
    """A place on the sheet for each (picture, size), in rows of one size, and the height of the sheet."""
    places, x, y, row_size = {}, 0, 0, 0
    for picture, size in sorted(dict.fromkeys(wanted), key=lambda entry: entry[1]):
        if size != row_size or x + size > SHEET_WIDTH:
            x, y, row_size = 0, y + row_size + SHEET_GAP, size
        places[picture, size] = x, y
        x += size + SHEET_GAP
    return places, y + row_size


def render(wanted, sheet_path):
    """{(picture, size): rows of RGBA bytes}"""
    shapes = "".join(path.read_text() for path in sorted(ART.glob("*.svg")))
    known_ids = set(re.findall(r'\bid="([^"]+)"', shapes))
    places, height = lay_out(wanted)
    cells = "".join(
        f'<g transform="translate({x} {y}) scale({size / picture.grid})">{compose(picture, known_ids)}</g>'
        for (picture, size), (x, y) in places.items()
    )
    sheet = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SHEET_WIDTH}" height="{height}">'
        f'<style>{(ART / "style.css").read_text()}</style><defs>{shapes}</defs><g class="picture">{cells}</g></svg>'
    )
    subprocess.run(["rsvg-convert", "-o", sheet_path], input=sheet.encode(), check=True)
    pixels = subprocess.check_output(["convert", sheet_path, "-depth", "8", "rgba:-"])

    def cut(x, y, size):
        starts = (4 * (row * SHEET_WIDTH + x) for row in range(y, y + size))
        return [pixels[start : start + 4 * size] for start in starts]

    return {(picture, size): cut(x, y, size) for (picture, size), (x, y) in places.items()}


def greyed(rows):
    def grey_row(row):
        result = bytearray()
        for red, green, blue, alpha in struct.iter_unpack("4B", row):
            luma = (299 * red + 587 * green + 114 * blue) // 1000
            result += bytes((luma, luma, luma, int(alpha * GREY_OPACITY)))
        return bytes(result)

    return [grey_row(row) for row in rows]


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", len(rows[0]) // 4, len(rows), 8, 6, 0, 0, 0)
    data = zlib.compress(b"".join(b"\0" + row for row in rows))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def dib(rows, stated_height):
    """A BITMAPINFOHEADER and its 32-bit pixels."""
    pixels = bytearray(b"".join(reversed(rows)))
    pixels[0::4], pixels[2::4] = pixels[2::4], pixels[0::4]
    return struct.pack("<IiiHHII16x", 40, len(rows[0]) // 4, stated_height, 1, 32, 0, len(pixels)) + pixels


def transparency_mask(rows):
    stride = (len(rows) + 31) // 32 * 32
    bits = ("".join("0" if alpha else "1" for alpha in row[3::4]).ljust(stride, "0") for row in reversed(rows))
    return b"".join(int(line, 2).to_bytes(stride // 8, "big") for line in bits)


def directory_file(kind, entries):
    """An icon (kind 1) or cursor (kind 2) file from (size, two words that depend on the kind, image data)."""
    directory, images = struct.pack("<HHH", 0, kind, len(entries)), b""
    for size, words, data in entries:
        offset = 6 + 16 * len(entries) + len(images)
        directory += struct.pack("<BBxxHHII", size % 256, size % 256, *words, len(data), offset)
        images += data
    return directory + images


def icon_file(images):
    planes_and_depth = (1, 32)
    return directory_file(1, [(len(rows), planes_and_depth, png(rows)) for rows in images])


def cursor_file(images, hot_spot):
    def entry(rows):
        size = len(rows)
        return size, [at * size // CURSOR_GRID for at in hot_spot], dib(rows, 2 * size) + transparency_mask(rows)

    return directory_file(2, [entry(rows) for rows in images])


def strip_file(images):
    rows = [b"".join(parts) for parts in zip(*images)]
    body = dib(rows, len(rows))
    return b"BM" + struct.pack("<I4xI", 14 + len(body), 14 + 40) + body


def plan_resources(table, enumerations):
    """Yields each resource as (id, type, file name, the (picture, size) it holds, its encoder)."""
    for name, number in enumerations["Icon"].items():
        picture = table["Icon"][name.removesuffix(GREY_SUFFIX)]
        sizes = PROGRAM_ICON_SIZES if name == "Program" else ICON_SIZES
        encode = (lambda images: icon_file(map(greyed, images))) if name.endswith(GREY_SUFFIX) else icon_file
        yield number, "ICON", f"{name}.ico", [(picture, size) for size in sizes], encode

    for name, number in enumerations["ImageStrip"].items():
        section, size = STRIPS[name]
        parts = [(table[section][image], size) for image in enumerations[section]]
        yield number, "BITMAP", f"{name}.bmp", parts, strip_file

    for section in ("Cursor", "DockCursor"):
        for name, number in enumerations[section].items():
            picture = table[section][name]
            parts = [(picture, size) for size in CURSOR_SIZES]
            encode = lambda images, hot_spot=picture.hot_spot: cursor_file(images, hot_spot)
            yield number or f"IDC_{name.upper()}", "CURSOR", f"{name}.cur", parts, encode


def main(output):
    table, enumerations = read_table(), read_enumerations()
    check_table(table, enumerations)
    resources = list(plan_resources(table, enumerations))

    output.mkdir(parents=True, exist_ok=True)
    images = render([part for *_, parts, _ in resources for part in parts], output / "sheet.png")
    script = ""
    for resource_id, kind, file_name, parts, encode in resources:
        (output / file_name).write_bytes(encode([images[part] for part in parts]))
        script += f'{resource_id} {kind} "{(output / file_name).as_posix()}"\n'
    (output / "Pictures.rc").write_text(script)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(Path(sys.argv[1]).resolve())
