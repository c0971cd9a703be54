"""The trouble a settings store meets: each case puts a copy of a good data folder in trouble and
says what the game must make of it."""

from __future__ import annotations

import errno
import fcntl
import os
import shutil
import signal
import sqlite3
import subprocess
import time
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable

from runner import Limits, game_env

NOBODY = 65534
# A level of the default content ends and shows its panel well before this frame.
PANEL_FRAME = 3500
KEPT, ASIDE, FRESH = "kept", "aside", "fresh"


@dataclass
class Scene:
    """One case's data folder and what has to be undone: `undo` takes the trouble away before
    the check run, `last` runs after it whatever happened."""
    data: Path
    cakerun: Path
    limits: Limits = field(default_factory=Limits)
    undo: list[Callable[[], None]] = field(default_factory=list)
    last: list[Callable[[], None]] = field(default_factory=list)

    @property
    def db(self) -> Path:
        return self.data / "settings.db"


@dataclass
class StoreCase:
    name: str
    trouble: Callable[[Scene], None]
    # KEPT: the good values survive; ASIDE: the file is moved aside whole and the game starts on
    # defaults; FRESH: there was nothing to keep, the game has only to play.
    expect: str
    exits: tuple[int, ...] = (0,)
    message: str = ""  # what the trouble run's stderr must say, on one line
    lines: int = 1  # how many lines may say it
    verify: Callable[[Scene], str] | None = None  # a further check after the check run
    frames: int = 30  # how long the run in trouble plays


def give_to_nobody(scene: Scene, mode: int | None = None, file_mode: int | None = None) -> None:
    for path in [scene.data, *scene.data.iterdir()]:
        os.chown(path, NOBODY, NOBODY)
    scene.limits.user = NOBODY
    if file_mode is not None:
        scene.db.chmod(file_mode)
        scene.undo.append(lambda: scene.db.chmod(0o644))
    if mode is not None:
        scene.data.chmod(mode)
        scene.undo.append(lambda: scene.data.chmod(0o755))


def overwrite(scene: Scene, make: Callable[[bytes], bytes]) -> None:
    scene.db.write_bytes(make(scene.db.read_bytes()))


def foreign_layout(scene: Scene) -> None:
    scene.db.unlink()
    with sqlite3.connect(scene.db) as db:
        db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER)")
        db.execute("INSERT INTO prefs VALUES ('CA', 48)")


def another_programs_database(scene: Scene) -> None:
    scene.db.unlink()
    with sqlite3.connect(scene.db) as db:
        db.execute("CREATE TABLE notes (line TEXT)")
        db.execute("INSERT INTO notes VALUES ('kept')")


def notes_survive(scene: Scene) -> str:
    with sqlite3.connect(scene.db) as db:
        rows = db.execute("SELECT line FROM notes").fetchall()
    return "" if rows == [("kept",)] else f"the other program's table now holds {rows}"


def rows_it_never_wrote(scene: Scene) -> None:
    with sqlite3.connect(scene.db) as db:
        db.execute("INSERT INTO prefs VALUES ('CA', 999)")  # a text key, not the blob "CA"
        db.execute("INSERT INTO prefs VALUES (CAST('Odd' AS BLOB), x'00ff')")  # a blob value
        db.execute("INSERT INTO prefs VALUES (CAST('Big' AS BLOB), 99999999999)")


def tool_holds_lock(journal: str) -> Callable[[Scene], None]:
    def trouble(scene: Scene) -> None:
        db = sqlite3.connect(scene.db, isolation_level=None, check_same_thread=False)
        db.execute(f"PRAGMA journal_mode={journal}")
        db.execute("BEGIN EXCLUSIVE")
        db.execute("INSERT OR REPLACE INTO prefs VALUES (CAST('Tool' AS BLOB), 1)")
        scene.undo.append(lambda: (db.rollback(), db.close()))
    return trouble


def wait_for(condition: Callable[[], bool], seconds: float = 20.0) -> bool:
    # A real process is on its way there; polling is all there is to know when.
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.02)
    return False


def lock_is_held(path: Path) -> bool:
    if not path.exists():
        return False
    with open(path) as f:
        try:
            fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            return True
        fcntl.flock(f, fcntl.LOCK_UN)
        return False


def a_game_playing(scene: Scene, data: Path | None = None,
                   options: tuple[str, ...] = ()) -> subprocess.Popen:
    """A game playing on the scene's data folder (or `data`) until it is ended."""
    data = data or scene.data
    game = subprocess.Popen([str(scene.cakerun), "--headless", "--frames", "100000000",
                             "--data-dir", str(data), *options], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=game_env(), start_new_session=True)
    if not wait_for(lambda: lock_is_held(data / "cakerun.lock")):
        os.killpg(game.pid, signal.SIGKILL)
        raise RuntimeError("the second game never took the data folder's lock")
    return game


def end(game: subprocess.Popen) -> None:
    os.killpg(game.pid, signal.SIGKILL)
    game.wait()


def second_game(scene: Scene) -> None:
    game = a_game_playing(scene)
    scene.undo.append(lambda: end(game))


def killed_game_left_wal(scene: Scene) -> None:
    game = a_game_playing(scene)
    wal = scene.data / "settings.db-wal"
    written = wait_for(lambda: wal.exists() and wal.stat().st_size > 0)
    end(game)
    if not written:
        raise RuntimeError("the killed game wrote no -wal")


