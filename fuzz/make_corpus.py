#!/usr/bin/env python3
"""Writes the seed corpus of the parse, combat and party fuzz targets: every
string the tests feed the reader, the twenty fighter lines and some realistic
monsters of our own, alone and in pairs of groups, parties of fighters and
other heroes against them, and whole fight files. Run from anywhere; rewrites
fuzz/corpus/parse_fuzzer, fuzz/corpus/combat_fuzzer, fuzz/corpus/party_fuzzer
and fuzz/corpus/fight_fuzzer deterministically."""

import hashlib
import pathlib
import re
import shutil

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"

MONSTERS = [
    "Ogre: Init -1; AC 16; HD 4d8+8; Spd 30; Atk huge greatclub +8 (2d6+7), or large javelin +1 (1d8+5); SQ -",
    "Goblin: CR 1/3; AC 15; HD 1d8+1; Init +1; Spd 30; Atk morningstar +2 (1d6), or javelin +3 (1d4); AL NE",
    "Kobold: CR 1/4; AC 15; HD 1d8; Spd 30; Atk spear +1 (1d6-1), or sling +3 (1d3); AL LE",
    "Orc: CR 1/2; AC 13; HD 1d8+1; Init +0; Spd 30; Atk falchion +4 (2d4+4/18-20), or javelin +1 (1d6+3); AL CE",
    "Dire Wolf: CR 3; AC 14; HD 6d8+18; Init +2; Spd 50; Atk bite +11 (1d8+10); SQ scent",
    "Troll: CR 5; AC 16; HD 6d8+36; Init +2; Spd 30; Atk 2 claws +9 (1d6+6), bite +4 (1d6+3); SQ regeneration 5",
    "Ettin : CR 6 ; AC 18 ; 65 hp ; Init +3 ; Spd 40 ; Atk morningstar +12/+7 (2d6+6), or javelin +5 (1d8+6)",
    "Owlbear: CR 4; AC 15; HD 5d10+25; Init +1; Spd 30; Full Atk 2 claws +9 (1d6+5), bite +4 (1d8+2); Atk claw +9 (1d6+5)",
    "Wyvern: CR 6; AC 18; HD 7d12+14; Spd 20, fly 60; Atk sting +10 (1d6+4 plus poison, DC 17), or bite +10 (2d8+4)",
    "Giant Spider: AC 14; hp 52; Init +3; Atk bite +9 (2d6+4 plus poison); AL N",
    "Skeleton Archer: AC 13; HD 1d12; Atk scimitar +1 (1d6+1/18-20), or shortbow +1 (1d6/x3)",
    "Ogre Mage: AC 18; HD 5d8+15; Init \xe2\x80\x931; Atk greatsword +7 (3d6+7/19\xe2\x80\x9320), or longbow +2 (2d6/\xc3\x973)",
    "Dragon, young red: CR 10; AC 23; HD 16d12+64; Atk bite +25 (2d8+9), 2 claws +20 (1d8+4), 2 wings +20 (1d6+4), tail slap +20 (1d8+13)",
    "Rat swarm: AC 14; HD 4d8; Atk swarm (1d6 plus disease); SQ half damage from slashing",
    "Iron golem: AC 30; HD 18d10+30; SR 35; Atk 2 slams +23 (2d10+11/19-20/x3)",
]


def literals(source: str):
    """C++ string literals of a source file, escapes decoded to bytes."""
    for m in re.finditer(r'"((?:[^"\\\n]|\\.)*)"', source):
        raw = m.group(1)
        out = bytearray()
        i = 0
        while i < len(raw):
            c = raw[i]
            if c == "\\" and i + 1 < len(raw):
                n = raw[i + 1]
                if n == "x":
                    h = re.match(r"[0-9a-fA-F]{1,2}", raw[i + 2:])
                    out.append(int(h.group(0), 16))
                    i += 2 + len(h.group(0))
                    continue
                out += {"n": b"\n", "t": b"\t", "r": b"\r", "0": b"\0", "v": b"\v", "f": b"\f"}.get(n, n.encode())
                i += 2
                continue
            out += c.encode()
            i += 1
        yield bytes(out)


def main():
    # The monsters are written byte for byte (\xNN escapes hold UTF-8 bytes).
    blocks = {monster.encode("latin-1") for monster in MONSTERS}
    fighters = (ROOT / "sim" / "fighter_table.cpp").read_text()
    blocks.update(b for b in literals(fighters) if b.startswith(b"Ftr"))
    for test in sorted((ROOT / "tests").rglob("*.cpp")):
        for lit in literals(test.read_text(encoding="utf-8")):
            if len(lit) >= 2 and (b":" in lit or b"(" in lit or b"d" in lit or b"+" in lit):
                blocks.add(lit)

    # Only the folders written here: convert_fuzzer's layout examples are kept by hand.
    parse = CORPUS / "parse_fuzzer"
    combat = CORPUS / "combat_fuzzer"
    shutil.rmtree(parse, ignore_errors=True)
    shutil.rmtree(combat, ignore_errors=True)
    parse.mkdir(parents=True)
    combat.mkdir(parents=True)
    for block in sorted(blocks):
        name = hashlib.sha1(block).hexdigest()[:16]
        (parse / name).write_bytes(block)
        digest = hashlib.sha1(block).digest()
        # Level, monster count and group from the block's own hash, so each
        # block meets a spread of fighters.
        for k in range(2):
            prefix = bytes([digest[3 * k] % 20, 1 + digest[3 * k + 1] % 7, digest[3 * k + 2] & 1])
            (combat / f"{name}-{k}").write_bytes(prefix + block)
    # Encounters of two groups: consecutive monsters, one a line, with both
    # counts in the second byte.
    for i in range(len(MONSTERS) - 1):
        pair = (MONSTERS[i] + "\n" + MONSTERS[i + 1]).encode("latin-1")
        prefix = bytes([(7 * i) % 20, 1 + i % 7 + 8 * (1 + (i + 3) % 7), i & 1])
        (combat / f"mixed-{i:02d}").write_bytes(prefix + pair)
    write_parties()
    write_fights()
    print(f"{len(blocks)} stat blocks")


