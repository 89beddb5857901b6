#!/usr/bin/env python3
"""Checks a jikenbo content document before it ships.

    python3 tools/check_content.py [DOCUMENT] [--illust DIR] [--strict] [--outline OUT]

DOCUMENT defaults to assets/content/case.json and DIR to assets/illust of this
repository. Every problem is printed on its own line with the path of the value
(for example data[2].section[0].answer_x). Errors are things the game would reject
or play wrongly; warnings are things that are probably a mistake. The exit code is
1 when there is an error (or, with --strict, a warning), else 0.

Beyond the format it holds a document to the editorial standard of
assets/content/README.md: answer regions at least MIN_REGION picture pixels each way,
answer positions spread over the picture, full-width punctuation, one numeral style
and Jōyō kanji in Japanese texts, and the authors' review file beside the document
(NAME.review.json): per section, points on what the explanation names must lie inside
the answer region and points on the decoys outside it.

--shipped applies the rules for a document the game ships: the review file must be
there and cover every section, and the style and spread findings count as errors.

--outline OUT writes, for every section, a copy of its stage picture with the answer
rectangle drawn in red, the review's named points in green and its decoys in blue
(OUT/caseNN_S.svg) and, where SDL2_image can be loaded, the picture as the game
rasterises it (OUT/caseNN_S.png), to check the regions by eye.
"""
import argparse
import json
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET

INT32 = (-2**31, 2**31 - 1)
INT64 = (-2**63, 2**63 - 1)
FLOAT32_MAX = 3.4028234663852886e38

# The size every stage picture is drawn at; answer rectangles are measured on it.
PICTURE_W, PICTURE_H = 750, 800
MAX_OFFERED_TILES = 10
# A 44 pt touch target on a 375 pt wide phone showing the 750 px picture.
MIN_REGION = 96
# Regions wider than this are "use it here" zones rather than a spot to find.
SPREAD_MAX_W = 375

# Value kinds: "int32", "int64", "float32", "float64", "text", "array", or ("picture", folder).
STAGE_FIELDS = {
    "stageId": "int32", "stageName": "text", "section": "array",
    "illust": ("picture", "stage"), "illust2": ("picture", "stage"),
}

SECTION_FIELDS = {
    "illust": ("picture", "stage"), "sectionId": "int32", "sectionName": "text", "question": "text",
    "question_image": ("picture", "question_image"), "hint": "text", "answer": "text",
    "answer_image": ("picture", "answer"), "answer_url": "text", "bad": "text", "bad_image": ("picture", "answer"),
    "bad_answer_url": "text", "answer_x": "int32", "answer_y": "int32", "answer_w": "int32", "answer_h": "int32",
    "result_text": "text", "result_image": ("picture", "stage"), "correct_id": "int32", "correct": "text",
    "correct_img_num": "int32", "item_zoom": "int32", "evidence": "text", "section5_data": "int32",
}
SECTION_FIELDS.update({f"w{i}": "text" for i in range(1, 15)})
SECTION_FIELDS.update({f"item_img{i}": ("picture", "item") for i in range(1, 6)})

STATUS_FIELDS = {
    "isReview": "int32", "review_mode": "int32", "version": "text", "share_link": "text", "share_msg": "text",
    "stage_count": "int32", "hint_review": "int32", "trap_on": "int64", "trap_count": "int64", "trap_time": "float32",
    "interstitial_count": "int64", "reward_count": "int64", "review_count": "int64", "tenjin_stage_id": "int64",
    "adjust_stage_id_1": "int64", "adjust_event_token_1": "text", "adjust_event_string_1": "text",
    "adjust_stage_id_2": "int64", "adjust_event_token_2": "text", "adjust_event_string_2": "text",
    "cpe_stage_id": "int64", "cpe_section_id": "int64", "qa_trap_count": "int64", "question_num": "int64",
    "rectangle_on": "int64", "admob_testAd_on": "int64", "admob_ratio": "int64", "admob_ratio_2": "int64",
    "admob_ratio_3": "int64", "adg_ratio": "int64", "pangle_ratio": "int64", "trap_admob_ratio": "int64",
    "trap_admob_ratio_2": "int64", "trap_admob_ratio_3": "int64", "trap_pangle_ratio": "int64", "trap_adg_ratio": "int64",
}

TRAP_FIELDS = {"avarage": "float64", "appear": "float64"}

ROOT_FIELDS = {"data", "data_android", "status", "status_android", "trap", "trap_android"}

