#!/usr/bin/python3
"""Makes the browser edition's one file: the page, its styles and script, the program compiled to
WebAssembly (emscripten's script with the module inside it) and the window's three Japanese
fonts, cut down to the characters that the window's texts use and renamed as the fonts' licence
asks of a changed font, with that licence inside the page; the program's icon; the table of the
functions the module exports, read from their declarations (exports.h), which the page's script
calls by it; the fonts' advance widths, by which it places the captions' characters; and a
Content-Security-Policy that allows the page's own scripts and style alone, by their hashes, and
WebAssembly. Beside the one file it writes what a school's web server needs besides: the service
worker that keeps the page for use with no network, the web app manifest and the icon it names.

Usage: make_page.py --module kinji_web.js --exports exports.h --out kinji.html --texts FILE...
(files whose characters the fonts must hold)
"""

import argparse
import base64
import hashlib
import io
import json
import pathlib
import re
import shutil

from fontTools import subset
from fontTools.ttLib import TTFont

HERE = pathlib.Path(__file__).resolve().parent

# The window's fonts as the page names them, and the fonts they are cut from.
FONTS = [
    ("kinji PGothic", "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"),
    ("kinji Gothic", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"),
    ("kinji Mincho", "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf"),
]
LICENCE = pathlib.Path("/usr/share/doc/fonts-ipafont-gothic/copyright")
# The program's own icon, as the desktop entry shows it.
ICON = HERE.parent / "packaging" / "io.github.kinji.Kinji.svg"


def characters(paths):
    """Every character of the texts, and printable ASCII, which the user may type."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in paths:
        chars.update(c for c in pathlib.Path(path).read_text(encoding="utf-8") if ord(c) > 0x7F)
    return "".join(sorted(chars))


def font_face(family, path, text):
    """An @font-face rule with the cut-down font as a data URI."""
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = TTFont(path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    # A changed font may not carry the original's name.
    for record in font["name"].names:
        if record.nameID in (1, 4, 16, 21):
            record.string = family
        elif record.nameID in (3, 6, 20):
            record.string = family.replace(" ", "-")
    data = io.BytesIO()
    subset.save_font(font, data, options)
    encoded = base64.b64encode(data.getvalue()).decode("ascii")
    return (
        f'@font-face {{ font-family: "{family}"; '
        f'src: url(data:font/woff2;base64,{encoded}) format("woff2"); }}'
    )


def advance_widths(text):
    """{family: {advance in ems: the characters of the texts with that advance}} for each font,
    by which the page places a caption's characters as the desktop lays them out."""
    table = {}
    for family, path in FONTS:
        font = TTFont(path)
        glyphs = font.getBestCmap()
        units = font["head"].unitsPerEm
        groups = {}
        for c in text:
            if ord(c) in glyphs:
                advance = font["hmtx"][glyphs[ord(c)]][0] / units
                groups[repr(advance)] = groups.get(repr(advance), "") + c
        table[family] = groups
    return table


# A declaration in exports.h: its result, its name and its parameters, each on one line.
DECLARATION = re.compile(r"^(?P<result>[\w:]+(?:\s*\*)?|const [\w:]+\s*\*)\s*"
                         r"(?P<name>Kinji\w+)\((?P<parameters>[^)]*)\);", re.MULTILINE)


def kind_of(declared):
    """How the page passes a C type: a text (a UTF-8 string in the module's memory, which the page
    allocates), a boolean, a number (also an address), or nothing."""
    declared = " ".join(declared.split())
    if declared == "void":
        return None
    if declared == "const char*" or declared == "const char *":
        return "text"
    if declared == "bool":
        return "boolean"
    if re.fullmatch(r"(const )?[\w:]+( ?\*)?", declared):
        return "number"
    raise SystemExit(f"make_page: no way to pass {declared!r}")


def exports_table(header):
    """{name: [result, [parameter, ...]]} for every function exports.h declares."""
    table = {}
    for match in DECLARATION.finditer(pathlib.Path(header).read_text(encoding="utf-8")):
        parameters = [p.strip() for p in match["parameters"].split(",") if p.strip()]
        types = [re.sub(r"\s*\b\w+$", "", p) for p in parameters]
        table[match["name"]] = [kind_of(match["result"]), [kind_of(t) for t in types]]
    if not table:
        raise SystemExit(f"make_page: {header} declares no function")
    return table


# What a server serves beside the page, by the names the page and the worker use.
BESIDE = {"kinji-sw.js": HERE / "service_worker.js", "kinji.webmanifest": HERE / "kinji.webmanifest",
          "kinji.svg": ICON}


def script_json(value):
    """JSON that may stand inside a script element."""
    return json.dumps(value, ensure_ascii=False).replace("<", "\\u003c")


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def content_security_policy(page):
    """Only the page's inline scripts and style, data: fonts and images, WebAssembly, and from
    its own server the worker, the manifest and its icon; nothing else is fetched or run. The page
    fetches nothing itself: connect-src 'self' lets a tool read its server's files from the page
    (Lighthouse reads robots.txt so)."""
    scripts = re.findall(r"<script>(.*?)</script>", page, re.DOTALL)
    styles = re.findall(r"<style>(.*?)</style>", page, re.DOTALL)
    return "; ".join([
        "default-src 'none'",
        "script-src " + " ".join(map(digest, scripts)) + " 'wasm-unsafe-eval'",
        "style-src " + " ".join(map(digest, styles)),
        "font-src data:", "img-src data: 'self'", "worker-src 'self'", "manifest-src 'self'",
        "connect-src 'self'",
        "base-uri 'none'", "form-action 'none'",
    ])


def licence_note():
    text = LICENCE.read_text(encoding="utf-8")
    note = (
        "The fonts kinji PGothic, kinji Gothic and kinji Mincho in this page are IPAPGothic,\n"
        "IPAGothic and IPAMincho, cut down to the characters of kinji's window and renamed.\n"
        "They are licensed under the IPA Font License Agreement v1.0 below. The original fonts\n"
        "replace them unchanged: name the original font files (Debian's fonts-ipafont-gothic\n"
        "and fonts-ipafont-mincho) in the three @font-face rules of this page instead of the\n"
        "data they hold.\n\n"
    )
    return (note + text).replace("</", "<\\/")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--module", required=True)
    parser.add_argument("--exports", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--texts", nargs="+", required=True)
    args = parser.parse_args()

    text = characters(args.texts + [HERE / "page.html", HERE / "fonts.js", HERE / "page.js"])
    fonts = "\n".join(font_face(family, path, text) for family, path in FONTS)
    page = (HERE / "page.html").read_text(encoding="utf-8")
    module = pathlib.Path(args.module).read_text(encoding="utf-8")
    icon = base64.b64encode(ICON.read_bytes()).decode("ascii")
    parts = {
        "<!--ICON-->": f'<link rel="icon" type="image/svg+xml" href="data:image/svg+xml;base64,{icon}">',
        "<!--FONT-LICENCE-->": '<script type="text/plain" id="font-licence">\n'
        + licence_note()
        + "\n</script>",
        "/*FONTS*/": fonts,
        "/*STYLES*/": (HERE / "page.css").read_text(encoding="utf-8"),
        "/*MODULE*/": module.replace("</script", "<\\/script"),
        "/*READ-FONTS*/": (HERE / "fonts.js").read_text(encoding="utf-8"),
        "/*PAGE*/": (HERE / "page.js").read_text(encoding="utf-8")
        .replace("/*EXPORTS*/", json.dumps(exports_table(args.exports)), 1)
        .replace("/*ADVANCES*/", script_json(advance_widths(text)), 1),
    }
    for marker, content in parts.items():
        if page.count(marker) != 1:
            raise SystemExit(f"make_page: {marker} must appear once in page.html")
        page = page.replace(marker, content)
    policy = f'<meta http-equiv="Content-Security-Policy" content="{content_security_policy(page)}">'
    page = page.replace("<!--CSP-->", policy, 1)
    out = pathlib.Path(args.out)
    out.write_text(page, encoding="utf-8")
    for name, source in BESIDE.items():
        shutil.copyfile(source, out.parent / name)


if __name__ == "__main__":
    main()
