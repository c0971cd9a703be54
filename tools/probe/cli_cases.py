"""The command lines the probe tries: "{F}" is the folder of input files it made
(command_line.fixture)."""

from __future__ import annotations

from dataclasses import dataclass, field

WAV, PNG = b"RIFF", b"\x89PNG"
NO_DISPLAY = {"DISPLAY": None, "WAYLAND_DISPLAY": None, "SDL_VIDEODRIVER": None}


@dataclass
class CliCase:
    name: str
    args: list[str]
    refusal: str = ""  # what the one line of a bad case names; empty for a good case
    exit: int | None = None  # the exit status a bad case must give, as the README says
    makes: tuple[str, bytes] | None = None  # a good case's file and how it starts
    env: dict[str, str | None] = field(default_factory=dict)
    data_dir: bool = True  # give the run a data folder of its own

    @property
    def good(self) -> bool:
        return not self.refusal


def good(name: str, *args: str, makes: tuple[str, bytes] | None = None) -> CliCase:
    return CliCase(name, list(args), makes=makes)


def bad(name: str, refusal: str, exit: int | None, *args: str, **more) -> CliCase:
    return CliCase(name, list(args), refusal, exit, **more)


def headless_input(name: str, file: str) -> CliCase:
    return good(f"--input {name}", "--headless", "--frames", "60", "--input", "{F}/" + file)


def refused_input(name: str, file: str, says: str) -> CliCase:
    # The README gives no status for a readable file with a bad line.
    return bad(f"--input {name}", says, None, "--headless", "--input", "{F}/" + file)


