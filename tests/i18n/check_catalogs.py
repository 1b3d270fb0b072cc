#!/usr/bin/env python3
"""Checks the merged catalogs of the build: every text of the template is translated (none missing, none fuzzy),
a translation keeps the placeholders of its English text (msgfmt --check has seen to the line ends), and within
each dialog every key
letter (the character after a single '&') is used once, in English and in every language.

Usage: check_catalogs.py <merged .po>...   (the build's po/<domain>/<language>.po)
A dialog is the part of a context before its '/': "IDD_TEXT_PAGE/IDC_TEXT_BOLD" belongs to IDD_TEXT_PAGE; a
context without '/' (the colour chooser's) is one dialog of its own."""
import re
import sys


def entries(path):
    """(flags, context, msgid, msgstr) of each entry but the header, in file order."""
    out = []
    for block in open(path, encoding="utf-8").read().split("\n\n"):
        fields, flags, current = {}, set(), None
        for line in block.splitlines():
            if line.startswith("#,"):
                flags |= {f.strip() for f in line[2:].split(",")}
            elif line.startswith("#~"):
                current = None  # an obsolete entry
                fields = {}
                break
            m = re.match(r'^(msgctxt|msgid|msgstr) (".*")$', line)
            if m:
                current = m.group(1)
                fields[current] = eval(m.group(2))
            elif line.startswith('"') and current:
                fields[current] += eval(line)
        if fields.get("msgid"):
            out.append((flags, fields.get("msgctxt"), fields["msgid"], fields.get("msgstr", "")))
    return out


def key_letter(text):
    i = 0
    while i + 1 < len(text):
        if text[i] == "&":
            if text[i + 1] == "&":
                i += 2
                continue
            return text[i + 1].lower()
        i += 1
    return None


def placeholders(text):
    return sorted(re.findall(r"%[-+ #0-9.]*[sdiuxXcf%]", text))


def main(paths):
    faults = []
    for path in paths:
        letters = {}  # (dialog, which) -> {letter: text}
        for flags, context, msgid, msgstr in entries(path):
            where = f"{path}: {context + ' | ' if context else ''}{msgid!r}"
            if not msgstr:
                faults.append(f"{where}: not translated")
                continue
            if "fuzzy" in flags:
                faults.append(f"{where}: marked fuzzy")
            if placeholders(msgid) != placeholders(msgstr):
                faults.append(f"{where}: the placeholders differ in {msgstr!r}")
            if context is None or context in ("tab", "toggle"):
                continue
            dialog = context.split("/")[0]
            english, translated = key_letter(msgid), key_letter(msgstr)
            if (english is None) != (translated is None):
                faults.append(f"{where}: {msgstr!r} must have a key letter exactly where the English has one")
            for which, letter, text in (("English", english, msgid), ("translation", translated, msgstr)):
                if letter is None:
                    continue
                seen = letters.setdefault((dialog, which), {})
                if letter in seen and seen[letter] != text:
                    faults.append(f"{path}: {dialog}: the key letter '{letter}' of {text!r} ({which}) is "
                                  f"already that of {seen[letter]!r}")
                seen[letter] = text
    for fault in faults:
        print(fault)
    print(f"{len(paths)} catalogs checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
