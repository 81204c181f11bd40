#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into corpus/<target>/.

The seeds are small valid inputs of each format (and a few near misses); libFuzzer mutates
them from there. Run again after changing a format; the files are committed."""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SEP = b"\n@@\n"
OFFSET = 100  # the default marker offset


def encode(text: bytes, shift: int) -> bytes:
    text = text.strip(b" ")
    out = bytes([OFFSET + shift]) + bytes(c - shift for c in text)
    return out + out[-2:]


def field(record: bytearray, offset: int, width: int, value: bytes) -> None:
    value = value[:width]
    record[offset:offset + width] = value + b" " * (width - len(value))


def test_definition(description=b"Networking fundamentals", maximum=b"60", passing=b"42") -> bytes:
    rec = bytearray(b" " * 15925)
    for off, width in ((15665, 6), (15746, 12), (15813, 12)):
        rec[off:off + width] = b"\0" * width
    field(rec, 20, 2000, encode(description, 4))
    field(rec, 2240, 10, encode(maximum, 3))
    field(rec, 2380, 10, encode(passing, 7))
    return bytes(rec)


def question(category: bytes, shift: int) -> bytes:
    rec = bytearray(b" " * 9188)
    field(rec, 263, 65, encode(category, shift))
    return bytes(rec)


def result(kind: int, value: float, level: bytes) -> bytes:
    rec = bytearray(b"\0" * 20 + b" " * 126)
    rec[40:42] = struct.pack("<h", kind)
    rec[42:46] = struct.pack("<f", value)
    field(rec, 136, 10, level)
    return bytes(rec)


def result_log() -> bytes:
    return result(1, 7.9, b"") + b"".join(result(2, 10.0, str(level).encode()) for level in range(1, 8))


SCRIPT = (b"' banner settings\r\n"
          b"f.lblTitle.Caption Welcome to %TESTTITLE%\r\n"
          b"f.lblTitle.FontSize 14.25\r\n"
          b"f.lblTitle.ForeColor -2147483643\r\n"
          b"f.lblTitle.AutoSize True\r\n"
          b"f.lblSubTitle.Caption Unit 3.1. Review\r\n"
          b"f.lblSubTitle.WordWrap True\r\n"
          b"f.cmdLink1.Tag %DEPFOLDER%\\manual.pdf\r\n"
          b"f.imgLogo.Stretch True\r\n"
          b"f.wndPanel1.Visible True\r\n"
          b"f.optAlwaysShowAnswer.Value True\r\n"
          b"f.chkShuffle.Value 2\r\n"
          b"x.Width 9000\r\n"
          b"f.caption Acme Inc. Practice\r\n"
          b"f.caption Acme Practice\r\n"
          b"ZORDER LIST\r\n"
          b"f.lblLink1.zorder 0\r\n"
          b"f.lblTitle.ZORDER 1\r\n")

SEEDS = {
    "fuzz_script": {
        "example": SCRIPT,
        "empty": b"",
        "odd_lines": b"f.lblTitle.Caption\nf.lblTitle.Caption   two\rf.lblTitle.Left 12,5\r\n"
                     b"f.lblTitle.Visible\r\nf. lblTitle.Caption x\r\nf.LBLTITLE.fontsize 8.25\r\n"
                     b"f.height 7455\r\nf.windowstate 2\r\n",
    },
    "fuzz_values": {
        "boolean": b"\x00tRuE",
        "integer_half": b"\x012.5",
        "integer_hex": b"\x01&H10",
        "number": b"\x0214.25",
        "number_tiny_negative": b"\x02-0.00000001",
        "number_largest": b"\x023.4028234e38",
        "number_beyond": b"\x023.5e38",
        "color_system": b"\x03-2147483643",
        "color_hex": b"\x03&H80000005&",
        "text": b"\x04  Unit 3.1. ",
    },
    "fuzz_settings_codec": {
        "defaults": b"",
        "all_keys": b"; installation settings\r\n[Codec]\r\n  Marker_Offset = 120 \r\nshift_range=5\r\n"
                    b"[flashcards]\nexclusion_marker = abc=def\nsubset_marker=xyz\n"
                    b"[paths]\nshared_folder = /srv/exam data\ncompile_parent=/opt/bd\n",
        "largest_range": b"[codec]\nmarker_offset=235\nshift_range=10\n",
        "blank_one": b"[codec]\nshift_range=17\n",
        "overflow": b"[codec]\nshift_range=1073741824\n",
        "bad_syntax": b"[codec]\nmarker_offset\n",
    },
    "fuzz_codec": {
        "category": bytes([100, 9]) + b"Networking Basics",
        "encoded_field": bytes([100, 9]) + encode(b"Networking Basics", 5) + b"       ",
        "rule_text": bytes([50, 10]) + b"Rule\r\nMatch Category \"Security\"\r\nUse 5\r\n\r\n",
        "one": bytes([0, 0]) + b"1",
        "binary": bytes([200, 7]) + b"\0\x01\xfe\xff  xyz",
    },
    "fuzz_record_readers": {
        "lpcfg": b"\x00" + (b"(c) Velmora 2005".ljust(140) + b"Practice Exams 2005".ljust(90)),
        "xlptest": b"\x01" + b"".join((b" " * 100 + name.ljust(550)) for name in (b"Alpha", b"", b"  Beta  ")) + b"part",
        "test_dat": b"\x02" + test_definition(),
        "vqqd": b"\x03" + question(b"Networking", 2) + question(b"Security", 9)[:5000],
        "student_log": b"\x04" + result_log() + b"\0" * 80,
        "lptest": b"\x05" + b" " * 200,
    },
    "fuzz_test_definition": {
        "record": test_definition() + SEP + b"Networking\nSecurity" + SEP + b"\x1f",
        "missed_only": test_definition() + b"tail bytes the exam product keeps" + SEP + SEP + b"\x01",
        "short_file": test_definition()[:3000] + SEP + b"Networking" + SEP + b"\x7e",
    },
    "fuzz_score_entry": {
        "kinds": result_log() + SEP + b"60" + SEP + b"42" + SEP + b"Alpha" + SEP + b"Networking\nSecurity" + SEP
                 + b"12/13/2026, 10:00:00 AM",
        "markup": result(1, 45.0, b"") + SEP + b"60" + SEP + b"\"42\"" + SEP + b"<b>%SCORE% & %DETAILS%</b>" + SEP
                  + b"<i>x</i>\n%SPCT%" + SEP + b"<script>",
        "no_records": SEP + b"0" + SEP + b"" + SEP + b"Beta" + SEP + SEP,
    },
    "fuzz_actions": {
        "alerts": b"<ALERT> Hello %TESTTITLE%|<CLOSE NEXT>|<ALERT> World" + SEP + SEP + SEP + b"\x00",
        "learning": b"<CATEGORIES>|<LAUNCH LEARNING MODE>" + SEP + SCRIPT + SEP + SEP + b"\x00",
        "certification": b"<LAUNCH CERTIFICATION MODE>|<VIEW SCORE>|<DELETE SCORE>" + SEP + SEP + SEP + b"\x01",
        "flash_subset": b"<LAUNCH FLASHCARD MODE>" + SEP + SEP + b"g9CI>PEPR?PBQ;Q;" + SEP + b"\x00",
        "flash_excluded": b"<LAUNCH FLASHCARD MODE>" + SEP + SEP + b"i7IJAG<NC><M?N9N9" + SEP + b"\x00",
        "reload": b"<RELOAD CONFIG>|<BEHAVIOR> f.lblTitle.Caption %COPYRIGHT%" + SEP + SCRIPT + SEP + SEP + b"\x02",
        "documents": b"%DEPFOLDER%\\manual.pdf|<EXECUTE> vqc.exe \"a b\" /x|https://example.org" + SEP + SEP + SEP,
        "panels": b"<OPTIONS>|<ABOUT>|<CATEGORIES>|<NOSUCH>|<CLOSE>" + SEP + SEP + SEP + b"\x02",
        "no_selection": b"<LAUNCH LEARNING MODE>|<LAUNCH FLASHCARD MODE>" + SEP + SEP + SEP + b"\x02",
    },
    # dep.txt text, old prefix, new prefix, the dep folder's file names (one a line)
    "fuzz_dependency_list": {
        "template": b"Std\\Std_cfg.txt\r\nStd\\logo.jpg\r\n\r\n" + SEP + b"Std" + SEP + b"Quiz" + SEP
                    + b"Std_cfg.txt\nStd_imgLogo.gif\nmanual.pdf",
        "ends_in_old": b"Demo\\Demo_cfg.txt\r\n" + SEP + b"Demo" + SEP + b"MyDemo" + SEP + b"Demo_cfg.txt\nDemoDemo",
        "lone_breaks": b"a\\a\na\\b\rkeep a\\" + SEP + b"a" + SEP + b"Exam1" + SEP + b"a\naa\nb",
    },
    # ldesc.txt text (or an old description), launcher name, description, other launcher X, its
    # description, other launcher Y, its description
    "fuzz_launcher_descriptions": {
        "fresh": SEP + b"Exam1" + SEP + b"Practice set A" + SEP + b"Other" + SEP + b"Another launcher" + SEP
                 + b"Third" + SEP + b"Third one",
        "replace": b"Practice set A" + SEP + b"Exam1" + SEP + b"Practice set B\r\nsecond line" + SEP + b"exam10" + SEP
                   + b"x" + SEP + b"EXAM" + SEP + b"y",
        "unclosed": b"<dExam1>never closed\r\n" + SEP + b"Exam1" + SEP + b"new" + SEP + SEP + SEP + SEP,
        "case": b"\r\n<DEXAM1>old</dexam1>\r\n</dExam1>" + SEP + b"Exam1" + SEP + b"new" + SEP + b"A" + SEP + b"a"
                + SEP + b"B" + SEP + b"b",
    },
    # source file name, source bytes, dep.txt text
    "fuzz_image_link_names": {
        "gif": b"logo.gif" + SEP + b"GIF89a\x01\x00\x01\x00" + SEP + b"Quiz\\Quiz_cfg.txt\r\n",
        "jpeg_any_name": b"photo.jpeg" + SEP + b"\xff\xd8\xff\xe0JFIF" + SEP + b"",
        "icon_upper": b"ABOUT.ICO" + SEP + b"\x00\x00\x01\x00\x01\x00" + SEP + b"QUIZ\\quiz_imglogo.ICO\r\n",
        "lying_name": b"notes.gif" + SEP + b"\x89PNG\r\n" + SEP + b"Quiz\\Quiz_imgLogo.gif\r\n",
    },
}


def main() -> None:
    for target, seeds in SEEDS.items():
        folder = os.path.join(HERE, "corpus", target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
