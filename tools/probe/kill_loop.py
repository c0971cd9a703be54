"""Kill loop: the settings writer killed with SIGKILL at a random moment, again and again; each
time the file is reopened the way the game opens it and every write the writer had acknowledged
must be there with its value."""

from __future__ import annotations

import os
import signal
import subprocess
import time

from context import Context
from runner import Outcome, run
from table import Row

# More keys than any round can write before its kill, so that it is always killed mid-write.
KEYS = 1_000_000
# The writer opens its store in a few milliseconds and then commits about ten thousand keys a
# second: kills spread over this window land in the first commits and in the checkpoints of a
# WAL a few megabytes long; one round in four is killed within the first few milliseconds, while
# it creates and opens the file.
LONGEST_WAIT = 0.15
EARLY_WAIT = 0.008


def value_of(index: int) -> int:
    return index * 7 + 1  # what prefs_writer stores under k<index>


def one_round(ctx: Context, number: int, row: Row) -> None:
    folder = ctx.folder(f"kill-{number}")
    db = folder / "settings.db"
    writer = subprocess.Popen([str(ctx.prefs_writer), str(db), str(KEYS)], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              start_new_session=True)
    wait = ctx.random.uniform(0.0, EARLY_WAIT if number % 4 == 0 else LONGEST_WAIT)
    time.sleep(wait)
    ended_early = writer.poll() is not None
    if not ended_early:
        os.kill(writer.pid, signal.SIGKILL)
    out, err = writer.communicate()
    case = f"round {number} (killed after {wait * 1000:.1f} ms)"
    if ended_early:
        row.record(case, None, f"the writer ended by itself ({writer.returncode}): "
                               f"{err.decode(errors='replace').strip()}")
        return
    # A line cut short by the kill was never acknowledged.
    acknowledged = [int(line) for line in out.decode().split("\n")[:-1]]
    if acknowledged != list(range(len(acknowledged))):
        row.record(case, None, "the writer's acknowledgements are out of order")
        return

    reopened: Outcome = run([ctx.prefs_reader, db, str(KEYS)], timeout=60)
    if reopened.status != 0 or reopened.crashed or reopened.timed_out:
        row.record(case, reopened, f"the reopen failed after {len(acknowledged)} writes",
                   lost=bool(acknowledged), crashed=not reopened.timed_out)
        return
    stored = dict(map(int, line.split()) for line in reopened.out.splitlines())
    missing = [i for i in acknowledged if i not in stored]
    wrong = [i for i, v in stored.items() if v != value_of(i)]
    set_aside = [p.name for p in folder.iterdir() if ".corrupt-" in p.name]
    if set_aside:
        row.record(case, reopened, f"the reopen set the file aside as {set_aside[0]}",
                   lost=bool(acknowledged), crashed=True)
    elif missing or wrong:
        row.record(case, reopened,
                   f"{len(missing)} of {len(acknowledged)} acknowledged keys missing "
                   f"(first k{missing[0] if missing else '-'}), {len(wrong)} with a wrong value",
                   lost=True)
    else:
        # A file a killed writer left is no trouble: reopening it has nothing to warn about.
        row.record(case, reopened, "the reopen warned" if reopened.err.strip() else "")
    for path in folder.iterdir():
        path.unlink()


def kill_loop(ctx: Context) -> Row:
    row = Row("kill loop")
    rounds = 30 if ctx.quick else 500
    for number in range(1, rounds + 1):
        one_round(ctx, number, row)
    return row
