#!/usr/bin/env python3
"""Draws the PNG images of the host UI library's gallery layout
(tests/platform/ui/data/gallery) from the small vector sources below, with
librsvg and cairo (through ctypes: nothing to install beyond the build's own
libraries). The PNGs are kept in the repository; run this only to change
them, then regenerate the reference frames with tools/ui_gallery_refs.sh."""

import ctypes
import ctypes.util
import os
import sys

IMAGES = {
    # A frame drawn as nine parts: 8-pixel corners, stretched edges and middle.
    "frame": (24, 24, """
      <rect x="1" y="1" width="22" height="22" rx="7" fill="#2B3038"
            stroke="#5A8DEE" stroke-width="2"/>"""),
    # Three button faces side by side (normal, hot, pushed), 40 x 24 each.
    "buttons": (120, 24, """
      <rect x="0.5" y="0.5" width="39" height="23" rx="6" fill="#3A3F4A" stroke="#6B7280"/>
      <rect x="40.5" y="0.5" width="39" height="23" rx="6" fill="#4B5563" stroke="#9CA3AF"/>
      <rect x="80.5" y="0.5" width="39" height="23" rx="6" fill="#1F2937" stroke="#3F8DF8"/>"""),
    # Four animation frames of 16 x 16: a dot going round a faint ring.
    "spinner": (64, 16, """
      <g fill="none" stroke="#3F8DF8" stroke-opacity="0.3">
        <circle cx="8" cy="8" r="5"/><circle cx="24" cy="8" r="5"/>
        <circle cx="40" cy="8" r="5"/><circle cx="56" cy="8" r="5"/></g>
      <g fill="#3F8DF8"><circle cx="8" cy="3" r="3"/><circle cx="29" cy="8" r="3"/>
        <circle cx="40" cy="13" r="3"/><circle cx="51" cy="8" r="3"/></g>"""),
    # The fill of a progress bar: green with lighter diagonal stripes that
    # meet across tile edges (bands around x + y = 0, 16 and 32).
    "stripes": (16, 16, """
      <rect width="16" height="16" fill="#22A65A"/>
      <g fill="#4ADE80"><path d="M0 0 H3 L0 3 Z"/>
        <path d="M0 13 L13 0 H16 V3 L3 16 H0 Z"/><path d="M16 13 V16 H13 Z"/></g>"""),
}


def load(name):
    path = ctypes.util.find_library(name)
    if not path:
        sys.exit("missing library: " + name)
    return ctypes.CDLL(path)


def main():
    rsvg, cairo = load("rsvg-2"), load("cairo")
    rsvg.rsvg_handle_new_from_data.restype = ctypes.c_void_p
    rsvg.rsvg_handle_new_from_data.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_void_p]
    rsvg.rsvg_handle_render_cairo.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    cairo.cairo_image_surface_create.restype = ctypes.c_void_p
    cairo.cairo_create.restype = ctypes.c_void_p
    cairo.cairo_create.argtypes = [ctypes.c_void_p]
    cairo.cairo_destroy.argtypes = [ctypes.c_void_p]
    cairo.cairo_surface_write_to_png.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    cairo.cairo_surface_destroy.argtypes = [ctypes.c_void_p]
    gobject = load("gobject-2.0")
    gobject.g_object_unref.argtypes = [ctypes.c_void_p]

    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                       "tests", "platform", "ui", "data", "gallery")
    for name, (width, height, body) in IMAGES.items():
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>'
               % (width, height, body)).encode()
        handle = rsvg.rsvg_handle_new_from_data(svg, len(svg), None)
        if not handle:
            sys.exit("librsvg cannot read the source of " + name)
        surface = cairo.cairo_image_surface_create(0, width, height)  # ARGB32
        cr = cairo.cairo_create(surface)
        rsvg.rsvg_handle_render_cairo(handle, cr)
        cairo.cairo_destroy(cr)
        path = os.path.join(out, name + ".png")
        if cairo.cairo_surface_write_to_png(surface, path.encode()) != 0:
            sys.exit("cannot write " + path)
        cairo.cairo_surface_destroy(surface)
        gobject.g_object_unref(handle)
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
