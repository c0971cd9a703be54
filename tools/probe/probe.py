"""The robustness probe: attacks the built game the way a hostile player and a careless modder
would, and prints one table. `./dev probe [--quick] [--asan] [--seed N]` runs it; see ./dev.

Exits 1 when any case crashed, hung or lost data, else 0; every failing case is listed under the
table with its status and the first line of its stderr."""

from __future__ import annotations

import argparse
import secrets
import sys
import time

from command_line import command_line
from content_cases import content_cases
from context import REPO, Context
from kill_loop import kill_loop
from mutated_content import mutated_content
from store_faults import store_faults
from table import render

ROWS = {
    "kill": kill_loop,
    "store": store_faults,
    "content": content_cases,
    "mutated": mutated_content,
    "cli": command_line,
}
# The rows that run the game itself on hostile input, where a sanitizer sees what a signal may not.
ASAN_ROWS = ("content", "cli")


def main() -> int:
    parser = argparse.ArgumentParser(prog="./dev probe", description=__doc__.split("\n\n")[0])
    parser.add_argument("--quick", action="store_true", help="small counts (a minute or two)")
    parser.add_argument("--asan", action="store_true",
                        help="attack the asan preset's game in the content and command-line rows")
    parser.add_argument("--seed", type=int, default=None,
                        help="seed of the random choices (default: a new one, printed)")
    parser.add_argument("--only", action="append", choices=sorted(ROWS),
                        help="run only this row (may be repeated)")
    parser.add_argument("--fuzz-build", default="build/fuzz",
                        help="build tree holding fuzz_content (default build/fuzz)")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else secrets.randbelow(2**31)
    started = time.monotonic()
    ctx = Context(build=REPO / "build" / "default", fuzz_build=REPO / args.fuzz_build,
                  quick=args.quick, seed=seed)
    asan = Context(build=REPO / "build" / "asan", fuzz_build=ctx.fuzz_build, quick=args.quick,
                   seed=seed, slowness=3.0, scratch=ctx.folder("asan")) if args.asan else None
    print(f"probe: {'quick' if args.quick else 'full'} run, seed {seed}, scratch {ctx.scratch}",
          flush=True)
    rows = []
    try:
        for key, row_of in ROWS.items():
            if args.only and key not in args.only:
                continue
            for target in (ctx, asan) if asan is not None and key in ASAN_ROWS else (ctx,):
                row_started = time.monotonic()
                row = row_of(target)
                if target is asan:
                    row.name += " (asan)"
                print(f"probe: {row.name}: {row.tried} cases in "
                      f"{time.monotonic() - row_started:.0f} s", flush=True)
                rows.append(row)
    finally:
        ctx.clean_up()
    print()
    print(render(rows))
    print(f"\nprobe: {time.monotonic() - started:.0f} s, seed {seed}")
    return 1 if any(r.faulty for r in rows) else 0


if __name__ == "__main__":
    sys.exit(main())
