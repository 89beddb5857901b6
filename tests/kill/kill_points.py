#!/usr/bin/env python3
"""Kills the game at random points while it plays and pauses, and checks what it
leaves on disk.

Each kill: a fresh data folder; the game plays a short script of three cases (a
pause and a resume after every tap) and is killed with SIGKILL after a random
time. While it runs, the files are read as often as possible: every read that
parses is a completed write. After the kill, and again after the next start:
  - prefs.json, save.json and save_backup.json parse (when present);
  - the progress on disk (cleared cases, cleared sections, reviews) is never
    below the most a completed write showed;
  - the case records are never behind the continue point in the preferences
    (every case before it cleared, the one it names not locked);
  - the next start leaves no temp file of an interrupted write.
Then a full disk (writes fail: RLIMIT_FSIZE) and a read-only folder: the game
runs, the files it had stay as they were.

  kill_points.py GAME SCRIPT CONTENT WORKDIR [--kills N] [--seed S]
"""
import argparse
import json
import os
import random
import resource
import shutil
import signal
import subprocess
import sys
import time

CLEAR, LOCK = 2, 1
FILES = ("prefs.json", "save.json", "save_backup.json")


def read_json(path):
    try:
        with open(path, "rb") as f:
            return json.loads(f.read().decode("utf-8"))
    except FileNotFoundError:
        return None


def records(folder):
    """The case records the game would load: save.json, else the backup."""
    for name in ("save.json", "save_backup.json"):
        try:
            doc = read_json(os.path.join(folder, name))
        except ValueError:
            continue
        if isinstance(doc, dict):
            return doc.get("game_manager", {}).get("level_save_data", [])
    return None


def progress(folder):
    recs = records(folder) or []
    cleared = sum(1 for r in recs if r.get("status") == CLEAR)
    sections = sum(int(r.get("clearLevel", 0)) for r in recs)
    return (cleared, sections)


def check_files(folder, problems, when):
    for name in FILES:
        path = os.path.join(folder, name)
        try:
            read_json(path)
        except ValueError as e:
            problems.append(f"{when}: {name} does not parse: {e}")


def check_continue_point(folder, problems, when):
    try:
        prefs = read_json(os.path.join(folder, "prefs.json")) or {}
    except ValueError:
        return  # reported by check_files
    stage = prefs.get("LAST_PLAYED_STAGE", 0)
    recs = records(folder)
    if stage == 0:
        return
    by_level = {r.get("level_number"): r for r in (recs or [])}
    for level in range(stage):
        if by_level.get(level, {}).get("status") != CLEAR:
            problems.append(f"{when}: continue point {stage} but case {level} is not cleared in the save")
            return
    if by_level.get(stage, {}).get("status", LOCK) == LOCK:
        problems.append(f"{when}: continue point {stage} names a locked case")


def play_script(source, out):
    """The play script with a pause and a resume after every tap."""
    lines = []
    with open(source, encoding="utf-8") as f:
        for line in f:
            lines.append(line.rstrip("\n"))
            if line.startswith("tap"):
                lines += ["pause", "resume"]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def start(game, script, data, content, limits=None):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    return subprocess.Popen([game, "--headless", "--script", script, "--data-dir", data, "--content", content],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, preexec_fn=limits)


def watch_until(proc, folder, deadline):
    """Reads the files until the deadline or the end of the run; the most progress seen."""
    best = (0, 0)
    while proc.poll() is None and time.monotonic() < deadline:
        try:
            best = max(best, progress(folder))
        except ValueError:
            pass  # a file being replaced; atomic writes make this a race of the reader only
    return best


