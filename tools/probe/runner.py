"""Running a program under the probe: a time limit, its own process group, and a verdict on how
it ended that every row shares."""

from __future__ import annotations

import os
import signal
import subprocess
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable, Sequence

# What the sanitizers print when they find a fault; UBSan then exits with status 1, not a signal,
# so the status alone would call its report a clean error.
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "WARNING: ThreadSanitizer", "ERROR: UndefinedBehaviorSanitizer")
# Longer than any message the game gives: a line beyond it holds a whole value or file.
LONGEST_LINE = 600


@dataclass
class Outcome:
    """How one run ended."""
    status: int | None  # the exit status; None when a signal or the time limit ended it
    signal: int | None
    timed_out: bool
    out: str
    err: str
    seconds_allowed: float = 0.0

    @property
    def sanitizer_report(self) -> bool:
        return any(mark in self.err for mark in SANITIZER_MARKS)

    @property
    def crashed(self) -> bool:
        return self.signal is not None or self.sanitizer_report

    def describe(self) -> str:
        if self.timed_out:
            return f"hung ({self.seconds_allowed:g} s)"
        if self.signal is not None:
            return f"signal {signal.Signals(self.signal).name}"
        if self.sanitizer_report:
            return f"sanitizer report, exit {self.status}"
        return f"exit {self.status}"

    def first_err_line(self) -> str:
        """The first line of stderr that tells most: a sanitizer's, else a warning or an
        error, else any."""
        lines = [line.strip() for line in self.err.splitlines() if line.strip()]
        for marks in (SANITIZER_MARKS, ("warning: ", "error: ")):
            for line in lines:
                if any(mark in line for mark in marks):
                    return line
        return lines[0] if lines else "(no stderr)"


@dataclass
class Limits:
    """What the run is denied: descriptors, file size, the user it runs as."""
    files: int | None = None
    file_size: int | None = None
    user: int | None = None  # a uid (its group is taken to be the same number)
    extra_env: dict[str, str | None] = field(default_factory=dict)  # None: unset


# Mesa and SDL keep memory of their own until exit and unload the driver before the leak check,
# which then reports the driver's allocations without a stack: runs that draw go without the leak
# check (as the drawing tests do), and every other sanitizer check stays on.
DRAWING_ENV: dict[str, str | None] = {"ASAN_OPTIONS": "detect_leaks=0"}


def game_env(extra: dict[str, str | None] | None = None) -> dict[str, str]:
    """No display, no sound card: the same run on every machine."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["SDL_AUDIODRIVER"] = "dummy"
    env["SDL_VIDEODRIVER"] = "offscreen"
    for key, value in (extra or {}).items():
        if value is None:
            env.pop(key, None)
        else:
            env[key] = value
    return env


def _preexec(limits: Limits) -> Callable[[], None]:
    import resource

    def apply() -> None:
        if limits.file_size is not None:
            # A real full disk gives ENOSPC; with SIGXFSZ ignored the limit gives EFBIG the same
            # way, instead of a signal the game could not be blamed for.
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limits.file_size, limits.file_size))
        if limits.files is not None:
            resource.setrlimit(resource.RLIMIT_NOFILE, (limits.files, limits.files))
        if limits.user is not None:
            os.setgroups([])
            os.setgid(limits.user)
            os.setuid(limits.user)
    return apply


def run(args: Sequence[str | Path], timeout: float, limits: Limits | None = None,
        stdin: bytes | None = None, cwd: Path | None = None) -> Outcome:
    """Runs args to its end or to the time limit, when its whole process group is killed."""
    limits = limits or Limits()
    process = subprocess.Popen([str(a) for a in args], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               env=game_env(limits.extra_env), cwd=cwd,
                               start_new_session=True, preexec_fn=_preexec(limits))
    timed_out = False
    try:
        out, err = process.communicate(stdin or b"", timeout=timeout)
    except subprocess.TimeoutExpired:
        timed_out = True
        os.killpg(process.pid, signal.SIGKILL)
        out, err = process.communicate()
    code = process.returncode
    return Outcome(status=None if timed_out or code < 0 else code,
                   signal=-code if code < 0 and not timed_out else None,
                   timed_out=timed_out,
                   out=out.decode(errors="replace"), err=err.decode(errors="replace"),
                   seconds_allowed=timeout)
