#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs into tests/fixtures/fuzz/<target>/: valid inputs of every shape a
reader takes, so that mutations start deep inside the reader instead of at its first check.

  fuzz_png     every colour type and bit depth, interlaced and not, palettes with transparency, gray and
               colour keys, gamma, text chunks (tEXt, zTXt, iTXt)
  fuzz_audio   WAV (8/16/24-bit integer, 32-bit float, mono, stereo, three channels) and Ogg Vorbis
  fuzz_atlas   an atlas description, a zero byte, then its page (a PNG)
  fuzz_bundle  content bundles as zip files (stored and deflated entries, nested folders, a scene)
  fuzz_server_state  the game server's state file, alone and with a journal after a zero byte (whole lines,
               a line of an earlier fold, a line cut by a kill, a damaged line)
  fuzz_date    end dates of quests and gates: both forms, with and without a time of day, and edge days

Run it again after changing a recipe; it rewrites only seed-made-* files."""
import ctypes
import ctypes.util
import io
import json
import math
import os
import struct
import wave
import zipfile
import zlib

import make_audio

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "fuzz")


def write(target, name, data):
    folder = os.path.join(FIXTURES, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "seed-made-" + name), "wb") as f:
        f.write(data)


# --- PNG ------------------------------------------------------------------------------------------------

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def pack_row(samples, depth):
    """Samples (integers below 2**depth) to the bytes of one row, before its filter byte."""
    if depth == 8:
        return bytes(samples)
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    out, acc, bits = bytearray(), 0, 0
    for s in samples:
        acc = (acc << depth) | s
        bits += depth
        if bits == 8:
            out.append(acc)
            acc, bits = 0, 0
    if bits:
        out.append(acc << (8 - bits))
    return bytes(out)


def filtered(row, bpp, prev, kind):
    """One row with filter `kind` (0 none, 1 sub, 2 up, 3 average, 4 Paeth), the filter byte first."""
    out = bytearray([kind])
    for i, x in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = prev[i] if prev else 0
        c = prev[i - bpp] if prev and i >= bpp else 0
        if kind == 0:
            p = 0
        elif kind == 1:
            p = a
        elif kind == 2:
            p = b
        elif kind == 3:
            p = (a + b) // 2
        else:
            pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
            p = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
        out.append((x - p) & 0xFF)
    return bytes(out)


def image_data(pixels, width, height, colour, depth, interlaced):
    """The filtered scanlines of `pixels` (rows of per-pixel sample tuples), passes when interlaced."""
    channels = CHANNELS[colour]
    bpp = max(1, channels * depth // 8)
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    raw = bytearray()
    row_index = 0
    for x0, y0, dx, dy in passes:
        xs = range(x0, width, dx)
        if not xs:
            continue
        prev = None
        for y in range(y0, height, dy):
            row = pack_row([s for x in xs for s in pixels[y][x]], depth)
            raw += filtered(row, bpp, prev, row_index % 5)
            prev = row
            row_index += 1
    return bytes(raw)


def png(width, height, colour, depth, interlaced=False, palette=None, trns=None, gamma=None, texts=False):
    top = (1 << depth) - 1
    pixels = []
    for y in range(height):
        row = []
        for x in range(width):
            if colour == 3:
                row.append(((x + y * width) % len(palette),))
            else:
                v = [(x * 37 + y * 11 + c * 53) % (top + 1) for c in range(CHANNELS[colour])]
                row.append(tuple(v))
        pixels.append(row)
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 1 if interlaced else 0))
    if gamma:
        out += chunk(b"gAMA", struct.pack(">I", gamma))
    if texts:
        out += chunk(b"tEXt", b"Title\x00A seed picture")
        out += chunk(b"zTXt", b"Comment\x00\x00" + zlib.compress(b"made by the seeds script"))
        out += chunk(b"iTXt", b"Description\x00\x00\x00en\x00\x00" + "种子".encode())
    if palette:
        out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if trns is not None:
        out += chunk(b"tRNS", trns)
    data = zlib.compress(image_data(pixels, width, height, colour, depth, interlaced), 9)
    # Two data chunks: the reader must join them.
    half = len(data) // 2
    out += chunk(b"IDAT", data[:half]) + chunk(b"IDAT", data[half:])
    out += chunk(b"IEND", b"")
    return out


def palette_of(n):
    return [((i * 67) % 256, (i * 131) % 256, (i * 29) % 256) for i in range(n)]


def png_seeds():
    depths = {0: [1, 2, 4, 8, 16], 2: [8, 16], 3: [1, 2, 4, 8], 4: [8, 16], 6: [8, 16]}
    names = {0: "gray", 2: "rgb", 3: "palette", 4: "grayalpha", 6: "rgba"}
    for colour, ds in depths.items():
        for depth in ds:
            for interlaced in (False, True):
                palette = palette_of(min(1 << depth, 12)) if colour == 3 else None
                name = "%s%d%s.png" % (names[colour], depth, "-interlaced" if interlaced else "")
                write("fuzz_png", name, png(9, 7, colour, depth, interlaced, palette))
    # Transparency: palette alphas, a gray key and a colour key.
    write("fuzz_png", "palette4-trns.png",
          png(6, 5, 3, 4, palette=palette_of(10), trns=bytes([0, 64, 128, 255, 10])))
    write("fuzz_png", "palette8-trns-interlaced.png",
          png(11, 9, 3, 8, True, palette=palette_of(40), trns=bytes(range(0, 240, 6))))
    write("fuzz_png", "gray8-trns.png", png(5, 5, 0, 8, trns=struct.pack(">H", 37)))
    write("fuzz_png", "gray2-trns.png", png(5, 5, 0, 2, trns=struct.pack(">H", 1)))
    write("fuzz_png", "rgb16-trns.png", png(5, 4, 2, 16, trns=struct.pack(">HHH", 1, 2, 3)))
    write("fuzz_png", "rgb8-gamma.png", png(8, 3, 2, 8, gamma=45455))
    write("fuzz_png", "rgba8-texts.png", png(4, 4, 6, 8, texts=True))
    write("fuzz_png", "gray16-gamma-texts-interlaced.png", png(13, 11, 0, 16, True, gamma=100000, texts=True))
    write("fuzz_png", "rgb8-1x1.png", png(1, 1, 2, 8))


# --- Audio ----------------------------------------------------------------------------------------------

def tone(frames, channels, rate):
    return [[math.sin(2 * math.pi * (220 + 110 * c) * i / rate) * 0.5 for c in range(channels)] for i in range(frames)]


def wav_pcm(frames, channels, rate, width):
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        top = (1 << (8 * width - 1)) - 1
        out = bytearray()
        for frame in tone(frames, channels, rate):
            for v in frame:
                s = int(v * top)
                if width == 1:
                    out.append(s + 128)
                else:
                    out += s.to_bytes(width, "little", signed=True)
        w.writeframes(bytes(out))
    return buf.getvalue()


def wav_float(frames, channels, rate):
    data = b"".join(struct.pack("<f", v) for frame in tone(frames, channels, rate) for v in frame)
    fmt = struct.pack("<HHIIHH", 3, channels, rate, rate * channels * 4, channels * 4, 32)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


class SfInfo(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int), ("channels", ctypes.c_int),
                ("format", ctypes.c_int), ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]


def ogg(path, frames, channels, rate):
    """Ogg Vorbis through the system's libsndfile."""
    lib = ctypes.CDLL(ctypes.util.find_library("sndfile") or "libsndfile.so.1")
    lib.sf_open.restype = ctypes.c_void_p
    lib.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(SfInfo)]
    lib.sf_writef_float.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_float), ctypes.c_int64]
    lib.sf_close.argtypes = [ctypes.c_void_p]
    info = SfInfo(0, rate, channels, 0x200000 | 0x0060, 0, 0)  # SF_FORMAT_OGG | SF_FORMAT_VORBIS
    f = lib.sf_open(path.encode(), 0x20, ctypes.byref(info))  # SFM_WRITE
    if not f:
        raise SystemExit("libsndfile cannot write " + path)
    samples = [v for frame in tone(frames, channels, rate) for v in frame]
    buf = (ctypes.c_float * len(samples))(*samples)
    lib.sf_writef_float(f, buf, frames)
    lib.sf_close(f)
    make_audio.fix_ogg_serial(path)


