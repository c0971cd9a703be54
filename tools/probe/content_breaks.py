"""Ways a careless modder breaks a copy of the content: each returns an edit of the copy's folder.
An edit whose text is not in the file raises, so a case can never quietly break nothing."""

from __future__ import annotations

import os
import shutil
import struct
import zlib
from pathlib import Path
from typing import Callable

Edit = Callable[[Path], None]


class StaleCase(Exception):
    """The content no longer holds what a case breaks."""


def replace(file: str, old: str | bytes, new: str | bytes, count: int = 1) -> Edit:
    def edit(root: Path) -> None:
        path = root / file
        text = path.read_bytes()
        before = old.encode() if isinstance(old, str) else old
        after = new.encode() if isinstance(new, str) else new
        if before not in text:
            raise StaleCase(f"{file} holds no {before[:60]!r}")
        path.write_bytes(text.replace(before, after, count))
    return edit


def write(file: str, data: str | bytes | Callable[[bytes], bytes]) -> Edit:
    def edit(root: Path) -> None:
        path = root / file
        if callable(data):
            new = data(path.read_bytes())
        else:
            new = data.encode() if isinstance(data, str) else data
        path.write_bytes(new)
    return edit


def _gone(path: Path) -> None:
    if not path.exists() and not path.is_symlink():
        raise StaleCase(f"{path.name} is not in the content")
    if path.is_dir() and not path.is_symlink():
        shutil.rmtree(path)
    else:
        path.unlink()


def delete(file: str) -> Edit:
    return lambda root: _gone(root / file)


def folder(file: str) -> Edit:
    def edit(root: Path) -> None:
        _gone(root / file)
        (root / file).mkdir()
        (root / file / "inside").write_text("")
    return edit


def pipe(file: str) -> Edit:
    def edit(root: Path) -> None:
        _gone(root / file)
        os.mkfifo(root / file)
    return edit


def link(file: str, target: str) -> Edit:
    def edit(root: Path) -> None:
        _gone(root / file)
        (root / file).symlink_to(target)
    return edit


def linked_out(link_at: str, moved: str, target: str) -> Edit:
    """Moves `moved` (a file or folder of the content) beside the content folder, where nothing
    of the content should reach, and leaves at `link_at` a link to `target` there."""
    def edit(root: Path) -> None:
        outside = root.parent / "outside"
        source = root / moved
        if not source.exists():
            raise StaleCase(f"{moved} is not in the content")
        (outside / moved).parent.mkdir(parents=True, exist_ok=True)
        if source.is_dir():
            shutil.copytree(source, outside / moved)
        else:
            shutil.copy(source, outside / moved)
        if (root / link_at).exists():
            _gone(root / link_at)
        (root / link_at).symlink_to(outside / target)
    return edit


def both(*edits: Edit) -> Edit:
    def edit(root: Path) -> None:
        for each in edits:
            each(root)
    return edit


def template_chain(folder: str, length: int, loops: bool = False) -> Edit:
    """Templates T0 .. T<length-1> under `folder`, each placing the next as its child; the last
    places the first again when `loops`, else nothing."""
    def edit(root: Path) -> None:
        (root / folder).mkdir(parents=True)
        for i in range(length):
            following = i + 1 if i + 1 < length else (0 if loops else None)
            child = "" if following is None else \
                f', "children": [{{"template": "{folder}/T{following}"}}]'
            (root / folder / f"T{i}.json").write_text(f'{{"object": {{"name": "T{i}"{child}}}}}')
    return edit


def cut(file: str, size: int) -> Edit:
    def edit(root: Path) -> None:
        os.truncate(root / file, size)
    return edit


def half(data: bytes) -> bytes:
    return data[:len(data) // 2]


def nested(opening: str, inner: str, closing: str, times: int) -> str:
    return opening * times + inner + closing * times


def png_claiming(width: int, height: int) -> bytes:
    """A well-formed PNG header for a picture of that size, with one tiny block of pixels."""
    def chunk(kind: bytes, body: bytes) -> bytes:
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"\0" * 1024)) + chunk(b"IEND", b""))
