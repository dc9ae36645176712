#!/usr/bin/env python3
"""Checks what the end-to-end run of the panel (tools/e2e_panel.sh) sent.

Usage: e2e_panel_records.py [--never-sent TEXT]... RECORDS PAL_JSON
                            REMEMBERED_INI KEY=VALUE...

RECORDS is the stand-in's /__requests list; PAL_JSON the settings schema of
the skin; REMEMBERED_INI the panel's remembered settings file; each KEY=VALUE
is an editor row the run changed, with the text typed into it. Each TEXT was
typed where it must not land (with the confirmation popup open): it may
appear in no request and not in the remembered file.

The custom set expected is worked out here from the schema alone: one pair per
key in schema order, a repeated key keeping its first place and its last row's
value, each row at its starting value unless the run changed it. Exits 1 with
every difference listed.
"""

import json
import os
import stat
import sys

SECTION = "[/Script/Pal.PalGameWorldSettings]"
VERIFY = ("GET", "/api/zr_supplier/v1/token/verify")
UPDATE = ("POST", "/api/zr_supplier/v1/server/config/update")
REBOOT = ("POST", "/api/zr_supplier/v1/server/reboot")
# The service's base address and this path are joined as they are: two slashes.
WIPE = ("DELETE", "//api/zr_supplier/v1/server/delete/onfile")
TOKEN = "ok"


def starting_value(entry):
    """The value a row gives back when nobody touched it (first run)."""
    kind, default = entry["type"], entry["default_value"]
    if kind == 0:
        if entry.get("is_string"):
            return '"' + default.replace('"', "") + '"'
        return default
    if kind == 1:
        return "True" if default.lower() == "true" else "False"
    if kind == 2:
        values = [choice["value"] for choice in entry["drop_values"]]
        if default not in values:
            raise SystemExit(f"schema: {entry['key']} starts on no choice")
        return default
    raise SystemExit(f"schema: {entry['key']} has unknown type {kind}")


def custom_pairs(schema, edits):
    pairs = {}  # insertion order is the list's order
    for entry in schema["configs"]:
        pairs[entry["key"]] = edits.get(entry["key"], starting_value(entry))
    unknown = set(edits) - set(pairs)
    if unknown:
        raise SystemExit(f"edited keys not in the schema: {sorted(unknown)}")
    return ",".join(f"{key}={value}" for key, value in pairs.items())


def strings_of(value):
    """Every text inside a decoded JSON value."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from strings_of(item)
    elif isinstance(value, dict):
        for item in value.values():
            yield from strings_of(item)


def first_difference(got, expected):
    """Where two byte strings part, with a little of each around it."""
    at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b),
              min(len(got), len(expected)))
    start = max(0, at - 30)
    return (f"they differ at byte {at} of {len(got)} (expected {len(expected)}):\n"
            f"  got      ...{got[start:at + 40]!r}\n"
            f"  expected ...{expected[start:at + 40]!r}")


def parse_arguments(args):
    never_sent = []
    while args and args[0] == "--never-sent":
        if len(args) < 2:
            raise SystemExit("--never-sent needs a text")
        never_sent.append(args[1])
        args = args[2:]
    if len(args) < 3:
        raise SystemExit(__doc__)
    return never_sent, args


def main():
    never_sent, args = parse_arguments(sys.argv[1:])
    records_path, schema_path, ini_path, *edit_args = args
    edits = dict(arg.split("=", 1) for arg in edit_args)
    with open(records_path, encoding="utf-8") as f:
        records = json.load(f)
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)

    pairs = custom_pairs(schema, edits)
    custom_text = f"{SECTION}\r\nOptionSettings=({pairs})"
    # (method, path), the config text or None, what it stands for.
    expected = [
        (VERIFY, None, "run 1: the rejected token", "expired"),
        (VERIFY, None, "run 1: the good token", TOKEN),
        (UPDATE, custom_text, "run 1: the custom set", TOKEN),
        (VERIFY, None, "run 2: the good token", TOKEN),
        (UPDATE, custom_text, "run 2: the remembered custom set", TOKEN),
        (WIPE, None, "run 2: wiping the saves", TOKEN),
        (REBOOT, None, "run 2: the restart", TOKEN),
    ]

    faults = []
    if len(records) != len(expected):
        faults.append(f"{len(records)} requests recorded, {len(expected)} expected: "
                      + ", ".join(f"{r['method']} {r['path']}" for r in records))
    for index, (record, (call, text, what, token)) in enumerate(zip(records, expected)):
        def fault(message):
            faults.append(f"request {index + 1} ({what}): {message}")

        if (record["method"], record["path"]) != call:
            fault(f"{record['method']} {record['path']}, expected {call[0]} {call[1]}")
        tokens = [value for name, value in record["headers"] if name.lower() == "token"]
        names = [name for name, _ in record["headers"] if name.lower() == "token"]
        if tokens != [token] or names != ["Token"]:
            fault(f"Token headers {list(zip(names, tokens))}, expected [('Token', {token!r})]")
        body = bytes.fromhex(record["body_hex"])
        if text is None:
            if body or record["params"]:
                fault(f"a body {body[:80]!r} where none belongs")
            continue
        wanted = b"config=" + text.encode("utf-8")
        if body != wanted:
            fault("the body is not config= and the settings text as it stands; "
                  + first_difference(body, wanted))
        elif record["params"] != [["config", text]]:
            fault(f"the body decodes to {record['params']!r}")

    # Text typed with the popup open reached nothing.
    for text in never_sent:
        for index, record in enumerate(records):
            if any(text in value for value in strings_of(record)) or \
                    text.encode("utf-8").hex() in record["body_hex"]:
                faults.append(f"request {index + 1} carries {text!r}, typed with the popup open")
        try:
            with open(ini_path, encoding="utf-8") as f:
                if text in f.read():
                    faults.append(f"{ini_path} remembers {text!r}, typed with the popup open")
        except OSError:
            pass  # reported below

    # The set remembered for the next run: the pairs in parentheses.
    try:
        mode = stat.S_IMODE(os.stat(ini_path).st_mode)
        with open(ini_path, encoding="utf-8") as f:
            lines = [line.strip() for line in f]
        if mode & 0o077:
            faults.append(f"{ini_path} has mode {mode:o}; others may read it")
        values = [line.split("=", 1)[1].strip() for line in lines
                  if line.split("=", 1)[0].strip() == "OptionSettings"]
        if SECTION not in lines or len(values) != 1:
            faults.append(f"{ini_path} holds {lines!r}")
        elif values[0] != f"({pairs})":
            faults.append(f"{ini_path} remembers another set; "
                          + first_difference(values[0].encode(), f"({pairs})".encode()))
    except OSError as error:
        faults.append(f"no remembered settings: {error}")

    for line in faults:
        print("e2e records: " + line, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