# nanosvg, which draws the SVG pictures, ignores or misdraws these.
SVG_FORBIDDEN_TAGS = {"text", "tspan", "textPath", "clipPath", "mask", "filter", "style", "image", "foreignObject",
                      "use", "symbol", "pattern", "marker"}
SVG_FORBIDDEN_ATTRS = {"clip-path", "filter", "mask", "class"}


class Report:
    def __init__(self, shipped=False):
        self.errors = []
        self.warnings = []
        self.notes = []
        self.shipped = shipped

    def error(self, where, msg):
        self.errors.append(f"error: {where}: {msg}")

    def warn(self, where, msg):
        self.warnings.append(f"warning: {where}: {msg}")

    def style(self, where, msg):
        """An editorial finding: an error for a shipped document, else a warning."""
        (self.error if self.shipped else self.warn)(where, msg)

    def note(self, msg):
        self.notes.append(f"note: {msg}")


class DuplicateKeys(dict):
    pass


def load_document(path, rep):
    def pairs(items):
        obj = DuplicateKeys()
        for k, v in items:
            if k in obj:
                obj.setdefault("\0dups", []).append(k)
            obj[k] = v
        return obj

    def no_constants(name):
        raise ValueError(f"{name} is not valid JSON")

    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as e:
        rep.error(path, f"cannot read the document ({e})")
        return None
    try:
        return json.loads(text, object_pairs_hook=pairs, parse_constant=no_constants)
    except json.JSONDecodeError as e:
        rep.error(path, f"not valid JSON: {e.msg} at line {e.lineno}, column {e.colno}")
    except ValueError as e:
        rep.error(path, f"not valid JSON: {e}")
    return None


def check_object_keys(obj, fields, where, rep):
    for k in obj.pop("\0dups", []) if isinstance(obj, dict) else []:
        rep.warn(where, f'key "{k}" appears twice; only the last value counts')
    for k in obj:
        if k not in fields:
            near = [f for f in fields if f.lower() == k.lower()]
            hint = f' (did you mean "{near[0]}"?)' if near else ""
            rep.warn(f"{where}.{k}", f"unknown key, the game ignores it{hint}")


def picture_problem(name):
    if ".." in name:
        return 'must not contain ".."'
    if name.startswith("/"):
        return 'must not start with "/"'
    if "\\" in name:
        return "must not contain a backslash"
    if re.match(r"^[A-Za-z]:", name):
        return "must not be an absolute path"
    return None


def check_value(value, kind, where, rep, pictures):
    """Type and range of one value; None (JSON null) leaves a field empty and is fine."""
    if value is None:
        return
    if kind in ("int32", "int64"):
        lo, hi = INT32 if kind == "int32" else INT64
        if isinstance(value, bool) or not isinstance(value, int):
            shown = json.dumps(value, ensure_ascii=False)
            rep.error(where, f"must be a whole number ({kind}), got {shown}; write it without quotes or a decimal point")
        elif not lo <= value <= hi:
            rep.error(where, f"{value} is outside the {kind} range {lo}..{hi}")
    elif kind in ("float32", "float64"):
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            rep.error(where, f"must be a number, got {json.dumps(value, ensure_ascii=False)}")
        elif kind == "float32" and abs(value) > FLOAT32_MAX:
            rep.error(where, f"{value} does not fit a 32-bit float")
    elif kind == "text" or isinstance(kind, tuple):
        if not isinstance(value, str):
            rep.error(where, f"must be a text in quotes, got {json.dumps(value, ensure_ascii=False)}")
        elif isinstance(kind, tuple) and value:
            problem = picture_problem(value)
            if problem:
                rep.error(where, f'picture name "{value}" {problem}')
            else:
                pictures.append((value, kind[1], where))
    elif kind == "array":
        if not isinstance(value, list):
            rep.error(where, "must be an array [...]")


def check_record(obj, fields, where, rep, pictures):
    if not isinstance(obj, dict):
        rep.error(where, "must be an object {...}")
        return False
    check_object_keys(obj, fields, where, rep)
    for k, kind in fields.items():
        if k in obj:
            check_value(obj[k], kind, f"{where}.{k}", rep, pictures)
    return True


def text_of(obj, key):
    v = obj.get(key)
    return v if isinstance(v, str) else ""


def int_of(obj, key):
    v = obj.get(key)
    return v if isinstance(v, int) and not isinstance(v, bool) else 0