def audio_seeds():
    write("fuzz_audio", "pcm16-mono.wav", wav_pcm(200, 1, 22050, 2))
    write("fuzz_audio", "pcm16-stereo.wav", wav_pcm(150, 2, 44100, 2))
    write("fuzz_audio", "pcm8-mono.wav", wav_pcm(120, 1, 8000, 1))
    write("fuzz_audio", "pcm24-stereo.wav", wav_pcm(100, 2, 48000, 3))
    write("fuzz_audio", "pcm16-three-channels.wav", wav_pcm(80, 3, 16000, 2))
    write("fuzz_audio", "float32-stereo.wav", wav_float(90, 2, 32000))
    folder = os.path.join(FIXTURES, "fuzz_audio")
    os.makedirs(folder, exist_ok=True)
    ogg(os.path.join(folder, "seed-made-vorbis-mono.ogg"), 2000, 1, 22050)
    ogg(os.path.join(folder, "seed-made-vorbis-stereo.ogg"), 1500, 2, 44100)


# --- Atlas ----------------------------------------------------------------------------------------------

def atlas_input(description, page):
    return json.dumps(description, separators=(",", ":")).encode() + b"\x00" + page


def atlas_seeds():
    page = png(16, 16, 6, 8)
    sprites = [
        {"name": "Leaf", "material": 0, "x": 0, "y": 0, "width": 8, "height": 8},
        {"name": "Stone", "material": 0, "x": 8, "y": 0, "width": 8, "height": 4, "trimX": 1, "trimY": 2,
         "frameWidth": 10, "frameHeight": 8},
        {"name": "Turned", "material": 0, "x": 0, "y": 8, "width": 4, "height": 8, "flipped": True},
    ]
    base = {"type": "AtlasSpriteCollectionData", "spriteCollectionName": "FuzzAtlas", "assetName": "FuzzAtlas",
            "pages": [{"file": "fuzzpage", "format": "RGBA32"}], "materials": [{"name": "FuzzAtlas0", "page": 0}],
            "sprites": sprites}
    write("fuzz_atlas", "one-page.bin", atlas_input(base, page))
    blank = dict(base, pages=[{"file": "fuzzpage"}, {"format": "RGBA32", "width": 8, "height": 8}],
                 materials=[{"name": "A", "page": 0}, {"name": "B", "page": 1, "alphaPage": 0}],
                 alphaPages=[{"format": "Alpha8", "width": 8, "height": 8}],
                 sprites=sprites + [{"name": "OnBlank", "material": 1, "x": 0, "y": 0, "width": 8, "height": 8}])
    write("fuzz_atlas", "two-pages.bin", atlas_input(blank, png(16, 16, 3, 8, palette=palette_of(20))))
    write("fuzz_atlas", "dynamic.bin", atlas_input(dict(base, dynamicCollection=True), png(16, 16, 2, 8, True)))


