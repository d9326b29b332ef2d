"""Reads every text the hearing mode tells as a Japanese voice would, with MeCab and the NAIST
Japanese dictionary (what Open JTalk, the voice a Linux lab gives Orca, reads a text with): no
letter, sign or digit of them may be read by its code or skipped.
Usage: readings_test.py path/to/told_texts"""

import subprocess
import sys

# Marks a voice reads as a pause, not as a word: the point and comma, brackets, spaces, the colon.
PAUSES = {"句点", "読点", "括弧開", "括弧閉", "空白"}
PAUSE_SIGNS = {"：", ":"}
# The dictionary reads a minus sign as ひく, subtract: a negative number is said with マイナス.
MINUS_SIGNS = {"−", "－", "-"}


def kana(text):
    return all("\u3041" <= c <= "\u30ff" for c in text)


def unread(surface, features):
    """Why a token of MeCab's output is not read as a word, or None."""
    kind, detail = features[0], features[1]
    reading = features[7] if len(features) > 7 else "*"
    if surface in MINUS_SIGNS:
        return "a minus sign, read ひく"
    if kind == "記号" and (detail in PAUSES or surface in PAUSE_SIGNS):
        return None
    if reading == "*":
        # A word the dictionary lacks is read as written only where it is written in kana.
        return None if kana(surface) else "unknown to the dictionary"
    if kind == "記号" and reading == surface:
        return "a sign with no reading"
    return None


def main(program):
    texts = sorted(set(subprocess.run([program], check=True, capture_output=True,
                                      text=True).stdout.splitlines()))
    if len(texts) < 20:
        sys.exit(f"only {len(texts)} texts told")
    parsed = subprocess.run(["mecab"], input="\n".join(texts) + "\n", check=True,
                            capture_output=True, text=True).stdout
    faults = []
    sentences = iter(texts)
    text = next(sentences)
    for line in parsed.splitlines():
        if line == "EOS":
            text = next(sentences, None)
            continue
        surface, _, rest = line.partition("\t")
        why = unread(surface, rest.split(","))
        if why:
            faults.append(f"「{surface}」 {why}, in: {text}")
    print(f"{len(texts)} texts read")
    if faults:
        sys.exit("\n".join(sorted(set(faults))))


if __name__ == "__main__":
    main(sys.argv[1])
