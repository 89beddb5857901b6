#!/usr/bin/env python3
"""Checks that every SVG under assets/ is one the game's SVG loader can draw.

SDL2_image rasterises SVG with its small built-in parser, which ignores text,
clip paths, masks, filters, <use>, patterns and style sheets, and gets
objectBoundingBox gradients wrong. A picture that relies on any of these looks
fine in a browser and broken in the game, so this script rejects them.

  python3 tools/check_svgs.py                 # parse and lint every SVG
  python3 tools/check_svgs.py --render DIR    # also rasterise each through SDL2_image
                                              # (when the library is there) into DIR/*.png
  python3 tools/check_svgs.py FILE.svg ...    # only these files

Exit status 0 when every file passed, 1 otherwise; one line per problem.
"""
import argparse
import ctypes
import ctypes.util
import os
import re
import sys
import xml.etree.ElementTree as ET

SVG_NS = "{http://www.w3.org/2000/svg}"
FORBIDDEN_ELEMENTS = {
    "text", "tspan", "textPath", "clipPath", "mask", "filter", "style", "use",
    "image", "pattern", "symbol", "foreignObject", "marker", "script",
}
FORBIDDEN_ATTRIBUTES = {"style", "class", "clip-path", "mask", "filter"}
ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))


def local_name(tag):
    return tag[len(SVG_NS):] if tag.startswith(SVG_NS) else tag


def number(text):
    match = re.fullmatch(r"\s*([0-9.]+)\s*(px)?\s*", text or "")
    return float(match.group(1)) if match else None


def lint(path):
    """Returns (problems, (width, height)) for one SVG file."""
    problems = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as error:
        return [f"does not parse: {error}"], None
    if local_name(root.tag) != "svg":
        return [f"root element is <{local_name(root.tag)}>, not <svg>"], None
    width, height = number(root.get("width")), number(root.get("height"))
    if width is None or height is None:
        problems.append("root needs plain numeric width and height (the size it is shown at)")
    view_box = (root.get("viewBox") or "").replace(",", " ").split()
    if len(view_box) != 4:
        problems.append("root needs a viewBox")
    elif width and height:
        vb_w, vb_h = float(view_box[2]), float(view_box[3])
        if abs(vb_w / vb_h - width / height) > 0.01:
            problems.append(f"viewBox aspect {vb_w}x{vb_h} differs from size {width}x{height}")
    ids = {el.get("id") for el in root.iter() if el.get("id")}
    for el in root.iter():
        name = local_name(el.tag)
        if name in FORBIDDEN_ELEMENTS:
            problems.append(f"<{name}> is not drawn by the game's SVG loader")
        for attr in el.attrib:
            if local_name(attr) in FORBIDDEN_ATTRIBUTES:
                problems.append(f"attribute {attr} on <{name}> is not supported")
        if name in ("linearGradient", "radialGradient"):
            if el.get("gradientUnits") != "userSpaceOnUse":
                problems.append(f"gradient '{el.get('id')}' must use gradientUnits=\"userSpaceOnUse\"")
        for attr in ("fill", "stroke"):
            ref = re.fullmatch(r"url\(#([^)]+)\)", el.get(attr, ""))
            if ref and ref.group(1) not in ids:
                problems.append(f"{attr} refers to missing '#{ref.group(1)}'")
    return problems, (width, height) if width and height else None


class SdlSvgRenderer:
    """Rasterises through SDL2_image, the same code path the game uses."""

    def __init__(self):
        name = ctypes.util.find_library("SDL2_image-2.0") or "libSDL2_image-2.0.so.0"
        self._img = ctypes.CDLL(name)
        self._sdl = ctypes.CDLL(ctypes.util.find_library("SDL2-2.0") or "libSDL2-2.0.so.0")
        self._sdl.SDL_RWFromFile.restype = ctypes.c_void_p
        self._sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self._sdl.SDL_RWclose.argtypes = [ctypes.c_void_p]
        self._sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
        self._sdl.SDL_GetError.restype = ctypes.c_char_p
        self._img.IMG_LoadSizedSVG_RW.restype = ctypes.c_void_p
        self._img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self._img.IMG_SavePNG.argtypes = [ctypes.c_void_p, ctypes.c_char_p]

    def render(self, path, size, out_png):
        """Returns a problem text, or None when the picture rasterised with something visible."""
        rw = self._sdl.SDL_RWFromFile(path.encode(), b"rb")
        if not rw:
            return "cannot open"
        surface = self._img.IMG_LoadSizedSVG_RW(rw, int(size[0]), int(size[1]))
        self._sdl.SDL_RWclose(rw)
        if not surface:
            return f"SDL2_image could not load it: {self._sdl.SDL_GetError().decode()}"
        try:
            info = SurfaceHead.from_address(surface)
            pixels = ctypes.string_at(info.pixels, info.pitch * info.h)
            if not any(pixels[3::4]):
                return "rasterises to a fully transparent picture"
            if out_png and self._img.IMG_SavePNG(surface, out_png.encode()) != 0:
                return f"could not write {out_png}"
        finally:
            self._sdl.SDL_FreeSurface(surface)
        return None


class SurfaceHead(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int),
                ("h", ctypes.c_int), ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


def all_svgs():
    found = []
    for base, _, files in os.walk(os.path.join(ROOT, "assets")):
        found += [os.path.join(base, f) for f in files if f.endswith(".svg")]
    return sorted(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("files", nargs="*")
    parser.add_argument("--render", metavar="DIR", help="write a PNG of each picture, as SDL2_image draws it, into DIR")
    args = parser.parse_args()

    renderer = None
    try:
        renderer = SdlSvgRenderer()
    except OSError:
        print("note: SDL2_image not found, checking the SVG text only", file=sys.stderr)
    if args.render:
        os.makedirs(args.render, exist_ok=True)

    files = args.files or all_svgs()
    failed = 0
    for path in files:
        rel = os.path.relpath(path, ROOT)
        problems, size = lint(path)
        if renderer and size:
            out = None
            if args.render:
                out = os.path.join(args.render, rel.replace("assets/", "").replace("/", "_")[:-4] + ".png")
            problem = renderer.render(path, size, out)
            if problem:
                problems.append(problem)
        for problem in problems:
            print(f"{rel}: {problem}")
        failed += bool(problems)
    print(f"{len(files) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
