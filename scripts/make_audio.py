#!/usr/bin/env python3
"""Synthesises the demo sounds in resources/Audio: short effects as 16-bit WAV (wave module) and the music
tracks as Ogg Vorbis through the system's libsndfile (ctypes). Run it again after changing a recipe."""
import ctypes
import ctypes.util
import json
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Audio")


def note(freq, seconds, amp=0.4, attack=0.01, release=0.08, shape="sine"):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack if attack > 0 else 1.0, (seconds - t) / release if release > 0 else 1.0)
        phase = 2 * math.pi * freq * t
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "soft":  # a sine with two quiet overtones
            v = math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.1 * math.sin(3 * phase)
            v /= 1.4
        else:  # "pluck": decaying overtones
            v = sum(math.sin(k * phase) * math.exp(-3 * k * t) / k for k in range(1, 5))
        out.append(amp * max(0.0, env) * v)
    return out


def sweep(f0, f1, seconds, amp=0.4):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        phase += 2 * math.pi * (f0 + (f1 - f0) * t) / RATE
        env = min(1.0, i / (0.005 * RATE) + 1e-9, (n - i) / (0.03 * RATE))
        out.append(amp * env * math.sin(phase))
    return out


def bell(freq, seconds, amp=0.4):
    """A struck chime: inharmonic partials, each dying away at its own pace, over a 2 ms strike."""
    n = int(seconds * RATE)
    partials = ((1.0, 1.0, 6.0), (2.76, 0.5, 9.0), (5.4, 0.28, 14.0), (8.93, 0.15, 20.0))
    out = []
    for i in range(n):
        t = i / RATE
        strike = min(1.0, t / 0.002)
        tail = min(1.0, (seconds - t) / 0.02)
        v = sum(a * math.exp(-d * t) * math.sin(2 * math.pi * freq * k * t) for k, a, d in partials)
        out.append(amp * strike * tail * v / 1.9)
    return out


def noise(n, seed, cut, poles=1):
    """n samples of white noise through `poles` one-pole low-passes whose coefficient cut(i / n) may change."""
    rnd = random.Random(seed)
    state, out = [0.0] * poles, []
    for i in range(n):
        v, c = rnd.uniform(-1, 1), cut(i / n)
        for p in range(poles):
            state[p] += c * (v - state[p])
            v = state[p]
        out.append(v)
    return out


def thud(seconds=0.22, amp=0.7):
    """A dull knock: a low tone falling in pitch under a short burst of muffled noise."""
    n = int(seconds * RATE)
    low = noise(n, 3, lambda t: 0.08)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += 2 * math.pi * (55 + 60 * math.exp(-t * 25)) / RATE
        env = min(1.0, t / 0.003) * math.exp(-t * 18)
        out.append(amp * env * (0.85 * math.sin(phase) + 1.6 * low[i] * math.exp(-t * 40)))
    return out


def whoosh(seconds=0.4, amp=0.45):
    """Air rushing past: noise whose brightness and loudness swell and fall away."""
    n = int(seconds * RATE)
    air = noise(n, 4, lambda t: 0.03 + 0.35 * math.sin(math.pi * t) ** 2, poles=2)
    return [amp * math.sin(math.pi * i / n) ** 1.5 * air[i] * 3.0 for i in range(n)]


