#!/usr/bin/python3
"""Copies the assets folder as the page packages it.

  stage-assets.py ASSETS_DIR OUT_DIR

Every .json is written without its indentation (the page downloads every byte;
the game reads the same documents), notes (.md) are left out, every other file is
copied as it is. Files no longer in ASSETS_DIR are removed from OUT_DIR.
"""
import json
import pathlib
import shutil
import sys


def stage(src, dst):
    wanted = set()
    for path in sorted(src.rglob('*')):
        if not path.is_file() or path.suffix == '.md':
            continue
        rel = path.relative_to(src)
        out = dst / rel
        wanted.add(rel)
        out.parent.mkdir(parents=True, exist_ok=True)
        if path.suffix == '.json':
            text = path.read_text(encoding='utf-8')
            try:
                text = json.dumps(json.loads(text), ensure_ascii=False, separators=(',', ':'))
            except ValueError as e:
                print(f'stage-assets: {rel} is not valid JSON ({e}); copied as it is', file=sys.stderr)
            out.write_text(text, encoding='utf-8')
        else:
            shutil.copyfile(path, out)
    for path in sorted(dst.rglob('*'), reverse=True):
        rel = path.relative_to(dst)
        if path.is_file() and rel not in wanted:
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    src, dst = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    dst.mkdir(parents=True, exist_ok=True)
    stage(src, dst)


if __name__ == '__main__':
    main()
