"""The probe's tally: one row per kind of attack, and the cases that went wrong."""

from __future__ import annotations

from dataclasses import dataclass, field

from runner import Outcome


@dataclass
class Failure:
    row: str
    case: str
    status: str
    first_line: str
    why: str


@dataclass
class Row:
    name: str
    tried: int = 0
    clean: int = 0
    crashes: int = 0
    hangs: int = 0
    lost: int = 0
    note: str = ""
    failures: list[Failure] = field(default_factory=list)

    def record(self, case: str, outcome: Outcome | None, problem: str = "",
               lost: bool = False, crashed: bool = False, hung: bool = False) -> None:
        """One case: a crash or hang by how the run ended (or as the row's check calls it),
        else clean unless a check found a problem; a lost write counts whatever else
        happened."""
        self.tried += 1
        crashed = crashed or (outcome is not None and outcome.crashed)
        hung = hung or (outcome is not None and outcome.timed_out)
        crashed = crashed and not hung
        self.crashes += crashed
        self.hangs += hung
        self.lost += lost
        if (crashed or hung) and not problem:
            problem = outcome.describe() if outcome is not None else "crashed"
        if not problem and not lost:
            self.clean += 1
            return
        self.failures.append(Failure(
            self.name, case,
            outcome.describe() if outcome is not None else "-",
            outcome.first_err_line() if outcome is not None else "-",
            problem or "an acknowledged write was lost"))

    @property
    def faulty(self) -> bool:
        return self.crashes + self.hangs + self.lost > 0


HEADER = ("probe", "tried", "clean errors", "crashes", "hangs", "data lost")


def render(rows: list[Row]) -> str:
    lines = [f"{HEADER[0]:<22}{HEADER[1]:>7}{HEADER[2]:>14}{HEADER[3]:>9}{HEADER[4]:>7}"
             f"{HEADER[5]:>11}"]
    for r in rows:
        lines.append(f"{r.name:<22}{r.tried:>7}{r.clean:>14}{r.crashes:>9}{r.hangs:>7}"
                     f"{r.lost:>11}" + (f"   ({r.note})" if r.note else ""))
    lines.append("clean errors: cases the game met as it should (a refusal in one short line, "
                 "or play on what it could keep);")
    lines.append("for mutated content, the fuzzer's runs that ended without a fault")
    failures = [f for r in rows for f in r.failures]
    if failures:
        lines.append("")
        lines.append(f"{len(failures)} failing cases:")
        for f in failures:
            lines.append(f"  [{f.row}] {f.case}: {f.status}: {f.why}")
            lines.append(f"      stderr: {f.first_line[:200]}")
    return "\n".join(lines)
