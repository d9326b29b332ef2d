"""Plays a row of sounds of the hearing mode in the running program with xdotool, back to back and
spaced, while the sink's monitor is recorded, and hears each one in the recording as the program
makes it (zahyou_picture --sound after the same keys): found there, in order; one that follows
silence from its first sample on; one given time to end to its last; one cut short, by a key or by
leaving the mode, without a crack.
Usage: sounds_in_a_row.py ZAHYOU_PICTURE WORK_FOLDER  (the program's window focused, in the
hearing mode after the keys of ALREADY; PULSE_SERVER set)"""

import array
import pathlib
import subprocess
import sys
import time

RATE = 48000
FRAME = 4
ALREADY = ["hear:Alt+T:0", "hear:h:0"]
# Each key as xdotool presses it, as zahyou_picture names it (None for no action of the window's
# but on its own widget), and the seconds until the next key: a point sounds 0.3 s, a sweep at
# speed 9 2.2 s. No two sounds are the same, so that none is taken for another: the point never
# comes back to where it was, nor to where both curves are off the area, and each sweep has a
# speed of its own.
SPACED, CUT = 0.45, 0.12


def sweep(speed, pause):
    return [(str(speed), f"hear:{speed}:0", 0.05), ("h", "hear:h:0", pause)]


TABLE = (
    [("Right", "hear:ArrowRight:0", SPACED)] * 10
    + [("Home", "hear:Home:0", SPACED)]
    + [("Right", "hear:ArrowRight:0", CUT)] * 8
    + [("Right", "hear:ArrowRight:0", SPACED)]
    + sweep(1, 0.6) + [("shift+Right", "hear:ArrowRight:1", SPACED)]
    + sweep(8, 0.6) + [("shift+Right", "hear:ArrowRight:1", SPACED)]
    + sweep(7, 0.6) + [("shift+Right", "hear:ArrowRight:1", SPACED)]
    + sweep(6, 0.5) + [("Escape", "hear:Escape:0", 0.3), ("alt+t", "hear:Alt+T:0", 0.3)]
    + [("End", "hear:End:0", SPACED)]
    + [("Left", "hear:ArrowLeft:0", CUT), ("Left", "hear:ArrowLeft:0", SPACED)]
    # Out and in again with Shift+Alt+T, and with Alt+T from the function list's open drop-down.
    + [("Escape", "hear:Escape:0", 0.3), ("shift+alt+t", "hear:Alt+T:0", 0.3)]
    + sweep(5, 0.5) + [("Escape", "hear:Escape:0", 0.3), ("alt+Down", None, 0.3)]
    + [("alt+t", "hear:Alt+T:0", 0.3), ("Left", "hear:ArrowLeft:0", SPACED)]
    + sweep(4, 0.25) + sweep(3, 0.25) + sweep(2, 0.25) + sweep(9, 2.7)
)
SOUNDING = ("hear:ArrowRight", "hear:ArrowLeft", "hear:h", "hear:Home", "hear:End")
# A piece of a sound that is found in the recording only where that sound plays.
PIECE = RATE // 100 * FRAME
# Silence before a sound's first sample: it starts on its own.
SILENCE = RATE // 50 * FRAME
# After a cut, the fade and what the next sound's start adds to it.
AFTER_CUT = RATE // 50 * FRAME


def play(folder):
    """Presses the table's keys while the monitor is recorded; the recording's bytes."""
    path = folder / "row.raw"
    with open(path, "wb") as out:
        recorder = subprocess.Popen(
            ["parec", "--latency-msec=20", "-d", "kinji.monitor", "--raw", "--format=s16le",
             "--rate=48000", "--channels=2"], stdout=out)
        # The monitor's first frames come a second or two after parec starts.
        deadline = time.monotonic() + 10
        while path.stat().st_size == 0 and time.monotonic() < deadline:
            time.sleep(0.05)
        time.sleep(0.3)
        for key, _, pause in TABLE:
            subprocess.run(["xdotool", "key", key], check=True)
            time.sleep(pause)
        time.sleep(0.5)
        recorder.terminate()
        recorder.wait()
    return path.read_bytes()


def reference(tool, actions, folder):
    out = folder / "reference.raw"
    subprocess.run([tool, "--sound", str(out), *actions], check=True)
    return out.read_bytes()


def first_sound(raw):
    """The byte offset of the first frame that is not silent."""
    return next((at for at in range(0, len(raw), FRAME) if any(raw[at : at + FRAME])), len(raw))


def largest_step(raw):
    """The largest step from one sample to the next of the same channel."""
    samples = array.array("h", raw)
    return max((abs(samples[k + 2] - samples[k]) for k in range(len(samples) - 2)), default=0)


def locate(recording, sound, after):
    """Where the sound's frame 0 lies in the recording, found by a piece of it that sounds, from
    `after` on, and the stretch of the sound (byte offsets) that the recording holds unchanged
    there; None when no piece of it is there."""
    for piece in range(first_sound(sound), len(sound) - PIECE, PIECE):
        if not any(sound[piece : piece + PIECE]):
            continue
        found = recording.find(sound[piece : piece + PIECE], after)
        while found >= 0 and found % FRAME:
            found = recording.find(sound[piece : piece + PIECE], found + 1)
        if found < 0:
            continue
        at = found - piece
        begin, end = piece, piece + PIECE
        same = lambda k: at + k >= 0 and recording[at + k : at + k + FRAME] == sound[k : k + FRAME]
        while begin > 0 and same(begin - FRAME):
            begin -= FRAME
        while end < len(sound) and same(end):
            end += FRAME
        return at, begin, end
    return None


def main(tool, folder):
    folder = pathlib.Path(folder)
    recording = play(folder)
    actions, sounds, waited = list(ALREADY), [], 0.0
    for key, action, pause in TABLE:
        if action:
            actions.append(action)
        if action and action.startswith(SOUNDING):
            sounds.append([key, reference(tool, actions, folder), 0.0])
        if sounds:
            sounds[-1][2] += pause
    made = [sound for _, sound, _ in sounds]
    if len(set(made)) < len(made) or not all(any(sound) for sound in made):
        sys.exit("the table's sounds are not all different and sounding")
    faults, after = [], 0
    for k, (key, sound, time_given) in enumerate(sounds):
        name = f"sound {k + 1} ({key})"
        seconds = lambda offset: f"{offset / FRAME / RATE * 1000:.1f} ms"
        located = locate(recording, sound, after)
        if located is None:
            faults.append(f"{name} is not heard")
            continue
        at, begin, end = located
        print(f"{name} at {at / FRAME / RATE:.3f} s: its {seconds(begin)} to {seconds(end)} "
              f"of {seconds(len(sound))}")
        start = first_sound(sound)
        if not any(recording[max(0, at + start - SILENCE) : at + start]) and begin > start:
            faults.append(f"{name} loses its first {seconds(begin - start)}")
        if time_given > len(sound) / FRAME / RATE + 0.1 and end < len(sound):
            faults.append(f"{name} stops at {seconds(end)} of {seconds(len(sound))}")
        if end < len(sound):
            cut = recording[at + end - FRAME : at + end + AFTER_CUT]
            following = sounds[k + 1][1] if k + 1 < len(sounds) else b""
            own = largest_step(sound) + largest_step(following)
            if largest_step(cut) > own:
                faults.append(f"{name} cracks where it is cut short: a step of "
                              f"{largest_step(cut)}, the sounds' own at most {own}")
        after = at + end
    print(f"{len(sounds)} sounds, {len(recording) / FRAME / RATE:.1f} s recorded")
    if faults:
        sys.exit("\n".join(faults))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
