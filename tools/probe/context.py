"""What every row of the probe works with: the programs under attack, a scratch folder, the
random choices' seed and the counts."""

from __future__ import annotations

import random
import shutil
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]


@dataclass
class Context:
    build: Path  # the build tree of the game under attack
    fuzz_build: Path  # the build tree holding the content fuzz target
    quick: bool
    seed: int
    slowness: float = 1.0  # how many times longer than the default build its runs may take
    scratch: Path = field(default_factory=lambda: Path(tempfile.mkdtemp(prefix="cakerun-probe-")))

    def __post_init__(self) -> None:
        # Some cases run the game as another user, who must reach their folders.
        self.scratch.chmod(0o755)
        self.random = random.Random(self.seed)
        self._serial = 0

    @property
    def cakerun(self) -> Path:
        return self.build / "app" / "cakerun"

    @property
    def prefs_writer(self) -> Path:
        return self.build / "tests" / "prefs_writer"

    @property
    def prefs_reader(self) -> Path:
        return self.build / "tests" / "prefs_reader"

    @property
    def content(self) -> Path:
        return REPO / "content"

    def folder(self, name: str) -> Path:
        """A fresh, empty folder of the scratch area, never handed out twice."""
        self._serial += 1
        path = self.scratch / f"{self._serial:05d}-{name}"
        path.mkdir(parents=True)
        return path

    def clean_up(self) -> None:
        shutil.rmtree(self.scratch, ignore_errors=True)