def cases() -> list[CliCase]:
    H = "--headless"
    return [
        good("one frame", H, "--frames", "1"),
        good("no frames", H, "--frames", "0"),
        good("a frame of a whole second", H, "--dt", "1", "--frames", "3"),
        good("a frame of a millisecond", H, "--dt", "0.001", "--frames", "3"),
        good("seed 0", H, "--seed", "0", "--frames", "3"),
        good("largest seed", H, "--seed", "9223372036854775807", "--frames", "3"),
        good("smallest screen", H, "--size", "64x64", "--frames", "3"),
        good("largest screen", H, "--size", "8192x8192", "--frames", "3"),
        good("tap start", H, "--tap-start", "--frames", "5"),
        good("test level", H, "--level", "Scenes/TestLevel", "--frames", "5"),
        good("developer build", H, "--developer", "--frames", "5"),
        good("help", "--help"),
        good("short help", "-h"),
        good("an option twice", H, "--frames", "5", "--frames", "6"),
        good("stats and start-up profile headless", H, "--stats", "--startup-profile",
             "--frames", "3"),
        good("dump", H, "--frames", "3", "--dump", "{F}/dump.json", makes=("{F}/dump.json", b"{")),
        good("dump to an odd name", H, "--frames", "3", "--dump", "{F}/odd %?# name/d.json",
             makes=("{F}/odd %?# name/d.json", b"{")),
        good("audio out", H, "--frames", "30", "--audio-out", "{F}/run.wav",
             makes=("{F}/run.wav", WAV)),
        good("record", H, "--tap-start", "--frames", "30", "--record", "{F}/record.txt",
             makes=("{F}/record.txt", b"# recorded")),
        good("report", H, "--tap-start", "--frames", "30", "--report", "{F}/report.json",
             makes=("{F}/report.json", b"{")),
        good("screenshot", "--screenshot", "{F}/shot.png", "--frames", "2",
             makes=("{F}/shot.png", PNG)),
        good("data folder with an odd name", H, "--frames", "3", "--data-dir",
             "{F}/odd %?# name/data"),
        headless_input("drag", "drag.txt"),
        headless_input("empty", "empty.txt"),
        headless_input("comments only", "comments.txt"),
        headless_input("frame far beyond the run", "far.txt"),
        headless_input("far off the screen", "offscreen.txt"),
        headless_input("press without release", "press-only.txt"),
        headless_input("release without press", "release-only.txt"),
        headless_input("10,000 events in one frame", "many.txt"),
        headless_input("CRLF line ends", "crlf.txt"),
        headless_input("keys and frame times", "keys.txt"),
        bad("--frames without a value", "--frames", 2, H, "--frames"),
        bad("--frames -1", "--frames", 2, H, "--frames", "-1"),
        bad("--frames beyond the limit", "--frames", 2, H, "--frames", "100000001"),
        bad("--frames not a number", "--frames", 2, H, "--frames", "abc"),
        bad("--frames 1e3", "--frames", 2, H, "--frames", "1e3"),
        bad("--frames beyond a long", "--frames", 2, H, "--frames", "99999999999999999999"),
        bad("--frames empty", "--frames", 2, H, "--frames", ""),
        bad("--dt 0", "--dt", 2, H, "--dt", "0"),
        bad("--dt -1", "--dt", 2, H, "--dt", "-1"),
        bad("--dt 2", "--dt", 2, H, "--dt", "2"),
        bad("--dt nan", "--dt", 2, H, "--dt", "nan"),
        bad("--dt inf", "--dt", 2, H, "--dt", "inf"),
        bad("--dt 1e-50", "--dt", 2, H, "--dt", "1e-50"),
        bad("--dt 0.5x", "--dt", 2, H, "--dt", "0.5x"),
        bad("--seed -1", "--seed", 2, H, "--seed", "-1"),
        bad("--seed beyond a long", "--seed", 2, H, "--seed", "9223372036854775808"),
        bad("--size too small", "--size", 2, H, "--size", "63x64"),
        bad("--size too large", "--size", 2, H, "--size", "8193x100"),
        bad("--size one number", "--size", 2, H, "--size", "100"),
        bad("--size with a tail", "--size", 2, H, "--size", "100x100x"),
        bad("--size 0x0", "--size", 2, H, "--size", "0x0"),
        bad("--size negative", "--size", 2, H, "--size", "-100x-100"),
        bad("--level empty", "--level", 2, H, "--level", ""),
        bad("--level unknown", "--level", 1, H, "--level", "Scenes/Nowhere"),
        bad("--level the start-up scene", "--level", 1, H, "--level", "Scenes/Startup"),
        bad("--level outside the content", "--level", 1, H, "--level", "../../etc/passwd"),
        bad("--level of 100,000 characters", "--level", 1, H, "--level", "L" * 100_000),
        bad("unknown option", "--frobnicate", 2, H, "--frobnicate"),
        bad("unknown short option", "'-x'", 2, H, "-x"),
        bad("stray argument", "'level1'", 2, H, "level1"),
        bad("option with =", "--headless=1", 2, "--headless=1"),
        bad("--input missing", "--input", 2, H, "--input", "{F}/nothing.txt"),
        bad("--input a folder", "--input", 2, H, "--input", "{F}/a-folder"),
        bad("--input a pipe", "--input", 2, H, "--input", "{F}/a-pipe"),
        bad("--input /dev/zero", "--input", 2, H, "--input", "/dev/zero"),
        bad("--input /dev/stdin (a pipe)", "--input", 2, H, "--input", "/dev/stdin"),
        bad("--input empty", "--input", 2, H, "--input", ""),
        refused_input("bad action", "bad-action.txt", "bad-action.txt:1:"),
        refused_input("frame 0", "frame-zero.txt", "frame-zero.txt:1:"),
        refused_input("frames backwards", "backwards.txt", "backwards.txt:2:"),
        refused_input("missing y", "missing-y.txt", "missing-y.txt:1:"),
        refused_input("extra field", "extra-field.txt", "extra-field.txt:1:"),
        refused_input("frame beyond a long", "frame-beyond-long.txt", "frame-beyond-long.txt:1:"),
        refused_input("x beyond a float", "x-beyond-float.txt", "x-beyond-float.txt:1:"),
        refused_input("x not a number", "x-nan.txt", "x-nan.txt:1:"),
        refused_input("hexadecimal frame", "frame-hex.txt", "frame-hex.txt:1:"),
        refused_input("unknown key", "bad-key.txt", "bad-key.txt:1:"),
        refused_input("frame time 0", "dt-zero.txt", "dt-zero.txt:1:"),
        refused_input("frame time nan", "dt-nan.txt", "dt-nan.txt:1:"),
        refused_input("binary garbage", "garbage.bin", "garbage.bin:"),
        refused_input("a NUL byte", "nul.txt", "nul.txt:1:"),
        refused_input("one line of 5 MB", "long-line.txt", "long-line.txt:1:"),
        bad("--screenshot /dev/full", "--screenshot", 1, "--screenshot", "/dev/full",
            "--frames", "2"),
        bad("--screenshot into a missing folder", "--screenshot", 1, "--screenshot",
            "{F}/no/shot.png", "--frames", "2"),
        bad("--screenshot over a folder", "--screenshot", 1, "--screenshot", "{F}/a-folder",
            "--frames", "2"),
        bad("--screenshot of no frames", "--screenshot", 2, "--screenshot", "{F}/s.png",
            "--frames", "0"),
        bad("--screenshot with --headless", "--screenshot", 2, H, "--screenshot", "{F}/s.png"),
        bad("--audio-out over a folder", "--audio-out", 1, H, "--frames", "5", "--audio-out",
            "{F}/a-folder"),
        bad("--audio-out /dev/full", "--audio-out", 1, H, "--frames", "5", "--audio-out",
            "/dev/full"),
        bad("--audio-out into a missing folder", "--audio-out", 1, H, "--frames", "5",
            "--audio-out", "{F}/no/run.wav"),
        bad("--record /dev/full", "--record", 1, H, "--frames", "5", "--record", "/dev/full"),
        bad("--record over a folder", "--record", 1, H, "--frames", "5", "--record",
            "{F}/a-folder"),
        bad("--record into a missing folder", "--record", 1, H, "--frames", "5", "--record",
            "{F}/no/record.txt"),
        bad("--report /dev/full", "--report", 1, H, "--frames", "5", "--report", "/dev/full"),
        bad("--report over a folder", "--report", 1, H, "--frames", "5", "--report",
            "{F}/a-folder"),
        bad("--dump /dev/full", "--dump", 1, H, "--frames", "5", "--dump", "/dev/full"),
        bad("--dump over a folder", "--dump", 1, H, "--frames", "5", "--dump", "{F}/a-folder"),
        bad("--dump into a missing folder", "--dump", 1, H, "--frames", "5", "--dump",
            "{F}/no/dump.json"),
        bad("--content missing", "--content", 2, H, "--content", "{F}/nowhere"),
        bad("--content a file", "--content", 2, H, "--content", "{F}/a-file"),
        bad("--content without a project", "--content", 2, H, "--content", "{F}/a-folder"),
        bad("--content empty", "--content", 2, H, "--content", ""),
        bad("--data-dir empty", "--data-dir", 2, H, "--data-dir", "", data_dir=False),
        bad("--icons with --headless", "--icons", 2, H, "--icons", "{F}/icons"),
        bad("a window without a display", "no display", 1, "--frames", "1", env=NO_DISPLAY),
    ]