def one_kill(args, rng, n, problems):
    data = os.path.join(args.workdir, f"kill{n}")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    proc = start(args.game, args.play, data, args.content)
    best = watch_until(proc, data, time.monotonic() + rng.uniform(0, args.span))
    killed = proc.poll() is None
    if killed:
        proc.send_signal(signal.SIGKILL)
    proc.wait()
    when = f"kill {n}"
    check_files(data, problems, when)
    if progress(data) < best:
        problems.append(f"{when}: progress went back from {best} to {progress(data)}")
    check_continue_point(data, problems, when)
    temps = [f for f in os.listdir(data) if ".tmp." in f]
    # The next start reads what the kill left, cleans up and goes on.
    before = progress(data)
    restart = start(args.game, args.restart, data, args.content)
    if restart.wait(timeout=60) != 0:
        problems.append(f"{when}: the start after the kill failed ({restart.returncode})")
    when = f"start after kill {n}"
    check_files(data, problems, when)
    if progress(data) < before:
        problems.append(f"{when}: progress went back from {before} to {progress(data)}")
    check_continue_point(data, problems, when)
    left = [f for f in os.listdir(data) if ".tmp." in f]
    if left:
        problems.append(f"{when}: temp files left: {left}")
    shutil.rmtree(data, ignore_errors=True)
    return killed, len(temps)


def snapshot(folder):
    out = {}
    for name in FILES:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                out[name] = f.read()
    return out


def played_folder(args, name):
    data = os.path.join(args.workdir, name)
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    start(args.game, args.play, data, args.content).wait(timeout=120)
    return data


def full_disk(args, problems):
    """Writes fail part-way (the file size limit stands in for a full disk)."""
    data = played_folder(args, "full_disk")
    before = snapshot(data)

    def limits():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # a failed write, not a killed process
        resource.setrlimit(resource.RLIMIT_FSIZE, (256, 256))

    code = start(args.game, args.play, data, args.content, limits).wait(timeout=120)
    if code < 0:
        problems.append(f"full disk: the game died of signal {-code}")
    for name, text in before.items():
        now = snapshot(data).get(name)
        if now is None:
            problems.append(f"full disk: {name} is gone")
        else:
            try:
                json.loads(now.decode("utf-8"))
            except ValueError:
                problems.append(f"full disk: {name} was damaged")
    check_continue_point(data, problems, "full disk")
    shutil.rmtree(data, ignore_errors=True)


def read_only(args, problems):
    data = played_folder(args, "read_only")
    before = snapshot(data)
    os.chmod(data, 0o555)
    limits = None
    if os.geteuid() == 0:  # root writes anywhere: the game runs as nobody
        def limits():
            os.setgroups([])
            os.setgid(65534)
            os.setuid(65534)
    try:
        code = start(args.game, args.play, data, args.content, limits).wait(timeout=120)
    finally:
        os.chmod(data, 0o755)
    if code < 0:
        problems.append(f"read-only folder: the game died of signal {-code}")
    if snapshot(data) != before:
        problems.append("read-only folder: the files changed")
    shutil.rmtree(data, ignore_errors=True)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("game")
    p.add_argument("script")
    p.add_argument("content")
    p.add_argument("workdir")
    p.add_argument("--kills", type=int, default=int(os.environ.get("JIKENBO_KILLS", "3")))
    p.add_argument("--seed", type=int, default=None)
    args = p.parse_args()
    os.makedirs(args.workdir, exist_ok=True)
    os.chmod(args.workdir, 0o755)
    args.game = os.path.abspath(args.game)
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    args.play = os.path.join(args.workdir, "play.txt")
    play_script(args.script, args.play)
    args.restart = os.path.join(args.workdir, "restart.txt")
    with open(args.restart, "w") as f:
        f.write("until layer TopLayer 10\nwait 1\npause\nresume\nquit\n")
    # How long one play takes here: kills fall anywhere in it.
    t = time.monotonic()
    played_folder(args, "timing")
    args.span = max(0.05, time.monotonic() - t)

    problems = []
    killed = temps = 0
    for n in range(args.kills):
        k, tmp = one_kill(args, rng, n, problems)
        killed += k
        temps += tmp
    full_disk(args, problems)
    read_only(args, problems)
    print(f"kill points: {args.kills} runs (seed {seed}), {killed} killed mid-play, "
          f"{temps} temp files of cut writes cleaned; a full disk; a read-only folder")
    for line in problems:
        print("PROBLEM:", line)
    shutil.rmtree(args.workdir, ignore_errors=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