def brass(freq, seconds, amp=0.3):
    """A bright held note: six harmonics, a quick swell, a little vibrato, a soft end."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += 2 * math.pi * freq * (1 + 0.004 * math.sin(2 * math.pi * 5.5 * t) * min(1, t / 0.3)) / RATE
        env = min(1.0, t / 0.03) * min(1.0, (seconds - t) / 0.12) * (0.75 + 0.25 * math.exp(-t * 6))
        v = sum(math.sin(k * phase) / k ** 1.2 for k in range(1, 7)) / 2.2
        out.append(amp * env * v)
    return out


def pad(freqs, seconds, amp=0.12):
    """A soft chord held through a whole track: each tone a whole number of cycles long, so the track wraps
    on itself without a seam when looped."""
    n = int(seconds * RATE)
    cycles = [round(f * seconds) for f in freqs]
    return [amp * sum(math.sin(2 * math.pi * c * i / n) * (0.85 + 0.15 * math.sin(2 * math.pi * i / n + 2 * k))
                      for k, c in enumerate(cycles)) / len(cycles) for i in range(n)]


def seq(*parts):
    return [s for p in parts for s in p]


def mix(a, b):
    n = max(len(a), len(b))
    return [(a[i] if i < len(a) else 0) + (b[i] if i < len(b) else 0) for i in range(n)]


def tune(freqs, beat, shape="soft", amp=0.35):
    return seq(*[note(f, beat, amp, shape=shape) for f in freqs])


def write_wav(name, samples):
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


class SfInfo(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int), ("channels", ctypes.c_int),
                ("format", ctypes.c_int), ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]


def write_ogg(name, samples):
    lib = ctypes.CDLL(ctypes.util.find_library("sndfile") or "libsndfile.so.1")
    lib.sf_open.restype = ctypes.c_void_p
    lib.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(SfInfo)]
    lib.sf_writef_float.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_float), ctypes.c_int64]
    lib.sf_close.argtypes = [ctypes.c_void_p]
    info = SfInfo(0, RATE, 1, 0x200000 | 0x0060, 0, 0)  # SF_FORMAT_OGG | SF_FORMAT_VORBIS
    path = os.path.join(OUT, name + ".ogg").encode()
    f = lib.sf_open(path, 0x20, ctypes.byref(info))  # SFM_WRITE
    if not f:
        raise SystemExit("libsndfile cannot write " + path.decode())
    buf = (ctypes.c_float * len(samples))(*samples)
    lib.sf_writef_float(f, buf, len(samples))
    lib.sf_close(f)
    fix_ogg_serial(path.decode())


def _ogg_crc_table():
    table = []
    for i in range(256):
        crc = i << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) & 0xFFFFFFFF if crc & 0x80000000 else (crc << 1) & 0xFFFFFFFF
        table.append(crc)
    return table


OGG_CRC = _ogg_crc_table()


def ogg_crc(page):
    """The Ogg page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, over the page with its field zeroed."""
    crc = 0
    for byte in page:
        crc = ((crc << 8) & 0xFFFFFFFF) ^ OGG_CRC[(crc >> 24) ^ byte]
    return crc


def fix_ogg_serial(path, serial=0x51554C4C):
    """libsndfile draws each stream's serial number at random: every page gets the same fixed one instead (its
    checksum written anew), so that the same samples make the same file."""
    with open(path, "rb") as f:
        data = bytearray(f.read())
    at = 0
    while at < len(data):
        if data[at:at + 4] != b"OggS":
            raise SystemExit("%s: no Ogg page at byte %d" % (path, at))
        segments = data[at + 26]
        size = 27 + segments + sum(data[at + 27:at + 27 + segments])
        page = data[at:at + size]
        page[14:18] = struct.pack("<I", serial)
        page[22:26] = b"\0\0\0\0"
        page[22:26] = struct.pack("<I", ogg_crc(page))
        data[at:at + size] = page
        at += size
    with open(path, "wb") as f:
        f.write(data)


C4, D4, E4, F4, G4, A4, B4, C5, D5, E5, G5 = 261.6, 293.7, 329.6, 349.2, 392.0, 440.0, 493.9, 523.3, 587.3, 659.3, 784.0


def main():
    os.makedirs(OUT, exist_ok=True)
    write_wav("click_1", note(1200, 0.06, 0.5, attack=0.002, release=0.04))
    write_wav("tap", note(800, 0.05, 0.4, attack=0.002, release=0.03))
    write_wav("click_2", note(900, 0.07, 0.45, attack=0.002, release=0.05))
    # Energy spent on a scene: a short falling trill as the counter runs down.
    write_wav("EnergyDecrease", seq(*[note(f, 0.05, 0.3, attack=0.002, release=0.03, shape="pluck")
                                      for f in (G5, E5, C5)]))
    write_wav("locationMenu_Open", seq(note(C5, 0.05, shape="pluck"), sweep(500, 1000, 0.12, 0.3)))
    write_wav("drop_loot", seq(note(E5, 0.08, shape="pluck"), note(G5, 0.12, shape="pluck")))
    write_wav("resourses_take_1", sweep(600, 1200, 0.12, 0.3))
    write_wav("reward_entered_counter", seq(note(G5, 0.06, shape="pluck"), note(C5 * 2, 0.1, shape="pluck")))
    write_wav("reward_entered_inventory", seq(note(C5, 0.08, shape="pluck"), note(E5, 0.08, shape="pluck"),
                                              note(G5, 0.12, shape="pluck")))
    # A met quest: a rising three-note chime, lighter than the play's win.
    write_wav("QuestComplete", seq(note(C5, 0.08, shape="pluck"), note(E5, 0.08, shape="pluck"), bell(G5 * 2, 0.4)))
    # A met condition ticked on its pad: one light bell over a pluck.
    write_wav("QuestCompleteMarked", seq(note(G5, 0.05, shape="pluck"), bell(C5 * 2, 0.3, 0.3)))
    # A beaten monster leaving through its portal: a falling groan swallowed by a rush of air.
    write_wav("MonsterDeath", mix(seq(sweep(420, 140, 0.5, 0.3), thud(0.2, 0.5)), whoosh(0.7, 0.3)))
    # A photo: a shutter's click and a short rush of the flash.
    write_wav("make_photo", seq(thud(0.05, 0.5), note(2400, 0.03, 0.3, attack=0.001, release=0.02), whoosh(0.2, 0.2)))
    write_wav("window_open", sweep(400, 900, 0.18))
    write_wav("window_close", sweep(900, 400, 0.18))
    write_wav("ho_start", seq(sweep(300, 900, 0.25, 0.3), note(A4 * 2, 0.15, shape="pluck")))
    # The play's effects each have their own character against the music: a bright chime for a find, a dull
    # knock for a wrong tap, a rush of air for a tool, a held brass chord for the win.
    write_wav("ho_found_1", mix(bell(E5 * 2, 0.5), [0.0] * int(0.07 * RATE) + bell(B4 * 4, 0.43, 0.3)))
    write_wav("ho_found_3", mix(bell(G5 * 2, 0.5), [0.0] * int(0.07 * RATE) + bell(D5 * 4, 0.43, 0.3)))
    write_wav("AcessDeniedBuzz", thud())
    write_wav("ho_tool", whoosh())
    # The bulb: a rising shimmer as its spark flies, a soft chime as its burst settles; the hammer's strike.
    write_wav("lamp_fly", mix(sweep(700, 1900, 0.5, 0.2), bell(E5 * 4, 0.5, 0.15)))
    write_wav("lamp_end", seq(bell(B4 * 4, 0.25, 0.25), bell(E5 * 2, 0.45, 0.2)))
    write_wav("hammer_strike", mix(thud(0.25, 0.85), seq(note(C5, 0.03, 0.3, attack=0.001, release=0.02, shape="pluck"),
                                                          sweep(900, 300, 0.2, 0.2))))
    write_wav("ho_item_fly", sweep(500, 1500, 0.3, 0.25))
    write_wav("ho_panel_erase", sweep(1400, 500, 0.4, 0.2))
    write_wav("select_tile", note(A4 * 2, 0.07, 0.4, attack=0.003, release=0.05, shape="pluck"))
    write_wav("move_tiles", seq(sweep(700, 500, 0.08, 0.3), note(E5, 0.08, shape="pluck")))
    write_wav("shuffle_tiles", seq(sweep(400, 1100, 0.12, 0.25), sweep(1100, 600, 0.12, 0.25), sweep(600, 1300, 0.12, 0.2)))
    # Mahjong: a wooden click for a picked tile, a double knock for a pair, a dull thud for a blocked one.
    write_wav("mahjong_select", note(A4 * 2, 0.06, 0.45, attack=0.002, release=0.04, shape="pluck"))
    write_wav("mahjong_match", seq(note(E5, 0.06, shape="pluck"), note(A4 * 2, 0.1, shape="pluck")))
    write_wav("mahjong_wrong_tile", thud(0.16, 0.5))
    write_wav("booster_bomb_mahjong", mix(thud(0.3, 0.8), whoosh(0.3, 0.3)))
    write_wav("booster_book_mahjong", seq(whoosh(0.25, 0.35), whoosh(0.25, 0.3), whoosh(0.25, 0.25)))
    write_wav("booster_lamp_mahjong", seq(bell(E5 * 2, 0.3, 0.3), bell(B4 * 4, 0.4, 0.25)))
    write_wav("win_ho", seq(brass(C5, 0.16), brass(E5, 0.16), brass(G5, 0.16),
                            mix(brass(C5 * 2, 0.9, 0.26), mix(brass(G5, 0.9, 0.18), brass(E5, 0.9, 0.16)))))
    # The complete window's score counting over into the mastery bar: quick rising ticks.
    write_wav("HOScorePoints", seq(*[note(f, 0.05, 0.3, attack=0.002, release=0.03, shape="pluck")
                                     for f in (C5, E5, G5, C5 * 2, E5 * 2, G5 * 2)]))
    write_ogg("startup_theme", tune([C4, E4, G4, C5, G4, E4, C4, G4], 0.5))
    # The town's two tracks take turns with a fade between them: each is long enough that the turns are rare.
    write_ogg("town_1", mix(tune([G4, A4, B4, D5, B4, A4, G4, D4] * 4, 0.5),
                            mix(tune([G4 / 2] * 16, 1.0, "sine", 0.2), pad([98.0, 123.5, 146.8], 16.0, 0.2))))
    write_ogg("town_2", mix(tune([E4, G4, A4, C5, A4, G4, E4, D4] * 4, 0.5),
                            mix(tune([C4 / 2] * 16, 1.0, "sine", 0.2), pad([130.8, 164.8, 196.0], 16.0, 0.2))))
    # The play's music loops for as long as a play lasts: the melody sits on a chord held through the track.
    write_ogg("ho_theme", mix(tune([A4, C5, E5, D5, C5, A4, E4, A4], 0.5, "pluck", 0.3), pad([110.0, 130.8, 164.8], 4.0, 0.3)))
    # Flow: a short buzz for a cut cable, a plug's click into its jack, an old bell ringing for the win, the
    # snip of the pliers laying a cable.
    write_wav("wrong", thud(0.12, 0.45))
    write_wav("plugIn", seq(note(E5 * 2, 0.03, 0.5, attack=0.001, release=0.02, shape="pluck"), thud(0.08, 0.4)))
    write_wav("phone_ring", seq(*[mix(bell(E5 * 2, 0.09, 0.3), bell(G5 * 2, 0.09, 0.25)) for _ in range(6)]))
    write_wav("pliers_use", seq(note(1500, 0.03, 0.4, attack=0.001, release=0.02), whoosh(0.15, 0.3)))
    # Words: a light tap for a picked letter, a soft slide for a drop, a flip for a swap, a chime for a word.
    write_wav("SelectWord", note(E5 * 2, 0.06, 0.35, attack=0.002, release=0.04, shape="pluck"))
    write_wav("DropToNewPlace", seq(sweep(600, 420, 0.07, 0.25), note(C5, 0.06, shape="pluck")))
    write_wav("SwapLetters", seq(sweep(500, 900, 0.08, 0.25), sweep(900, 600, 0.08, 0.2)))
    write_wav("WordFinded", seq(bell(C5 * 2, 0.18, 0.3), bell(E5 * 2, 0.18, 0.3), bell(G5 * 2, 0.4, 0.3)))
    # The pairs game: a matched pair lifting off the table.
    write_wav("item_fly", seq(sweep(400, 1200, 0.18, 0.25), note(E5, 0.08, 0.25, shape="pluck")))
    # Bingo: an ink stamp, a cheer for a full line, three firecracker pops, a ball rolling out and away.
    write_wav("Stamp", seq(thud(0.08, 0.55), note(E5, 0.04, 0.2, shape="pluck")))
    write_wav("Bingo", seq(bell(C5 * 2, 0.12, 0.3), bell(E5 * 2, 0.12, 0.3), bell(G5 * 2, 0.12, 0.3),
                           bell(C5 * 4, 0.5, 0.3)))
    write_wav("Firecracker-04-A", mix(thud(0.12, 0.7), whoosh(0.12, 0.35)))
    write_wav("Firecracker-03-B", mix(thud(0.1, 0.6), sweep(1800, 900, 0.1, 0.25)))
    write_wav("Firecracker-1-C", mix(thud(0.14, 0.65), sweep(1200, 2400, 0.12, 0.2)))
    write_wav("BallRollout", seq(sweep(200, 320, 0.5, 0.25), sweep(320, 260, 0.4, 0.2)))
    write_wav("BallRollAway", sweep(320, 160, 0.7, 0.2))
    # The memory-card battle: cards dealt and swept away, a card turned up and back, a pair, a miss, a defeat.
    write_wav("Appearance", seq(whoosh(0.3, 0.35), note(G4, 0.06, 0.2, shape="pluck")))
    write_wav("Disappearance", mix(whoosh(0.35, 0.35), sweep(700, 300, 0.3, 0.15)))
    write_wav("TurnOver", seq(sweep(600, 1100, 0.06, 0.2), note(E5, 0.03, 0.15, shape="pluck")))
    write_wav("TurnOverBack", seq(sweep(1100, 600, 0.06, 0.2), note(C5, 0.03, 0.15, shape="pluck")))
    write_wav("True", seq(bell(E5 * 2, 0.12, 0.3), bell(G5 * 2, 0.3, 0.3)))
    write_wav("Error", seq(note(220, 0.12, 0.3, shape="soft"), note(185, 0.2, 0.3, shape="soft")))
    write_wav("Defeat", mix(thud(0.35, 0.7), sweep(400, 80, 0.5, 0.3)))
    games_music()
    link_playlists()
    pendant_sounds()
    boomerang_magnet_sounds()
    night_tools_sounds()


def boomerang_magnet_sounds():
    """The boomerang's: a whoosh as it is thrown, a whirring loop while it flies and a knock at each turn; the
    magnet's clank as it shows up. All in the "Effects" group (the loop marked so)."""
    write_wav("boomerang_start", mix(sweep(300, 1400, 0.35, 0.25), thud(0.12, 0.3)))
    write_wav("boomerang_loop", mix(sweep(500, 700, 1.0, 0.12), sweep(700, 500, 1.0, 0.08)))
    write_wav("boomerang_rico", seq(note(1500, 0.03, 0.3, attack=0.001, release=0.02, shape="pluck"),
                                    note(1100, 0.05, 0.2, attack=0.001, release=0.04, shape="pluck")))
    write_wav("magnet", mix(thud(0.2, 0.6), seq(bell(G4 * 2, 0.2, 0.3), bell(D5 * 2, 0.4, 0.25))))
    register_effects((("boomerang_start", False), ("boomerang_loop", True), ("boomerang_rico", False),
                      ("magnet", False)))