def check_word_section(sec, where, rep):
    correct = text_of(sec, "correct")
    tiles = []
    gap_at = None
    for i in range(1, MAX_OFFERED_TILES + 1):
        t = text_of(sec, f"w{i}")
        if not t:
            gap_at = gap_at or i
            continue
        if gap_at:
            rep.warn(f"{where}.w{i}", f"w{gap_at} is empty but w{i} is set; tiles are offered in order w1, w2, ...")
            gap_at = None
        if len(t) != 1:
            rep.error(f"{where}.w{i}", f'"{t}" must be exactly one character (one character per tile)')
        tiles.append(t)
    if len(correct) > len(tiles):
        rep.error(f"{where}.correct", f'"{correct}" has {len(correct)} characters but only {len(tiles)} tiles are offered')
    available = list(tiles)
    for ch in correct:
        if ch in available:
            available.remove(ch)
        else:
            rep.error(f"{where}.correct", f'the character "{ch}" of "{correct}" is not offered by any free tile w1..w10')
    if not 2 <= len(correct) <= 4:
        rep.warn(f"{where}.correct", f'"{correct}" has {len(correct)} characters; word answers are 2 to 4 characters long')
    if not text_of(sec, "question_image"):
        rep.error(f"{where}.question_image", "a word section needs a question picture for the word panel")


def check_rectangle(sec, where, rep, untapped):
    keys = ("answer_x", "answer_y", "answer_w", "answer_h")
    if any(sec.get(k) is not None and not (int_of(sec, k) == sec.get(k) and INT32[0] <= sec[k] <= INT32[1]) for k in keys):
        return  # a bad value was already reported
    x, y, w, h = (int_of(sec, k) for k in keys)
    if untapped and x == y == w == h == 0:
        return
    if w <= 0 or h <= 0:
        rep.error(f"{where}.answer_w/answer_h", f"the answer rectangle needs a positive size, got {w}x{h}")
        return
    # the tap test uses half sizes rounded down: x - w/2 .. x + w/2
    left, right, top, bottom = x - w // 2, x + w // 2, y - h // 2, y + h // 2
    if left < 0 or top < 0 or right > PICTURE_W or bottom > PICTURE_H:
        rep.error(f"{where}.answer_x..answer_h",
                  f"rectangle x {left}..{right}, y {top}..{bottom} is not inside the {PICTURE_W}x{PICTURE_H} picture "
                  "(answer_x/answer_y are the centre, y from the top; answer_w/answer_h the full size)")
    if w < MIN_REGION or h < MIN_REGION:
        rep.error(f"{where}.answer_w/answer_h",
                  f"the answer rectangle is {w}x{h}; a fingertip needs at least {MIN_REGION}x{MIN_REGION} picture pixels")


def check_section(sec, i, where, case_pic, rep, pictures, counts):
    if not check_record(sec, SECTION_FIELDS, where, rep, pictures):
        return
    if "sectionId" in sec and int_of(sec, "sectionId") != i + 1:
        rep.error(f"{where}.sectionId", f"is {sec.get('sectionId')!r}, expected {i + 1} (sections are numbered 1, 2, ... in order)")
    elif "sectionId" not in sec:
        rep.error(f"{where}.sectionId", f"missing; expected {i + 1}")
    word = bool(text_of(sec, "correct"))
    counts["sections"] += 1
    counts["word"] += word
    if case_pic is None and not text_of(sec, "illust"):
        rep.error(f"{where}.illust", "the section has no picture (and its case has no case picture)")
    for key in ("question", "answer"):
        if not text_of(sec, key):
            rep.warn(f"{where}.{key}", "is empty; the player will see an empty text")
    hint = text_of(sec, "hint")
    if not hint:
        rep.warn(f"{where}.hint", "is empty; the hint dialog will show nothing")
    elif hint.lower().endswith((".png", ".svg")):
        problem = picture_problem(hint)
        if problem:
            rep.error(f"{where}.hint", f'picture name "{hint}" {problem}')
        else:
            pictures.append((hint, "hint", f"{where}.hint"))
    if not word and not text_of(sec, "answer_image"):
        rep.warn(f"{where}.answer_image", "is empty; the explanation will show no picture")
    if word:
        check_word_section(sec, where, rep)
    elif any(text_of(sec, f"w{k}") for k in range(1, 11)):
        rep.warn(f"{where}.correct", "w1..w10 are set but correct is empty, so this is not a word section")
    # a multiple-choice section is answered by its numbered choices, not by a tap
    choice = sec.get("correct_id") is not None
    if choice and int_of(sec, "correct_id") not in (1, 2, 3, 4):
        rep.warn(f"{where}.correct_id", f"is {sec.get('correct_id')!r}; the quiz screen offers the choices 1 to 4")
    check_rectangle(sec, where, rep, word or choice)


