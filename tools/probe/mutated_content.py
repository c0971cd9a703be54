"""Mutated content: the content loader's fuzz target run from its committed corpus for a fixed
number of cases, as `./dev fuzz` runs it (libFuzzer in the fuzz preset, or the mutation driver
in the asan preset where there is no clang)."""

from __future__ import annotations

import re
import shutil

from context import REPO, Context
from runner import run
from table import Row

LIBFUZZER_DONE = re.compile(r"^Done (\d+) runs in", re.M)
LIBFUZZER_PROGRESS = re.compile(r"^#(\d+)\s", re.M)
DRIVER_DONE = re.compile(r"mutation_driver: (\d+) inputs replayed, (\d+) mutations")


def runs_done(err: str, out: str) -> int:
    if done := LIBFUZZER_DONE.search(err):
        return int(done.group(1))
    if driver := DRIVER_DONE.search(out):
        return int(driver.group(1)) + int(driver.group(2))
    progress = LIBFUZZER_PROGRESS.findall(err)
    return int(progress[-1]) if progress else 0


def mutated_content(ctx: Context) -> Row:
    row = Row("mutated content")
    runs = 1_000 if ctx.quick else 10_000
    # Beside ./dev fuzz's work, so that a crashing input outlives the probe's scratch folder.
    work = ctx.fuzz_build / "fuzz-work" / "probe-content"
    shutil.rmtree(work, ignore_errors=True)
    (work / "corpus").mkdir(parents=True)
    (work / "crashes").mkdir()
    fuzzer = run([ctx.fuzz_build / "tests" / "fuzz" / "fuzz_content", f"-runs={runs}",
                  f"-seed={ctx.seed}", "-timeout=30", f"-artifact_prefix={work}/crashes/",
                  work / "corpus", REPO / "tests" / "fuzz" / "corpus" / "content"],
                 timeout=3600)
    ran = runs_done(fuzzer.err, fuzzer.out)
    artifacts = sorted(p.name for p in (work / "crashes").iterdir())
    row.note = f"{ran} runs, seed {ctx.seed}"
    faulted = fuzzer.status != 0 or fuzzer.crashed or fuzzer.timed_out or bool(artifacts)
    # The fuzzer stops at its first fault: the runs before it were clean, the fault is one case.
    row.tried = row.clean = ran - faulted
    if faulted:
        hung = fuzzer.timed_out or any(a.startswith("timeout-") for a in artifacts)
        row.record("fuzz_content", fuzzer, f"artifacts: {', '.join(artifacts) or 'none'} "
                   f"in {work}/crashes",
                   crashed=not hung, hung=hung)
    return row