# Every scene's music: the mini-games' tables, the battle, the house. Each loops on a chord held through it.
GAMES_MUSIC = {
    "games_theme": ([G4, B4, D5, B4, A4, C5, E5, C5], [98.0, 123.5, 146.8], "pluck"),
    "battle_theme": ([E4, G4, A4, B4, A4, G4, E4, D4], [82.4, 98.0, 123.5], "soft"),
    "home_theme": ([C5, A4, F4, A4, G4, E4, C4, E4], [87.3, 110.0, 130.8], "soft"),
}
# The mix's levels under the player's volumes: music and effects together stay under the master limiter,
# and a find's chime stands over the music.
MUSIC_LEVEL, SOUND_LEVEL = 0.4, 0.6
# Playlist: its tracks, and the scenes (levels of CoreManagers/LevelsManager) that play it.
PLAYLISTS = {
    "MiniGames": (["games_theme"], [(7, "Scenes/Mahjong"), (8, "Scenes/Words"), (10, "Scenes/Pairs"),
                                    (11, "Scenes/Bingo"), (12, "Scenes/Puzzle"), (13, "Scenes/Flow"),
                                    (14, "Scenes/Editor")]),
    "Battle": (["battle_theme"], [(9, "Scenes/MemoryCards")]),
    "Home": (["home_theme"], [(5, "Scenes/PlayerRoom"), (6, "Scenes/CharCustomization")]),
    "HiddenObject": (["ho_theme"], [(4, "Scenes/Tutorial")]),
}