def check_cases(cases, where, rep, pictures, counts):
    if not isinstance(cases, list):
        rep.error(where, "must be an array of cases [...]")
        return
    for i, case in enumerate(cases):
        cw = f"{where}[{i}]"
        if not check_record(case, STAGE_FIELDS, cw, rep, pictures):
            continue
        counts["cases"] += 1
        if int_of(case, "stageId") != i + 1:
            rep.error(f"{cw}.stageId", f"is {case.get('stageId')!r}, expected {i + 1} (cases are listed in stageId order from 1)")
        if not text_of(case, "stageName"):
            rep.warn(f"{cw}.stageName", "is empty; the case list will show no title")
        case_pic = None
        if case.get("illust") is not None:
            case_pic = text_of(case, "illust")
            if not case_pic and text_of(case, "illust2"):
                case_pic = text_of(case, "illust2")  # a comparison case without a before picture
            elif not case_pic:
                rep.error(f"{cw}.illust", "is present but empty: every section of the case would show no picture "
                                          "(leave the key out to use each section's own picture)")
        sections = case.get("section")
        if not isinstance(sections, list) or not sections:
            rep.error(f"{cw}.section", "a case needs at least one section")
            continue
        if len(sections) > 10:
            rep.warn(f"{cw}.section", f"{len(sections)} sections; the saved hint flags only cover the first 10")
        for j, sec in enumerate(sections):
            check_section(sec, j, f"{cw}.section[{j}]", case_pic, rep, pictures, counts)


# ---- The editorial standard -------------------------------------------------------

# Texts a player reads; sectionName is for authors only.
SHOWN_SECTION_TEXTS = ("question", "hint", "answer", "bad", "result_text")
JAPANESE = re.compile(r"[\u3040-\u30ff\u3400-\u9fff]")
KANJI = re.compile(r"[\u3400-\u9fff\U00020000-\U0002ffff]")
HALF_WIDTH_MARKS = {"?": "？", "!": "！", "(": "（", ")": "）"}
# After a full-width ？ or ！ inside a text comes a full-width space, a closing mark or the end.
MARK_WITHOUT_SPACE = re.compile(r"[？！](?=[^？！　」』）\n])")
# Choice labels "1　母屋" at the start of a line match the numbered buttons, not a numeral style.
CHOICE_LABEL = re.compile(r"(?m)^[1-4]　")
ARABIC_NUMBER = re.compile(r"[0-9０-９]+")
KANJI_NUMBER = re.compile(r"[〇一二三四五六七八九十百千]+(?=時|分|秒|年|センチ|メートル|キロ|円|階|週間|か月|文字|人|枚|本|個|回|度|歳|番)")


def load_joyo():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "joyo_kanji.txt")
    try:
        with open(path, encoding="utf-8") as f:
            return set("".join(line.strip() for line in f if not line.startswith("#")))
    except OSError:
        return None


JOYO = load_joyo()


def played_cases(doc):
    cases = doc.get("data_android") if doc.get("data_android") is not None else doc.get("data")
    return [c for c in cases if isinstance(c, dict)] if isinstance(cases, list) else []


def shown_texts(doc, played):
    """(where, text) of every Japanese text a player reads in the played cases."""
    for ci, case in enumerate(played_cases(doc)):
        cw = f"{played}[{ci}]"
        yield f"{cw}.stageName", text_of(case, "stageName")
        sections = case.get("section") if isinstance(case.get("section"), list) else []
        for si, sec in enumerate(sections):
            if not isinstance(sec, dict):
                continue
            for key in SHOWN_SECTION_TEXTS:
                yield f"{cw}.section[{si}].{key}", text_of(sec, key)
            for k in range(1, 15):
                tile = text_of(sec, f"w{k}")
                if len(tile) > 1:  # a choice text (single characters are word tiles)
                    yield f"{cw}.section[{si}].w{k}", tile


