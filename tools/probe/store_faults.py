"""Store faults: a good settings store, made by a real run that earns coins, put in trouble
(store_cases); the game plays a few frames on it, then, the trouble taken away, a second run
says what is left."""

from __future__ import annotations

import json
import os
import re
import shutil
import subprocess
from pathlib import Path
from typing import Callable

from context import Context
from runner import LONGEST_LINE, Outcome, run
from store_cases import (ASIDE, KEPT, PANEL_FRAME, Scene, StoreCase, cases, fill,
                         tmpfs_in_place)
from store_games import game_cases
from store_rows import row_cases
from table import Row

STATUS = re.compile(r"level (-?\d+), coins (-?\d+), income -?\d+, high score (-?\d+)")
Values = tuple[int, int, int]  # level, coins, high score


def values_of(outcome: Outcome) -> Values | None:
    found = STATUS.search(outcome.out)
    return tuple(int(g) for g in found.groups()) if found else None  # type: ignore[return-value]


def check_run(ctx: Context, data: Path) -> Outcome:
    # The status line is read once the level scene has read the settings, in frame 2.
    return run([ctx.cakerun, "--headless", "--frames", "5", "--data-dir", data], timeout=20)


def claim_button(ctx: Context, data: Path) -> tuple[float, float]:
    dump = data.parent / "panel.json"
    shown = run([ctx.cakerun, "--headless", "--tap-start", "--frames", str(PANEL_FRAME),
                 "--data-dir", data, "--dump", dump], timeout=120)
    shutil.rmtree(data)
    if shown.status != 0:
        raise RuntimeError(f"the run to the end-level panel failed: {shown.first_err_line()}")
    for thing in json.loads(dump.read_text())["objects"]:
        if thing["path"].endswith("/ClaimButton") and thing["activeInHierarchy"]:
            return thing["position"][0], thing["position"][1]
    raise RuntimeError(f"no claim button on screen in frame {PANEL_FRAME}")


def good_store(ctx: Context) -> tuple[Path, Values, Path]:
    """A data folder as a player leaves it: a level played to its end and its coins claimed;
    with the input file of the claim's taps."""
    folder = ctx.folder("good-store")
    data = folder / "data"
    x, y = claim_button(ctx, data)
    taps = folder / "claim.txt"
    taps.write_text(f"{PANEL_FRAME + 100} press {x} {y}\n{PANEL_FRAME + 101} release {x} {y}\n")
    played = run([ctx.cakerun, "--headless", "--tap-start", "--frames", str(PANEL_FRAME + 200),
                  "--data-dir", data, "--input", taps], timeout=120)
    good = values_of(check_run(ctx, data))
    if played.status != 0 or good is None or good[1] <= 0:
        raise RuntimeError(f"the run that earns coins did not ({played.describe()}, {good})")
    os.chmod(folder, 0o755)
    return data, good, taps


def can_mount(ctx: Context) -> bool:
    point = ctx.folder("mount-test")
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", str(point)],
                             capture_output=True).returncode == 0
    if mounted:
        subprocess.run(["umount", str(point)], check=True)
    return mounted


def full_tmpfs(scene: Scene) -> None:
    """The data folder on a tiny disk of its own, filled up."""
    tmpfs_in_place(scene)
    scene.undo.append(fill(scene.data).unlink)


def file_size_limit(scene: Scene) -> None:
    scene.limits.file_size = scene.db.stat().st_size


def judge(case: StoreCase, scene: Scene, trouble: Outcome, check: Outcome, good: Values,
          fresh: Values, before: bytes | None) -> tuple[str, bool]:
    """What went wrong, if anything, and whether a good store lost its values."""
    if trouble.status not in case.exits:
        return f"the run in trouble exited {trouble.status}, expected {case.exits}", False
    long = [line for line in trouble.err.splitlines() if len(line) > LONGEST_LINE]
    if long:
        return f"a message of {len(long[0])} characters", False
    said = [line for line in trouble.err.splitlines() if case.message in line]
    if case.message and not 1 <= len(said) <= case.lines:
        return f"{len(said)} lines say '{case.message}', expected 1 to {case.lines}", False
    if check.status != 0:
        return f"the run after the trouble exited {check.status}", False
    now = values_of(check)
    set_aside = [p for p in scene.data.glob("settings.db.corrupt-*") if p.name[-4:] not in
                 ("-wal", "-shm")] if scene.data.is_dir() else []
    if case.expect == KEPT:
        if set_aside:
            return f"a good store was set aside as {set_aside[0].name}", True
        if now != good:
            return f"the store now reads {now}, it held {good} (level, coins, high score)", True
    if case.expect == ASIDE:
        if len(set_aside) != 1 or set_aside[0].read_bytes() != before:
            return f"the damaged file was not set aside whole ({len(set_aside)} found)", False
        if now != fresh:
            return f"the fresh store reads {now}, a new game {fresh}", False
    if case.verify is not None:
        return case.verify(scene), False
    return "", False


def run_case(ctx: Context, case: StoreCase, golden: Path, good: Values, fresh: Values,
             row: Row) -> None:
    base = ctx.folder("store")
    base.chmod(0o755)
    scene = Scene(base / "data", ctx.cakerun)
    shutil.copytree(golden, scene.data)
    try:
        case.trouble(scene)
        before = scene.db.read_bytes() if case.expect == ASIDE else None
        trouble = run([ctx.cakerun, "--headless", "--tap-start", "--frames", str(case.frames),
                       "--data-dir", scene.data], timeout=20 + case.frames / 30,
                      limits=scene.limits)
        while scene.undo:
            scene.undo.pop()()
        check = check_run(ctx, scene.data)
        problem, lost = judge(case, scene, trouble, check, good, fresh, before)
        shown = check if check.crashed or check.timed_out else trouble
        row.record(case.name, shown, problem, lost=lost,
                   crashed=check.crashed or trouble.crashed)
    except (OSError, RuntimeError, subprocess.SubprocessError) as e:
        row.record(case.name, None, f"the probe could not set the case up: {e}")
    finally:
        for step in (*reversed(scene.undo), *reversed(scene.last)):
            step()


def store_faults(ctx: Context) -> Row:
    row = Row("store faults")
    golden, good, taps = good_store(ctx)
    fresh = values_of(check_run(ctx, ctx.folder("fresh") / "data"))
    mounts = can_mount(ctx)
    full_disk: Callable[[Scene], None] = full_tmpfs if mounts else file_size_limit
    if not mounts:
        row.note = "no mount: the full disk is a file size limit, and no disk gets room again"
    for case in [*cases(full_disk), *row_cases(),
                 *game_cases(taps, tmpfs_in_place if mounts else None)]:
        run_case(ctx, case, golden, good, fresh, row)
    return row
