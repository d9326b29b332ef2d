"""Checks a recording of 16-bit stereo at 48 kHz: one stretch of sound of about the seconds given,
louder on the left in its first tenth and on the right in its last.
Usage: sound_moves.py FILE SECONDS"""

import array
import sys

RATE = 48000


def main(path, seconds):
    samples = array.array("h", open(path, "rb").read())
    left, right = samples[0::2], samples[1::2]
    heard = [k for k in range(len(left)) if left[k] or right[k]]
    if not heard:
        sys.exit("no sound at all")
    length = (heard[-1] - heard[0] + 1) / RATE
    print(f"sound from {heard[0] / RATE:.2f} s for {length:.2f} s")
    if abs(length - seconds) > 0.3:
        sys.exit(f"the sound lasts {length:.2f} s, not {seconds} s")
    tenth = (heard[-1] - heard[0]) // 10
    energy = lambda channel, start: sum(v * v for v in channel[start : start + tenth])
    first, last = heard[0], heard[-1] - tenth
    print("first tenth left/right", energy(left, first), energy(right, first))
    print("last tenth left/right", energy(left, last), energy(right, last))
    if not energy(left, first) > 4 * energy(right, first):
        sys.exit("the sweep does not begin on the left")
    if not energy(right, last) > 4 * energy(left, last):
        sys.exit("the sweep does not end on the right")


if __name__ == "__main__":
    main(sys.argv[1], float(sys.argv[2]))