def check_text_style(doc, played, rep):
    arabic, kanji = [], []
    for where, text in shown_texts(doc, played):
        if not JAPANESE.search(text):
            continue
        for half, full in HALF_WIDTH_MARKS.items():
            if half in text:
                rep.style(where, f'half-width "{half}" in a Japanese text; write "{full}"')
        m = MARK_WITHOUT_SPACE.search(text)
        if m:
            rep.style(where, f'"{text[max(0, m.start() - 6):m.end() + 4]}": a full-width space follows "{m.group()}" inside a text')
        if JOYO is not None:
            rare = sorted({c for c in KANJI.findall(text) if c not in JOYO})
            if rare:
                rep.style(where, f"kanji outside the Jōyō list: {' '.join(rare)} (write them in kana)")
        digits = ARABIC_NUMBER.findall(CHOICE_LABEL.sub("", text))
        if digits:
            arabic.append((where, digits[0]))
        numbers = KANJI_NUMBER.findall(text)
        if numbers:
            kanji.append((where, numbers[0]))
    if arabic and kanji:
        fewer, style = (arabic, "Arabic digits") if len(arabic) <= len(kanji) else (kanji, "kanji numerals")
        other = "kanji numerals" if style == "Arabic digits" else "Arabic digits"
        for where, sample in fewer:
            rep.style(where, f'"{sample}" is written in {style} but the document mostly uses {other}; keep one numeral style')


def region_of(sec):
    x, y, w, h = (int_of(sec, k) for k in ("answer_x", "answer_y", "answer_w", "answer_h"))
    if w <= 0 or h <= 0:
        return None
    return x - w // 2, y - h // 2, x + w // 2, y + h // 2


def is_tapped(sec):
    return not text_of(sec, "correct") and sec.get("correct_id") is None and region_of(sec) is not None