def register_effects(sounds):
    """Lists (name, loops) sounds in the audio manager's "Effects" group, each once."""
    path = os.path.join(OUT, "..", "CoreManagers", "AudioManager.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    manager = next(c for c in data["components"] if c["type"] == "AudioManager")
    effects = next(g for g in manager["soundGroups"] if g["name"] == "Effects")
    for name, loop in sounds:
        if not any(t["name"] == name for t in effects["sounds"]):
            entry = {"name": name, "soundType": 1, "path": "Audio/" + name}
            if loop:
                entry["loop"] = True
            effects["sounds"].append(entry)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def pendant_sounds():
    """The pendant's: a bright pick-up as it is taken and a soft shimmer looped while it is out, in the
    "Effects" group (the loop marked so)."""
    write_wav("amulet_take", seq(bell(E5 * 2, 0.15, 0.3), bell(B4 * 4, 0.35, 0.25)))
    write_wav("amulet_loop", mix(pad([E5, B4 * 2], 2.0, 0.12), sweep(900, 1100, 2.0, 0.05)))
    register_effects((("amulet_take", False), ("amulet_loop", True)))


def night_tools_sounds():
    """The flare's rising flash, and the beetle's: a click as it is taken, a buzz looped while it crawls and a
    whirr as it circles an object."""
    write_wav("booster_flashlight", mix(sweep(300, 1400, 0.6, 0.25), seq(thud(0.1, 0.4), bell(E5 * 2, 0.5, 0.25))))
    write_wav("bug_take", seq(note(E5, 0.04, 0.25, shape="pluck"), note(B4 * 2, 0.08, 0.2, shape="pluck")))
    write_wav("bug_loop", mix(note(110, 1.0, 0.08, attack=0.05, release=0.05), sweep(180, 200, 1.0, 0.05)))
    write_wav("bug_circle", mix(sweep(220, 440, 0.8, 0.12), sweep(440, 220, 0.8, 0.08)))
    register_effects((("booster_flashlight", False), ("bug_take", False), ("bug_loop", True), ("bug_circle", False)))


def games_music():
    # Written as WAV: a few seconds each, and the same bytes on every run.
    for name, (melody, chord, shape) in GAMES_MUSIC.items():
        write_wav(name, mix(tune(melody, 0.5, shape, 0.3), pad(chord, 4.0, 0.3)))


def link_playlists():
    """The tracks of GAMES_MUSIC in the audio manager's "Music" group, and each scene of PLAYLISTS linked to its
    playlist; entries already there are kept."""
    path = os.path.join(OUT, "..", "CoreManagers", "AudioManager.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    manager, container, linker = (next(c for c in data["components"] if c["type"] == t)
                                  for t in ("AudioManager", "PlaylistContainer", "SceneToPlaylistLinker"))
    manager["musicLevel"], manager["soundLevel"] = MUSIC_LEVEL, SOUND_LEVEL
    music = next(g for g in manager["soundGroups"] if g["name"] == "Music")
    for name in GAMES_MUSIC:
        if not any(t["name"] == name for t in music["sounds"]):
            music["sounds"].append({"name": name, "soundType": 0, "path": "Audio/" + name, "loop": True})
    for name, (tracks, scenes) in PLAYLISTS.items():
        if not any(p["Name"] == name for p in container["PlaylistsData"]):
            container["PlaylistsData"].append({"Name": name, "Tracks": [{"Name": t, "Group": "Music"} for t in tracks],
                                               "Loop": True, "Shuffle": False})
        for level, scene in scenes:
            if not any(link["levelID"] == level for link in linker["links"]):
                linker["links"].append({"levelID": level, "playlist": name, "levelPath": scene})
    linker["links"].sort(key=lambda link: link["levelID"])
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
