"""Store cases of values put in the file by hand: rows the game cannot read, which it must leave
where a person can find them, and a level number and a record at the top of their range."""

from __future__ import annotations

import sqlite3
from contextlib import closing
from typing import Callable

from store_cases import FRESH, PANEL_FRAME, Scene, StoreCase

INT_MAX = 2**31 - 1
FIRST_LEVEL_SCENE = 2

# The coins' raw value as SQL writes it, and how the game's warning names it.
UNREADABLE_COINS = [
    ("2^31", "2147483648", "2147483648"),
    ("2^63 - 1", "9223372036854775807", "9223372036854775807"),
    ("-2^63", "-9223372036854775807 - 1", "-9223372036854775808"),
    ("1e300", "1e300", "1.0000000000000001e+300"),
    ("a blob", "x'34323432'", "x'34323432'"),
    ("' 4242'", "' 4242'", "' 4242'"),
    ("'4242abc'", "'4242abc'", "'4242abc'"),
    ("NULL", "NULL", "NULL"),
    ("'1e10'", "'1e10'", "'1e10'"),
    ("3.4e38", "3.4e38", "3.4e+38"),
]


def row_of(scene: Scene, key: str) -> tuple | None:
    with closing(sqlite3.connect(scene.db)) as db, db:
        return db.execute("SELECT typeof(value), quote(value) FROM prefs "
                          "WHERE key = CAST(? AS BLOB)", (key,)).fetchone()


def store_raw(key: str, sql: str) -> Callable[[Scene], None]:
    def trouble(scene: Scene) -> None:
        with closing(sqlite3.connect(scene.db)) as db, db:
            db.execute(f"INSERT OR REPLACE INTO prefs VALUES (CAST(? AS BLOB), {sql})", (key,))
    return trouble


def row_untouched(key: str, sql: str) -> Callable[[Scene], str]:
    def verify(scene: Scene) -> str:
        with closing(sqlite3.connect(":memory:")) as db:
            wanted = db.execute(f"SELECT typeof({sql}), quote({sql})").fetchone()
        now = row_of(scene, key)
        return "" if now == wanted else f"the row now holds {now}, it held {wanted}"
    return verify


def level_one_numbered(number: int) -> Callable[[Scene], None]:
    """The first level's scene, whose panel (which chooses the next level) shows well within
    PANEL_FRAME + 500 frames even after a record, under a level number."""
    def trouble(scene: Scene) -> None:
        store_raw("CurrentLevelNumber", str(number))(scene)
        store_raw("CurrentSceneIndex", str(FIRST_LEVEL_SCENE))(scene)
    return trouble


def level_one_with_record(record: int) -> Callable[[Scene], None]:
    """The first level under a stored record: the tower must cost what any tower costs."""
    def trouble(scene: Scene) -> None:
        level_one_numbered(1)(scene)
        store_raw("HS", str(record))(scene)
    return trouble


def level_stays_at(value: int) -> Callable[[Scene], str]:
    def verify(scene: Scene) -> str:
        if row_of(scene, "CurrentSceneIndex") == ("integer", str(FIRST_LEVEL_SCENE)):
            return "the level never ended, so the next one was never chosen"
        now = row_of(scene, "CurrentLevelNumber")
        return "" if now == ("integer", str(value)) else f"the stored level is now {now}"
    return verify


def row_cases() -> list[StoreCase]:
    # A run that earns nothing writes back the default it read; the row must stay as it was.
    return [
        *[StoreCase(f"coins of {name}, unreadable", store_raw("CA", sql), FRESH,
                    message=f'"CA" = {shown}', verify=row_untouched("CA", sql))
          for name, sql, shown in UNREADABLE_COINS],
        StoreCase("level number at INT_MAX, the level played to its end",
                  level_one_numbered(INT_MAX), FRESH,
                  verify=level_stays_at(INT_MAX), frames=PANEL_FRAME + 500),
        StoreCase("high score at INT_MAX, the tower built and the level played to its end",
                  level_one_with_record(INT_MAX), FRESH,
                  verify=row_untouched("HS", str(INT_MAX)), frames=PANEL_FRAME + 500),
    ]