def third(value, size):
    return min(2, value * 3 // size)


def check_spread(doc, played, rep):
    """Where the answers sit: players must not learn "it is always on the right"."""
    columns, rows = [[], [], []], [[], [], []]
    for ci, case in enumerate(played_cases(doc)):
        for si, sec in enumerate(case.get("section") if isinstance(case.get("section"), list) else []):
            if isinstance(sec, dict) and is_tapped(sec) and int_of(sec, "answer_w") <= SPREAD_MAX_W:
                where = f"{played}[{ci}].section[{si}]"
                columns[third(int_of(sec, "answer_x"), PICTURE_W)].append(where)
                rows[third(int_of(sec, "answer_y"), PICTURE_H)].append(where)
    n = sum(len(c) for c in columns)
    if not n:
        return
    rep.note(f"answer centres of {n} tapped sections: left {len(columns[0])}, middle {len(columns[1])}, right {len(columns[2])}; "
             f"top {len(rows[0])}, middle {len(rows[1])}, bottom {len(rows[2])}")
    for name, col in (("left", columns[0]), ("right", columns[2])):
        if n >= 4 and len(col) * 2 > n:
            rep.style(played, f"{len(col)} of {n} answer centres are in the {name} third of the picture; spread them out")
        if n >= 6 and not col:
            rep.style(played, f"no answer centre in the {name} third of the picture among {n} sections; spread them out")


def review_path(document):
    base = document[:-5] if document.endswith(".json") else document
    return base + ".review.json"


def read_point(p, where, rep):
    if not isinstance(p, dict) or any(isinstance(p.get(k), bool) or not isinstance(p.get(k), int) for k in ("x", "y")):
        rep.error(where, 'a point is {"what": "...", "x": whole number, "y": whole number}')
        return None
    if not isinstance(p.get("what"), str) or not p["what"]:
        rep.warn(where, 'the point has no "what"; say what it marks')
    if not (0 <= p["x"] <= PICTURE_W and 0 <= p["y"] <= PICTURE_H):
        rep.error(where, f"({p['x']}, {p['y']}) is outside the {PICTURE_W}x{PICTURE_H} picture")
    return p


def load_review(path, rep):
    """{(stageId, sectionId): entry} from the authors' review file, or None when there is none."""
    if not os.path.isfile(path):
        return None
    doc = load_document(path, rep)
    name = os.path.basename(path)
    if not isinstance(doc, dict) or not isinstance(doc.get("cases"), list):
        if doc is not None:
            rep.error(name, 'the review file must be {"cases": [{"stageId": 1, "sections": [...]}, ...]}')
        return {}
    entries = {}
    for ci, case in enumerate(doc["cases"]):
        cw = f"{name}: cases[{ci}]"
        if not isinstance(case, dict) or not isinstance(case.get("stageId"), int) or not isinstance(case.get("sections"), list):
            rep.error(cw, 'needs "stageId" and "sections"')
            continue
        for si, entry in enumerate(case["sections"]):
            sw = f"{cw}.sections[{si}]"
            if not isinstance(entry, dict) or not isinstance(entry.get("sectionId"), int):
                rep.error(sw, 'needs "sectionId"')
                continue
            points = {}
            for key in ("named", "decoys"):
                raw = entry.get(key, [])
                if not isinstance(raw, list):
                    rep.error(f"{sw}.{key}", "must be an array of points")
                    raw = []
                points[key] = [p for i, p in enumerate(raw) if read_point(p, f"{sw}.{key}[{i}]", rep)]
            entries[(case["stageId"], entry["sectionId"])] = {**entry, **points, "where": sw}
    return entries


def inside(p, region):
    left, top, right, bottom = region
    return left <= p["x"] <= right and top <= p["y"] <= bottom


def check_review(doc, played, document, rep):
    path = review_path(document)
    entries = load_review(path, rep)
    if entries is None:
        if rep.shipped:
            rep.error(os.path.basename(path), "missing: a shipped document has an authors' review file beside it")
        return None
    seen = set()
    rows = []
    for ci, case in enumerate(played_cases(doc)):
        for si, sec in enumerate(case.get("section") if isinstance(case.get("section"), list) else []):
            if not isinstance(sec, dict):
                continue
            where = f"{played}[{ci}].section[{si}]"
            key = (int_of(case, "stageId"), int_of(sec, "sectionId"))
            entry = entries.get(key)
            if entry is None:
                rep.error(where, f"has no entry in {os.path.basename(path)} (stageId {key[0]}, sectionId {key[1]})")
                continue
            seen.add(key)
            region = region_of(sec)
            if region is None:
                if entry["named"] or entry["decoys"]:
                    rep.error(where, "the review lists points but the section has no answer region")
                continue
            for p in entry["named"]:
                if not inside(p, region):
                    rep.error(where, f'the explanation names "{p.get("what", "")}" at ({p["x"]}, {p["y"]}), '
                                     f"outside the answer region x {region[0]}..{region[2]}, y {region[1]}..{region[3]}: "
                                     "a player who taps it is told they are wrong")
            for p in entry["decoys"]:
                if inside(p, region):
                    rep.error(where, f'the decoy "{p.get("what", "")}" at ({p["x"]}, {p["y"]}) is inside the answer region '
                                     f"x {region[0]}..{region[2]}, y {region[1]}..{region[3]}")
            whole_picture = int_of(sec, "answer_w") >= PICTURE_W and int_of(sec, "answer_h") >= PICTURE_H
            if is_tapped(sec) and not whole_picture and not entry["named"]:
                rep.style(where, "the review names no point on the clue")
            if is_tapped(sec) and len(entry["decoys"]) >= 2:
                rows.append((where, sec, entry["decoys"]))
    for key, entry in entries.items():
        if key not in seen:
            rep.warn(entry["where"], f"stageId {key[0]}, sectionId {key[1]} is not a section of the document")
    check_row_ends(rows, played, rep)
    return entries


def check_row_ends(rows, played, rep):
    """In "pick one of a row" sections the answer must not always be at the same end."""
    ends = {"rightmost": 0, "leftmost": 0}
    for where, sec, decoys in rows:
        x = int_of(sec, "answer_x")
        if all(d["x"] < x for d in decoys):
            ends["rightmost"] += 1
        elif all(d["x"] > x for d in decoys):
            ends["leftmost"] += 1
    n = len(rows)
    for end, count in ends.items():
        if n >= 3 and count * 2 > n:
            rep.style(played, f"in {count} of {n} sections with two or more decoys the answer is the {end}; vary it")


def check_editorial(doc, document, rep):
    played = "data_android" if doc.get("data_android") is not None else "data"
    check_text_style(doc, played, rep)
    check_spread(doc, played, rep)
    return check_review(doc, played, document, rep)


def svg_problems(path):
    try:
        tree = ET.parse(path)
    except ET.ParseError as e:
        return [f"is not well-formed XML ({e})"], None
    out = []
    root = tree.getroot()
    w, h = root.get("width"), root.get("height")
    size = None
    try:
        size = (round(float(w)), round(float(h)))
    except (TypeError, ValueError):
        out.append('has no numeric width/height on <svg>; give both, e.g. width="750" height="800"')
    seen = set()
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag in SVG_FORBIDDEN_TAGS and tag not in seen:
            seen.add(tag)
            out.append(f"uses <{tag}>, which the game's SVG renderer does not draw")
        for a in el.attrib:
            name = a.split("}")[-1]
            if name in SVG_FORBIDDEN_ATTRS and name not in seen:
                seen.add(name)
                out.append(f'uses the attribute "{name}", which the game\'s SVG renderer does not support')
        if tag in ("linearGradient", "radialGradient") and el.get("gradientUnits") != "userSpaceOnUse" and "units" not in seen:
            seen.add("units")
            out.append(f'<{tag} id="{el.get("id")}"> must use gradientUnits="userSpaceOnUse"')
    return out, size


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_pictures(pictures, illust_dir, rep):
    checked = {}
    for name, folder, where in pictures:
        base = name.replace(".png", "")
        key = (folder, base)
        if key not in checked:
            found = None
            # The item-tool screens show their item pictures from result/.
            for where_from in (folder, "result") if folder == "item" else (folder,):
                for ext in (".svg", ".png"):
                    p = os.path.join(illust_dir, where_from, base + ext)
                    if os.path.isfile(p) and not found:
                        found = p
            problems, size = [], None
            if found and found.endswith(".svg"):
                problems, size = svg_problems(found)
            elif found:
                size = png_size(found)
                if size is None:
                    problems = ["is not a PNG file"]
            checked[key] = (found, problems, size)
        found, problems, size = checked[key]
        if not found:
            rep.error(where, f'picture "{name}" not found: expected {folder}/{base}.svg or {folder}/{base}.png under {illust_dir}')
            continue
        for p in problems:
            rep.error(where, f"{os.path.relpath(found)} {p}")
        if folder == "stage" and size and size != (PICTURE_W, PICTURE_H):
            rep.warn(where, f"{os.path.relpath(found)} is {size[0]}x{size[1]}; stage pictures are {PICTURE_W}x{PICTURE_H} "
                            "and answer rectangles are measured on that size")
        checked[key] = (found, [], size)  # report a broken file once


def check_document(doc, illust_dir, rep):
    counts = {"cases": 0, "sections": 0, "word": 0}
    if not isinstance(doc, dict):
        rep.error("document", "the root must be an object {...}")
        return counts
    check_object_keys(doc, ROOT_FIELDS, "document", rep)
    pictures = []
    for rec in ("status", "status_android"):
        if doc.get(rec) is None:
            rep.error(rec, "is required: the game does not accept a document without it")
        else:
            check_record(doc[rec], STATUS_FIELDS, rec, rep, pictures)
    for key in ("trap", "trap_android"):
        if doc.get(key) is not None:
            if not isinstance(doc[key], list):
                rep.error(key, "must be an array [...]")
            else:
                for i, t in enumerate(doc[key]):
                    check_record(t, TRAP_FIELDS, f"{key}[{i}]", rep, pictures)
    if doc.get("data_android") is not None:
        check_cases(doc["data_android"], "data_android", rep, pictures, counts)
        played = "data_android"
        if doc.get("data") is not None:
            rep.warn("data", 'ignored by the game because "data_android" is present; checked all the same')
            check_cases(doc["data"], "data", rep, pictures, {"cases": 0, "sections": 0, "word": 0})
    else:
        played = "data"
        if doc.get("data") is None:
            rep.warn("data", "missing: the game will have no cases")
        else:
            check_cases(doc["data"], "data", rep, pictures, counts)
    if isinstance(doc.get(played), list) and not doc[played]:
        rep.warn(played, "is empty: the game will have no cases")
    check_pictures(pictures, illust_dir, rep)
    return counts


def outline_rect(sec, entry=None):
    x, y, w, h = (int_of(sec, k) for k in ("answer_x", "answer_y", "answer_w", "answer_h"))
    left, top = x - w // 2, y - h // 2
    out = (f'<rect x="{left}" y="{top}" width="{2 * (w // 2)}" height="{2 * (h // 2)}" fill="#ff0000" fill-opacity="0.15" '
           f'stroke="#ff0000" stroke-width="4"/>'
           f'<circle cx="{x}" cy="{y}" r="6" fill="#ff0000"/>')
    for p in (entry or {}).get("named", []):
        out += f'<circle cx="{p["x"]}" cy="{p["y"]}" r="11" fill="#22cc44" stroke="#ffffff" stroke-width="3"/>'
    for p in (entry or {}).get("decoys", []):
        px, py = p["x"], p["y"]
        out += (f'<path d="M{px - 11} {py - 11}L{px + 11} {py + 11}M{px - 11} {py + 11}L{px + 11} {py - 11}" '
                f'stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>'
                f'<path d="M{px - 11} {py - 11}L{px + 11} {py + 11}M{px - 11} {py + 11}L{px + 11} {py - 11}" '
                f'stroke="#2255ee" stroke-width="5" stroke-linecap="round"/>')
    return out


def write_outlines(doc, illust_dir, out_dir, review=None):
    """Copies of the stage pictures with each section's answer rectangle and review points drawn on top."""
    os.makedirs(out_dir, exist_ok=True)
    renderer = None
    try:
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        from check_svgs import SdlSvgRenderer
        renderer = SdlSvgRenderer()
    except (ImportError, OSError, AttributeError):
        print(f"note: SDL2_image not available, writing SVG copies only into {out_dir}")
    cases = doc.get("data_android") if doc.get("data_android") is not None else doc.get("data")
    written = 0
    points = [0, 0]
    for ci, case in enumerate(cases if isinstance(cases, list) else []):
        if not isinstance(case, dict) or not isinstance(case.get("section"), list):
            continue
        for si, sec in enumerate(case["section"]):
            if not isinstance(sec, dict):
                continue
            # A comparison case is answered on its second picture.
            pic = text_of(case, "illust2") or (text_of(case, "illust") if case.get("illust") is not None else text_of(sec, "illust"))
            if not pic or picture_problem(pic):
                continue
            src = os.path.join(illust_dir, "stage", pic.replace(".png", "") + ".svg")
            if not os.path.isfile(src):
                print(f"note: {pic} is not an SVG, no outline for case {ci + 1} section {si + 1}")
                continue
            with open(src, encoding="utf-8") as f:
                svg = f.read()
            end = svg.rfind("</svg>")
            if end < 0:
                continue
            out = os.path.join(out_dir, f"case{ci + 1:02d}_{si + 1}.svg")
            with open(out, "w", encoding="utf-8") as f:
                entry = (review or {}).get((int_of(case, "stageId"), int_of(sec, "sectionId"))) or {}
                points[0] += len(entry.get("named", []))
                points[1] += len(entry.get("decoys", []))
                f.write(svg[:end] + outline_rect(sec, entry) + svg[end:])
            if renderer:
                problem = renderer.render(out, (PICTURE_W, PICTURE_H), out[:-4] + ".png")
                if problem:
                    print(f"note: {out}: {problem}")
            written += 1
    print(f"outlines: {written} pictures in {out_dir} ({points[0]} named points, {points[1]} decoys)")


def main(argv=None):
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description="Check a jikenbo content document against its format.")
    ap.add_argument("document", nargs="?", default=os.path.join(repo, "assets", "content", "case.json"))
    ap.add_argument("--illust", default=os.path.join(repo, "assets", "illust"),
                    help="folder holding stage/, answer/, question_image/, hint/, item/ (default: the repository's assets/illust)")
    ap.add_argument("--strict", action="store_true", help="treat warnings as errors")
    ap.add_argument("--outline", metavar="OUT", help="write each stage picture with its answer rectangle drawn on it into OUT")
    ap.add_argument("--shipped", action="store_true",
                    help="a document the game ships: require the review file and count style findings as errors")
    args = ap.parse_args(argv)

    rep = Report(shipped=args.shipped)
    doc = load_document(args.document, rep)
    counts = check_document(doc, args.illust, rep) if doc is not None else None
    review = check_editorial(doc, args.document, rep) if isinstance(doc, dict) else None
    for line in rep.errors + rep.warnings + rep.notes:
        print(line)
    if args.outline and isinstance(doc, dict):
        write_outlines(doc, args.illust, args.outline, review)
    failed = bool(rep.errors) or (args.strict and bool(rep.warnings))
    summary = ""
    if counts:
        summary = f"{counts['cases']} cases, {counts['sections']} sections ({counts['word']} of them word sections); "
    def n(count, word):
        return f"{count} {word}" + ("" if count == 1 else "s")
    print(f"{args.document}: {summary}{n(len(rep.errors), 'error')}, {n(len(rep.warnings), 'warning')}" + ("" if failed else " - OK"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
