"""Command line: options and input files as a player types them, right and wrong. A good one
must exit 0 and do what it says; a bad one must exit non-zero with one line saying why (an
option's mistake is followed by a pointer to --help), never a signal or a hang."""

from __future__ import annotations

import os
from pathlib import Path

from cli_cases import CliCase, cases
from context import Context
from runner import DRAWING_ENV, LONGEST_LINE, Limits, Outcome, run
from table import Row



INPUTS = {
    "drag.txt": "# a drag\n30 press 270 300\n31 move 300 300\n40 release 300 300\n",
    "empty.txt": "",
    "comments.txt": "# nothing but comments\n\n   # and blanks\n",
    "far.txt": "1000000000000 press 10 10\n",
    "offscreen.txt": "5 press -1e30 5e30\n6 move 1e30 -1e30\n7 release 3e38 -3e38\n",
    "press-only.txt": "5 press 270 480\n",
    "release-only.txt": "5 release 270 480\n",
    "many.txt": "".join(f"5 move {i % 540} {i % 960}\n" for i in range(10_000)),
    "crlf.txt": "30 press 270 300\r\n31 move 300 300\r\n40 release 300 300\r\n",
    "bad-action.txt": "5 tap 1 2\n",
    "frame-zero.txt": "0 press 1 2\n",
    "backwards.txt": "9 press 1 2\n8 release 1 2\n",
    "missing-y.txt": "5 press 1\n",
    "extra-field.txt": "5 press 1 2 3\n",
    "frame-beyond-long.txt": "99999999999999999999 press 1 2\n",
    "x-beyond-float.txt": "5 press 1e40 2\n",
    "x-nan.txt": "5 press nan 2\n",
    "frame-hex.txt": "0x10 press 1 2\n",
    "long-line.txt": "1" * 5_000_000,
    "keys.txt": "1 dt 0.02\n5 keydown space\n6 keyup space\n30 keydown left\n40 keyup left\n",
    "bad-key.txt": "5 keydown capslock\n",
    "dt-zero.txt": "5 dt 0\n",
    "dt-nan.txt": "5 dt nan\n",
}
BINARY_INPUTS = {
    "garbage.bin": bytes(range(256)) * 64,
    "nul.txt": b"5 press 1\x002\n",
}


def fixture(folder: Path) -> None:
    for name, text in INPUTS.items():
        (folder / name).write_text(text)
    for name, data in BINARY_INPUTS.items():
        (folder / name).write_bytes(data)
    (folder / "a-folder").mkdir()
    (folder / "a-file").write_text("not a folder\n")
    os.mkfifo(folder / "a-pipe")
    (folder / "odd %?# name").mkdir()


def judge(case: CliCase, outcome: Outcome, folder: Path) -> str:
    lines = outcome.err.splitlines()
    if any(len(line) > LONGEST_LINE for line in lines):
        return f"a message of more than {LONGEST_LINE} characters"
    if case.good:
        if outcome.status != 0:
            return f"a good command line exited {outcome.status}"
        if case.makes is not None:
            path, start = Path(case.makes[0].replace("{F}", str(folder))), case.makes[1]
            if not path.is_file() or not path.read_bytes().startswith(start):
                return f"it did not write {case.makes[0]} starting {start!r}"
        elif "--help" not in case.args and "-h" not in case.args and "scene " not in outcome.out:
            return "no status line"
        return ""
    if outcome.status == 0:
        return "a bad command line exited 0"
    if case.exit is not None and outcome.status != case.exit:
        return f"exited {outcome.status}, the README says {case.exit}"
    said = [line for line in lines if line.startswith("cakerun: ")]
    naming = [line for line in said if case.refusal in line]
    if len(naming) != 1:
        return f"{len(naming)} lines say '{case.refusal}', expected one"
    if said[-1] != naming[0]:
        return f"the refusal is followed by '{said[-1]}'"
    return ""


def command_line(ctx: Context) -> Row:
    row = Row("command line")
    folder = ctx.folder("command-line")
    fixture(folder)
    for case in cases():
        args = [a.replace("{F}", str(folder)) for a in case.args]
        if case.data_dir:
            args += ["--data-dir", str(ctx.folder("cli-data"))]
        env = {**case.env, **(DRAWING_ENV if "--screenshot" in args else {})}
        outcome = run([ctx.cakerun, *args], timeout=20 * ctx.slowness, limits=Limits(extra_env=env))
        row.record(case.name, outcome, "" if outcome.crashed or outcome.timed_out
                   else judge(case, outcome, folder))
    return row
