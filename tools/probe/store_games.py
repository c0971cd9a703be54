"""Store cases with a game playing beside the run in trouble: a second game let in another way
than through the data folder's lock, and a disk that fills under a playing game and gets room
again before the game is killed."""

from __future__ import annotations

import sqlite3
from contextlib import closing
from pathlib import Path
from typing import Callable

from store_cases import (FRESH, KEPT, PANEL_FRAME, Scene, StoreCase, a_game_playing, end, fill,
                         killed_game_left_wal, wait_for)

REFUSED = "another cakerun is already playing on the settings store"
# The claim taps of the good store come 100 frames after this one; the coins are stored soon
# after.
CLAIMED_FRAME = PANEL_FRAME + 200
FRAME = 1 / 60
# What --audio-out streams for a second of game time: 44100 frames of 16-bit stereo.
WAV_BYTES_PER_SECOND = 44100 * 4


def lock_file_deleted(scene: Scene) -> None:
    game = a_game_playing(scene)
    scene.undo.append(lambda: end(game))
    (scene.data / "cakerun.lock").unlink()


def store_linked_from_another_folder(scene: Scene) -> None:
    other = scene.data.parent / "other"
    other.mkdir()
    (other / "settings.db").symlink_to(scene.db)
    game = a_game_playing(scene, data=other)
    scene.undo.append(lambda: end(game))


def coins_in(db: Path) -> int:
    # Read-only: closing the last connection must not checkpoint a -wal a case relies on.
    with closing(sqlite3.connect(f"file:{db}?mode=ro", uri=True)) as connection:
        row = connection.execute(
            "SELECT value FROM prefs WHERE key = CAST('CA' AS BLOB)").fetchone()
    return row[0] if row else 0


def game_seconds(wav: Path) -> float:
    return wav.stat().st_size / WAV_BYTES_PER_SECOND if wav.exists() else 0.0


def full_then_room_then_killed(taps: Path,
                               mount: Callable[[Scene], None]) -> tuple[Callable[[Scene], None],
                                                                        Callable[[Scene], str]]:
    """The level replayed and its coins claimed while the disk is full; room comes back, the
    game plays on for two seconds of game time and is killed. The claim must be on disk."""
    before: list[int] = []

    def trouble(scene: Scene) -> None:
        # Back to the first level, whose claim taps are known.
        with closing(sqlite3.connect(scene.db)) as db, db:
            db.execute("UPDATE prefs SET value = 1 WHERE key = CAST('CurrentLevelNumber' AS BLOB)")
            db.execute("UPDATE prefs SET value = 2 WHERE key = CAST('CurrentSceneIndex' AS BLOB)")
            # No record to beat, as in the run the taps were made for: its panel comes as soon.
            db.execute("UPDATE prefs SET value = 0 WHERE key = CAST('HS' AS BLOB)")
        # A killed game's -wal and -shm let the next game open the store for writing on a disk
        # that is already full, so its writes fail from its first frame on, however fast it plays.
        killed_game_left_wal(scene)
        mount(scene)
        filler = fill(scene.data)
        if not (scene.data / "settings.db-wal").exists():
            raise RuntimeError("the killed game left no -wal")
        before.append(coins_in(scene.db))
        wav = scene.data.parent / "clock.wav"  # the game's clock, off the full disk
        game = a_game_playing(scene, options=("--tap-start", "--input", str(taps),
                                              "--audio-out", str(wav)))
        try:
            if not wait_for(lambda: game_seconds(wav) > CLAIMED_FRAME * FRAME + 2, 120):
                raise RuntimeError("the game never reached its claim")
            if coins_in(scene.db) != before[0]:
                raise RuntimeError("the claim reached a disk that should have been full")
            filler.unlink()
            resumed = game_seconds(wav)
            if not wait_for(lambda: game_seconds(wav) > resumed + 2):
                raise RuntimeError("the game stopped playing")
        finally:
            end(game)

    def verify(scene: Scene) -> str:
        now = coins_in(scene.db)
        return "" if now > before[0] else f"the claim was lost: {now} coins, {before[0]} before"

    return trouble, verify


def game_cases(taps: Path, mount: Callable[[Scene], None] | None) -> list[StoreCase]:
    cases = [
        StoreCase("lock file deleted under a playing game", lock_file_deleted, KEPT, exits=(1,),
                  message=REFUSED),
        StoreCase("settings.db linked from another folder's game",
                  store_linked_from_another_folder, KEPT, exits=(1,), message=REFUSED),
    ]
    if mount is not None:
        trouble, verify = full_then_room_then_killed(taps, mount)
        cases.append(StoreCase("full disk, a claim, room again, then killed", trouble, FRESH,
                               verify=verify))
    return cases