# --- Bundles --------------------------------------------------------------------------------------------

def bundle(entries, method):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", method) as z:
        for name, data in entries:
            z.writestr(zipfile.ZipInfo(name, (2026, 1, 1, 0, 0, 0)), data, method)
    return buf.getvalue()


def bundle_seeds():
    scene = {"name": "FuzzScene", "components": [], "children": [{"name": "Child", "components": []}]}
    entries = [
        ("Scenes/FuzzScene.json", json.dumps(scene).encode()),
        ("Textures/tile.png", png(4, 4, 6, 8)),
        ("Texts/readme.txt", b"a text asset\n"),
        ("Data/values.json", b'{"a": 1, "b": [1, 2, 3]}'),
    ]
    write("fuzz_bundle", "stored.zip", bundle(entries, zipfile.ZIP_STORED))
    write("fuzz_bundle", "deflated.zip", bundle(entries, zipfile.ZIP_DEFLATED))
    write("fuzz_bundle", "one-entry.zip", bundle(entries[2:3], zipfile.ZIP_DEFLATED))


# --- the game server's state ----------------------------------------------------------------------------

def fnv(data):
    h = 1469598103934665603
    for c in data:
        h = ((h ^ c) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def journal_line(generation, ops):
    text = json.dumps(ops, separators=(",", ":")).encode()
    return b"%d %016x " % (generation, fnv(text)) + text + b"\n"


def server_state_seeds():
    digest = "ab" * 32
    player = {"DisplayName": "Seed", "Created": "2026-01-01T00:00:00.000Z", "DataVersion": 2,
              "Data": {"Level": {"Value": "3", "Permission": "Private", "LastUpdated": "2026-01-01T00:00:00.000Z"}},
              "Statistics": {"Town_Leaderboard": 12}, "Friends": ["FRIEND0000000001"]}
    state = {"accounts": {digest: "SEED000000000001"},
             "sessions": {"cd" * 32: {"PlayFabId": "SEED000000000001", "At": "2026-01-01T00:00:00.000Z"}},
             "players": {"SEED000000000001": player,
                         "FRIEND0000000001": {"DisplayName": "Friend", "Data": {}, "Statistics": {}}},
                         "titleData": {"Config": "{\"a\": 1}"}}
    lines = [
        [{"p": ["players", "SEED000000000001", "Data", "Coins"],
          "v": {"Value": "500", "Permission": "Public", "LastUpdated": "2026-01-01T00:00:01.000Z"}},
         {"p": ["players", "SEED000000000001", "DataVersion"], "v": 3}],
        [{"p": ["sessions", "ef" * 32], "v": {"PlayFabId": "SEED000000000001", "At": "2026-01-01T00:00:02.000Z"}},
         {"p": ["sessions", "cd" * 32]}],
        [{"p": ["players", "NEW0000000000001"], "v": {"DisplayName": "", "Data": {}, "Statistics": {}}},
         {"p": ["accounts", "01" * 32], "v": "NEW0000000000001"}],
    ]
    state["journalGeneration"] = 7
    text = json.dumps(state, indent=1).encode()
    stale = [{"p": ["players", "SEED000000000001", "Data", "Coins"],
              "v": {"Value": "1", "Permission": "Public", "LastUpdated": "2025-01-01T00:00:00.000Z"}}]
    journal = b"".join(journal_line(7, line) for line in lines[:2]) + journal_line(6, stale)
    cut = journal_line(7, lines[2])
    zeros = b"\0" * 64
    write("fuzz_server_state", "state.json", text)
    write("fuzz_server_state", "state-and-journal.bin", text + b"\0" + journal + cut + zeros)
    write("fuzz_server_state", "journal-cut.bin", text + b"\0" + journal + cut[:-7] + zeros)
    write("fuzz_server_state", "journal-damaged.bin",
          text + b"\0" + journal_line(7, {"not": "a line"}) + journal + cut)
    write("fuzz_server_state", "journal-alone.bin", b"\0" + journal + cut)
    write("fuzz_server_state", "nested.json",
          json.dumps({"accounts": {}, "players": {}, "titleData": {"deep": [[[[{"a": [1, 2]}]]]]}}).encode())


# --- End dates ------------------------------------------------------------------------------------------

def date_seeds():
    for name, text in [("month-first.txt", "3/15/2030"), ("month-first-time.txt", "03/15/2030 18:00"),
                       ("iso.txt", "2030-03-15"), ("iso-t-seconds.txt", "2030-03-15T18:00:30"),
                       ("leap-day.txt", "2/29/2028 23:59:59"), ("first-day.txt", "0001-01-01 00:00"),
                       ("last-day.txt", "12/31/9999 23:59:59"), ("padded.txt", " 2030-03-16 ")]:
        write("fuzz_date", name, text.encode())


if __name__ == "__main__":
    png_seeds()
    audio_seeds()
    atlas_seeds()
    bundle_seeds()
    server_state_seeds()
    date_seeds()