def fill(folder: Path) -> Path:
    """Fills the disk the folder is on, with one file that is returned."""
    filler = folder / "filler"
    with open(filler, "wb", buffering=0) as f:
        try:
            while True:
                f.write(b"\0" * 4096)
        except OSError as e:
            if e.errno != errno.ENOSPC:
                raise
    return filler


def tmpfs_in_place(scene: Scene) -> None:
    """The data folder, with what it holds, on a tiny disk of its own."""
    kept = scene.data.parent / "before-mount"
    shutil.copytree(scene.data, kept)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", str(scene.data)], check=True)
    scene.last.append(lambda: subprocess.run(["umount", str(scene.data)], check=True))
    for path in kept.iterdir():
        shutil.copy2(path, scene.data / path.name)


def then(*troubles: Callable[[Scene], None]) -> Callable[[Scene], None]:
    def trouble(scene: Scene) -> None:
        for t in troubles:
            t(scene)
    return trouble


def garbage(companion: str, size: int) -> Callable[[Scene], None]:
    def trouble(scene: Scene) -> None:
        (scene.data / f"settings.db-{companion}").write_bytes(os.urandom(size))
    return trouble


def folder_at(name: str) -> Callable[[Scene], None]:
    def trouble(scene: Scene) -> None:
        path = scene.data / name
        if path.exists():
            path.unlink()
        path.mkdir()
        scene.undo.append(path.rmdir)
    return trouble


def pipe_at(name: str) -> Callable[[Scene], None]:
    def trouble(scene: Scene) -> None:
        path = scene.data / name
        if path.exists():
            path.unlink()
        os.mkfifo(path)
        scene.undo.append(lambda: path.unlink(missing_ok=True))
    return trouble


def data_dir_is_a_file(scene: Scene) -> None:
    for path in scene.data.iterdir():
        path.unlink()
    scene.data.rmdir()
    scene.data.write_text("not a folder\n")


def too_few_files(count: int) -> Callable[[Scene], None]:
    def trouble(scene: Scene) -> None:
        scene.limits.files = count
    return trouble


def cases(full_disk: Callable[[Scene], None]) -> list[StoreCase]:
    store_named = "settings.db"
    return [
        StoreCase("full disk", full_disk, KEPT, message=store_named),
        *[StoreCase(f"{n} file descriptors (ulimit -n)", too_few_files(n), KEPT, exits=(0, 1))
          for n in (4, 5, 6, 7, 8, 12, 16)],
        StoreCase("file mode 000, run as nobody",
                  lambda s: give_to_nobody(s, file_mode=0o000), KEPT, message=store_named),
        StoreCase("read-only file, run as nobody",
                  lambda s: give_to_nobody(s, file_mode=0o444), KEPT, message=store_named),
        StoreCase("read-only folder, run as nobody",
                  lambda s: give_to_nobody(s, mode=0o555), KEPT, message=store_named),
        StoreCase("truncated to 4096 bytes",
                  lambda s: overwrite(s, lambda b: b[:4096]), ASIDE, message="moved it to"),
        StoreCase("truncated to 100 bytes",
                  lambda s: overwrite(s, lambda b: b[:100]), ASIDE, message="moved it to"),
        StoreCase("emptied to 0 bytes", lambda s: overwrite(s, lambda b: b""), FRESH),
        StoreCase("zero-filled", lambda s: overwrite(s, lambda b: bytes(len(b))), ASIDE,
                  message="moved it to"),
        StoreCase("garbage", lambda s: overwrite(s, lambda b: os.urandom(len(b))), ASIDE,
                  message="moved it to"),
        StoreCase("garbage after a good header",
                  lambda s: overwrite(s, lambda b: b[:100] + os.urandom(len(b) - 100)), ASIDE,
                  message="moved it to"),
        StoreCase("foreign table layout", foreign_layout, ASIDE, message="another layout"),
        StoreCase("another program's database", another_programs_database, FRESH,
                  verify=notes_survive),
        StoreCase("rows the store never wrote", rows_it_never_wrote, KEPT,
                  message="3 rows of"),
        StoreCase("held lock (a second game)", second_game, KEPT, exits=(1,),
                  message="another cakerun is already playing"),
        # Two facts: a write could not be saved, and the sync's retry failed too (how many wait).
        StoreCase("a tool holds a write lock (WAL)", tool_holds_lock("WAL"), KEPT,
                  message=store_named, lines=2),
        StoreCase("a tool holds an exclusive lock (rollback journal)",
                  tool_holds_lock("DELETE"), KEPT, message=store_named),
        StoreCase("-wal/-shm left by a killed game", killed_game_left_wal, KEPT),
        StoreCase("garbage -wal left over", garbage("wal", 65536), KEPT),
        StoreCase("garbage -shm left over", garbage("shm", 32768), KEPT),
        StoreCase("killed game's -wal beside a garbage -shm",
                  then(killed_game_left_wal, garbage("shm", 32768)), KEPT),
        StoreCase("-wal is a folder", folder_at("settings.db-wal"), KEPT,
                  message=store_named),
        StoreCase("settings.db is a folder", folder_at("settings.db"), FRESH,
                  message=store_named),
        StoreCase("settings.db is a pipe", pipe_at("settings.db"), FRESH, message=store_named),
        StoreCase("-wal is a pipe", pipe_at("settings.db-wal"), KEPT),
        StoreCase("-shm is a pipe", pipe_at("settings.db-shm"), KEPT, message=store_named),
        StoreCase("the lock file is a pipe", pipe_at("cakerun.lock"), KEPT),
        StoreCase("the data folder is a file", data_dir_is_a_file, FRESH,
                  message="cannot create folder"),
    ]
