#!/usr/bin/python3
"""A short session of the desktop window under valgrind's memcheck, in a real X server (Xvfb): the
user actions of SESSION, one a line, handed to faces_desktop. Fails on any use of an uninitialised
value or any invalid access in the program's own code: an error whose stack has a frame of the
program among its innermost three. Errors wholly inside the system's libraries (the X client
library writing padding bytes, say) are not the program's, and leaks are not looked for.

Usage: memcheck_session.py FACES_DESKTOP SESSION
"""

import pathlib
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

# Frames searched for the program's own, from the innermost.
INNERMOST = 3


def own_frames(error, program):
    frames = error.find("stack").findall("frame")[:INNERMOST]
    return [frame for frame in frames if frame.findtext("obj") == program]


def describe(frame):
    where = frame.findtext("file")
    line = frame.findtext("line")
    return f"{frame.findtext('fn', '?')} ({where}:{line})" if where else frame.findtext("fn", "?")


def main():
    program = str(pathlib.Path(sys.argv[1]).resolve())
    session = pathlib.Path(sys.argv[2])
    with tempfile.TemporaryDirectory() as folder:
        command = [
            "xvfb-run", "-a", "-s", "-screen 0 1280x800x24",
            "valgrind", "--tool=memcheck", "--leak-check=no", "--track-origins=yes",
            "--xml=yes", f"--xml-file={folder}/memcheck.%p.xml", program,
        ]
        environment = {"QT_QPA_PLATFORM": "xcb", "XDG_RUNTIME_DIR": folder, "PATH": "/usr/bin:/bin",
                       "HOME": folder}
        with session.open("rb") as actions:
            run = subprocess.run(command, stdin=actions, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, env=environment, timeout=600, check=False)
        answers = run.stdout.decode(errors="replace").splitlines()
        # One answer a line of the session, and the layout first.
        expected = 1 + sum(1 for line in session.read_text(encoding="utf-8").splitlines() if line)
        if run.returncode != 0 or len(answers) != expected:
            print(f"faces_desktop ended with {run.returncode} after {len(answers)} of {expected} "
                  f"answers:\n{run.stderr.decode(errors='replace')}")
            return 1
        found = []
        for report in pathlib.Path(folder).glob("memcheck.*.xml"):
            for error in ElementTree.parse(report).getroot().iter("error"):
                if error.findtext("kind", "").startswith("Leak_"):
                    continue
                frames = own_frames(error, program)
                if frames:
                    found.append(f"{error.findtext('kind')}: {error.findtext('what') or ''}"
                                 f"{error.findtext('xwhat/text') or ''} at {describe(frames[0])}")
    for line in found:
        print(line)
    print(f"{len(answers) - 1} actions, {len(found)} errors in the program's own code")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