HEROES = [
    "Cleric: AC 18; HD 6d8+6; Atk heavy mace +6 (1d8+2), or light crossbow +4 (1d8/19)",
    "Wizard: AC 12; HD 6d4+6; Atk dagger +2 (1d4), or ray +5 (2d6)",
    "Rogue: AC 16; 33 hp; Atk rapier +8 (1d6+1/18-20), or shortbow +8 (1d6/x3)",
]


def write_fights():
    """fight_fuzzer: whole fight files, as the window, the page and --encounter read them."""
    fights = CORPUS / "fight_fuzzer"
    shutil.rmtree(fights, ignore_errors=True)
    fights.mkdir(parents=True)
    settings = ["reach: ranged", "targeting: focus", "fighters: 3", "combats: 2000", "seed: 5"]
    for i in range(len(MONSTERS) - 1):
        lines = [f"# fight {i}", f"{1 + i % 5} x {MONSTERS[i]}", "", f"{(i * 3) % 4} \u00d7 {MONSTERS[i + 1]}"]
        if i % 2 == 0:
            lines += ["[party]", f"{1 + i % 3} x Fighter {1 + (5 * i) % 20}", f"1 x {HEROES[i % len(HEROES)]}"]
        if i % 3 == 0:
            lines += ["[monsters]", MONSTERS[(i + 2) % len(MONSTERS)]]
        if i % 2 == 1:
            lines += ["[Settings]"] + settings[: 1 + i % len(settings)]
        (fights / f"fight-{i:02d}").write_bytes(("\r\n" if i % 4 == 3 else "\n").join(lines).encode() + b"\n")
    # Refused files, one of each reason.
    refused = {
        "refused-heading": "1 x Ogre: AC 16\n[heroes]\n",
        "refused-key": "[settings]\nspeed: 5\n",
        "refused-twice": "[settings]\nseed: 1\nseed: 2\n",
        "refused-value": "[settings]\nreach: far\ncombats: 99999999999999999999\n",
        "refused-count": "3000000000 x Ogre: AC 16\n",
        "refused-no-block": "[party]\n2 x\n",
        "refused-no-setting": "[settings]\nranged\n",
    }
    for name, text in refused.items():
        (fights / name).write_bytes(text.encode())
    (fights / "byte-order-mark").write_bytes(b"\xef\xbb\xbf[party]\nFighter 25\n[settings]\nfighters: 0\n")


def write_parties():
    """party_fuzzer: a flags byte, a party file, a form feed, an encounter file."""
    party = CORPUS / "party_fuzzer"
    shutil.rmtree(party, ignore_errors=True)
    party.mkdir(parents=True)
    for i in range(len(MONSTERS) - 1):
        heroes = [f"{1 + i % 3} x Fighter {1 + (5 * i) % 20}", "# the party's casters",
                  f"1 x {HEROES[i % len(HEROES)]}"]
        if i % 4 == 0:
            heroes = [f"{1 + i % 4} x Fighter {1 + i}"]
        groups = [f"{1 + i % 5} x {MONSTERS[i]}", "", f"{(i * 3) % 4} x {MONSTERS[i + 1]}"]
        text = "\n".join(heroes) + "\n\f" + "\n".join(groups) + "\n"
        (party / f"party-{i:02d}").write_bytes(bytes([i % 4]) + text.encode("latin-1"))
    # Refused files: a bad count, a hero line that reads as nothing, no form feed.
    (party / "refused-count").write_bytes(b"\x00x x Fighter 3\n\f1 x " + MONSTERS[0].encode() + b"\n")
    (party / "refused-level").write_bytes(b"\x01" + b"2 x Fighter 21\n\f" + MONSTERS[1].encode() + b"\n")
    # Fights no one can end: heroes with no ranged attack against harmless
    # monsters whose archers fell before it began; a hero of two billion hp.
    (party / "no-one-can-hurt").write_bytes(
        b"\x01" + b"1 x Cleric: AC 9; HD 6d8+6; Atk heavy mace +6 (1d8+2)\n\f"
        b"5 x Giant Spider: AC 14; hp 52; Atk bite +9 (2d6+4)\n"
        b"3 x Skeleton Archer: AC 13; hp 0; Atk scimitar +1 (1d6+1), or shortbow +1 (1d6/x3)\n")
    (party / "titan").write_bytes(
        b"\x00" + b"1 x Titan: AC 40; hp 2000000000; Atk fist +1 (1)\n\f1 x " + MONSTERS[2].encode() + b"\n")
    # A group of no hero before the others: the party is the others.
    (party / "no-hero-first").write_bytes(
        b"\x00" + b"0 x Cleric: AC 18; HD 6d8+6; Atk mace +6 (1d8+2)\n1 x Fighter 2\n\f1 x " + MONSTERS[0].encode()
        + b"\n")
    (party / "no-cut").write_bytes(b"\x02" + b"1 x Fighter 3\n" + MONSTERS[1].encode())


if __name__ == "__main__":
    main()
