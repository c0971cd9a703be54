"""Content cases: copies of content/ broken by hand (content_breaks), each run headless for 30
frames, or drawn for a few when what is broken is only read by the renderer (the font). A clean
error is exit status 1 or 2 with one short line naming the broken file."""

from __future__ import annotations

import random
import shutil
from dataclasses import dataclass
from pathlib import Path

from content_breaks import (Edit, StaleCase, both, cut, delete, folder, half, link, linked_out,
                            nested, png_claiming, pipe, replace, template_chain, write)
from context import Context
from runner import DRAWING_ENV, LONGEST_LINE, Limits, Outcome, run
from table import Row

FONT = "Fonts/DejaVuSans-Bold.ttf"
ICON = "Textures/Icons/Cake/Version1.png"
HAND_POSITION = '"position": [0, 0.02, 0.3]'
SFX_SPRITE = '"Image": { "sprite": "Textures/SfxOn"'
LOADER = '"Loader": { "levelCount": 20, "firstSceneIndex": 2 }'
TAGS = 100_000


@dataclass
class ContentCase:
    name: str
    edit: Edit
    names: str  # what the message must name: the broken file, as the content calls it
    drawn: bool = False  # only a run that draws reads what is broken
    plays: bool = False  # content that is not broken, only large: it must start within the time
    seconds: float = 30.0


def tags(count: int) -> str:
    return '"tags": [' + "".join(f'"Tag{i}", ' for i in range(count))


def loader(level_count: int | str, first_scene: int | str) -> Edit:
    return replace("Scenes/Startup.json", LOADER,
                   f'"Loader": {{ "levelCount": {level_count}, "firstSceneIndex": {first_scene} }}')


def cases(noise: random.Random) -> list[ContentCase]:
    garbage = bytes(noise.randrange(256) for _ in range(4096))
    return [
        ContentCase("scene cut in half", write("Scenes/Level1.json", half), "Scenes/Level1.json"),
        ContentCase("trailing comma", replace("Props/Hand.json", '"HandModel",', '"HandModel",,'),
                    "Props/Hand.json"),
        ContentCase("material emptied", write("Materials/Road.json", ""), "Materials/Road.json"),
        ContentCase("template of binary garbage", write("Gates/SellGate.json", garbage),
                    "Gates/SellGate.json"),
        ContentCase("project not JSON", write("project.json", "{"), "project.json"),
        ContentCase("invalid UTF-8 in a name",
                    replace("Props/Hand.json", "HandModel", b"Hand\xff\xfeModel"),
                    "Props/Hand.json"),
        ContentCase("NUL byte in a template", replace("Props/Hand.json", "HandModel", "Hand\0"),
                    "Props/Hand.json"),
        ContentCase("1e400 in a field",
                    replace("Levels/Rig.json", '"activeRandomObstacleLevelNumber": 10',
                            '"activeRandomObstacleLevelNumber": 1e400'), "Levels/Rig.json"),
        ContentCase("1e308 position",
                    replace("Props/Hand.json", HAND_POSITION, '"position": [1e308, 0.02, 0.3]'),
                    "Props/Hand.json"),
        ContentCase("scale beyond a float",
                    replace("Props/Hand.json", '"scale": [3.0, 1, 3.4]',
                            '"scale": [3.0, -1e39, 3.4]'), "Props/Hand.json"),
        ContentCase("100,000 nested lists",
                    replace("Props/Hand.json", HAND_POSITION,
                            '"position": ' + nested("[", "", "]", 100_000)), "Props/Hand.json"),
        ContentCase("100,000 nested objects",
                    replace("Props/Hand.json", HAND_POSITION,
                            '"position": ' + nested('{"a": ', "1", "}", 100_000)),
                    "Props/Hand.json"),
        ContentCase("30,000 nested children",
                    replace("Props/Hand.json", '"children": [',
                            '"children": [' + nested('{"children": [', "", "]}", 30_000) + ","),
                    "Props/Hand.json"),
        ContentCase("font cut short", cut(FONT, 300_000), FONT, drawn=True),
        ContentCase("font of garbage", write(FONT, garbage * 16), FONT, drawn=True),
        ContentCase("font emptied", write(FONT, b""), FONT, drawn=True),
        ContentCase("font is a folder", folder(FONT), FONT),
        ContentCase("font missing", delete(FONT), FONT),
        ContentCase("font is a pipe", pipe(FONT), FONT),
        ContentCase("PNG is a folder", folder(ICON), ICON),
        ContentCase("PNG header of 16384x16384", write(ICON, png_claiming(16384, 16384)), ICON),
        ContentCase("PNG header of 0x0", write(ICON, png_claiming(0, 0)), ICON),
        # Its header reads, so the check lets the game start; the icon's pixels wait for its
        # card, whose first draw logs the file and shows the placeholder.
        ContentCase("PNG cut short", write(ICON, half), ICON, plays=True),
        ContentCase("PNG of garbage", write(ICON, garbage), ICON),
        ContentCase("PNG emptied", write(ICON, b""), ICON),
        ContentCase("PNG is a link to /dev/zero", link(ICON, "/dev/zero"), ICON),
        ContentCase("PNG is a pipe", pipe(ICON), ICON),
        ContentCase("texture path ../",
                    replace("Materials/Road.json", '"Textures/Road"', '"../Textures/Road"'),
                    "Materials/Road.json"),
        ContentCase("texture path absolute",
                    replace("Materials/Road.json", '"Textures/Road"', '"/etc/passwd"'),
                    "Materials/Road.json"),
        ContentCase("clip path ../",
                    replace("Levels/Rig.json", '"Audio/Clips/Click"',
                            '"../content/Audio/Clips/Click"'), "Levels/Rig.json"),
        ContentCase("clip path absolute",
                    replace("Levels/Rig.json", '"Audio/Clips/Click"', '"/etc/passwd"'),
                    "Levels/Rig.json"),
        ContentCase("template path ../",
                    replace("Track/Road100.json", '"Props/RoadPiece"', '"../Props/RoadPiece"'),
                    "Track/Road100.json"),
        ContentCase("mesh path absolute",
                    replace("Props/RoadPiece.json", '"Meshes/Rail"', '"/tmp/Rail"'),
                    "Props/RoadPiece.json"),
        ContentCase("animation path ../",
                    replace("Props/Head.json", '"Animations/SpinY"', '"../../Animations/SpinY"'),
                    "Props/Head.json"),
        ContentCase("scene path ../",
                    replace("project.json", '"Scenes/Store"', '"../Scenes/Store"'),
                    "project.json"),
        ContentCase("folder linked out of the content",
                    both(linked_out("Textures/Out", "Textures/Road.json", "Textures"),
                         replace("Materials/Road.json", '"Textures/Road"', '"Textures/Out/Road"')),
                    "Textures/Out/Road.json"),
        ContentCase("file linked out of the content",
                    linked_out("Textures/Road.json", "Textures/Road.json", "Textures/Road.json"),
                    "Textures/Road.json"),
        ContentCase("template linked out of the content",
                    linked_out("Props/Hand.json", "Props/Hand.json", "Props/Hand.json"),
                    "Props/Hand.json"),
        ContentCase("clip linked out of the content",
                    linked_out("Audio/Clips/Click.json", "Audio/Clips/Click.json",
                               "Audio/Clips/Click.json"), "Audio/Clips/Click.json"),
        ContentCase("mixer linked out of the content",
                    linked_out("Audio/Mixer.json", "Audio/Mixer.json", "Audio/Mixer.json"),
                    "Audio/Mixer.json"),
        ContentCase("font linked out of the content", linked_out(FONT, FONT, FONT), FONT),
        ContentCase("PNG linked out of the content", linked_out(ICON, ICON, ICON), ICON),
        ContentCase("sprite path absolute",
                    replace("Levels/Rig.json", SFX_SPRITE, '"Image": { "sprite": "/etc/passwd"'),
                    "Levels/Rig.json"),
        ContentCase("sprite path ../",
                    replace("Levels/Rig.json", SFX_SPRITE,
                            '"Image": { "sprite": "../content/Textures/SfxOn"'),
                    "Levels/Rig.json"),
        ContentCase("sound button picture absolute",
                    replace("Levels/Rig.json", '"sfxOn": "Textures/SfxOn"',
                            '"sfxOn": "/etc/passwd"'), "Levels/Rig.json"),
        ContentCase("sound button picture ../",
                    replace("Levels/Rig.json", '"sfxOff": "Textures/SfxOff"',
                            '"sfxOff": "../content/Textures/SfxOff"'), "Levels/Rig.json"),
        ContentCase("missing sprite in a popup never shown",
                    replace("Prefabs/UI/NewShopItemPopup.json", '"Textures/Panel"',
                            '"Textures/NoSuchPanel"'), "Prefabs/UI/NewShopItemPopup.json"),
        ContentCase("master mixer of another name",
                    replace("Scenes/Startup.json", '"masterMixer": "Audio/Mixer"',
                            '"masterMixer": "Audio/Nowhere"'), "Scenes/Startup.json"),
        ContentCase("first level scene -3", loader(20, -3), "Scenes/Startup.json"),
        ContentCase("first level scene INT_MAX", loader(20, 2**31 - 1), "Scenes/Startup.json"),
        ContentCase("level count -5", loader(-5, 2), "Scenes/Startup.json"),
        ContentCase("level count 0", loader(0, 2), "Scenes/Startup.json"),
        ContentCase("level count past the build order", loader(40, 2), "Scenes/Startup.json"),
        ContentCase("burst of a billion particles",
                    replace("Effects/Fireworks.json", '"burstCount": 90',
                            '"burstCount": 1000000000'), "Effects/Fireworks.json"),
        ContentCase("particle lifetime -1",
                    replace("Effects/Fireworks.json", '"startLifetime": 1.1',
                            '"startLifetime": -1'), "Effects/Fireworks.json"),
        ContentCase("template chain 20,000 deep", template_chain("Chain", 20_000),
                    "Chain/T0 -> Chain/T1 -> ... -> Chain/T998 -> Chain/T999"),
        ContentCase("template cycle", template_chain("Cycle", 3, loops=True),
                    "Cycle/T0 -> Cycle/T1 -> Cycle/T2 -> Cycle/T0"),
        ContentCase(f"{TAGS:,} tags", replace("project.json", '"tags": [', tags(TAGS)),
                    "project.json", plays=True, seconds=10.0),
        ContentCase("template of the wrong shape",
                    write("Props/Hand.json", '[{"name": "HandModel"}]'), "Props/Hand.json"),
        ContentCase("template whose object is a number", write("Props/Hand.json", '{"object": 5}'),
                    "Props/Hand.json"),
        ContentCase("template placing itself",
                    write("Props/Hand.json", '{"object": {"template": "Props/Hand"}}'),
                    "Props/Hand.json"),
        ContentCase("empty scene list",
                    write("project.json", '{"tags": [], "layers": {}, "scenes": []}'),
                    "project.json"),
        ContentCase("scene list not a list",
                    write("project.json", '{"scenes": "Scenes/Startup"}'), "project.json"),
        ContentCase("scene is a folder", folder("Scenes/Store.json"), "Scenes/Store.json"),
        ContentCase("scene is a pipe", pipe("Scenes/Store.json"), "Scenes/Store.json"),
        ContentCase("scene is a link to /dev/urandom", link("Scenes/Store.json", "/dev/urandom"),
                    "Scenes/Store.json"),
        ContentCase("missing mesh", delete("Meshes/Rail.json"), "Meshes/Rail"),
        ContentCase("missing material", delete("Materials/Road.json"), "Materials/Road"),
        ContentCase("missing template", delete("Props/RoadPiece.json"), "Props/RoadPiece"),
        ContentCase("missing clip", delete("Audio/Clips/Click.json"), "Audio/Clips/Click"),
        ContentCase("missing mixer", delete("Audio/Mixer.json"), "Audio/Mixer.json"),
        ContentCase("unknown component",
                    replace("Props/Hand.json", '"MeshRenderer": {',
                            '"NoSuchComponent": {}, "MeshRenderer": {'), "Props/Hand.json"),
        ContentCase("bad enum: texture kind",
                    replace("Textures/Road.json", '"stripes"', '"stripy"'), "Textures/Road.json"),
        ContentCase("bad enum: wave",
                    replace("Audio/Clips/Cream.json", '"wave": "sine"', '"wave": "sinus"'),
                    "Audio/Clips/Cream.json"),
        ContentCase("bad enum: interpolation",
                    replace("Animations/ScaleShrink.json", '"smooth"', '"smoothish"'),
                    "Animations/ScaleShrink.json"),
        ContentCase("wrong type: number as text",
                    replace("Levels/Rig.json", '"maxRage": 7', '"maxRage": "seven"'),
                    "Levels/Rig.json"),
        ContentCase("wrong type: position as text",
                    replace("Props/Hand.json", HAND_POSITION, '"position": "here"'),
                    "Props/Hand.json"),
        ContentCase("misspelt field",
                    replace("Levels/Rig.json", '"maxRage": 7', '"maxRag": 7'),
                    "Levels/Rig.json"),
        ContentCase("colour that is no colour",
                    replace("Materials/Road.json", '"#ffffff"', '"#fffffg"'),
                    "Materials/Road.json"),
        ContentCase("texture of 100,000 pixels a side",
                    replace("Textures/Road.json", '"size": 64', '"size": 100000'),
                    "Textures/Road.json"),
        ContentCase("mesh of a billion segments",
                    replace("Meshes/Rail.json", '"segments": 16', '"segments": 1000000000'),
                    "Meshes/Rail.json"),
        ContentCase("sound a billion seconds long",
                    replace("Audio/Clips/Click.json", '"duration": 0.035', '"duration": 1e9'),
                    "Audio/Clips/Click.json"),
        ContentCase("mixer groups in a loop",
                    replace("Audio/Mixer.json", '{"name": "Master", "volume": 0}',
                            '{"name": "Master", "parent": "Music", "volume": 0}'),
                    "Audio/Mixer.json"),
        ContentCase("layer number out of range",
                    replace("project.json", '"10": "Preview"', '"99": "Preview"'),
                    "project.json"),
        ContentCase("object on layer 99",
                    replace("Props/Hand.json", '"HandModel",', '"HandModel", "layer": 99,'),
                    "Props/Hand.json"),
        ContentCase("object with an unknown tag",
                    replace("Props/Hand.json", '"HandModel",', '"HandModel", "tag": "NoSuchTag",'),
                    "Props/Hand.json"),
        ContentCase("animation keys going back in time",
                    replace("Animations/SpinY.json", "[[0, [0, 0, 0]], [2, [0, 360, 0]]]",
                            "[[2, [0, 0, 0]], [0, [0, 360, 0]]]"), "Animations/SpinY.json"),
        ContentCase("negative animation length",
                    replace("Animations/SpinY.json", '"length": 2', '"length": -2'),
                    "Animations/SpinY.json"),
    ]


def play(ctx: Context, content: Path, drawn: bool, seconds: float = 30.0) -> Outcome:
    data = content.parent / "data"
    shown = ["--screenshot", content.parent / "shot.png", "--frames", "5"] if drawn else \
        ["--headless", "--frames", "30"]
    return run([ctx.cakerun, *shown, "--content", content, "--data-dir", data],
               timeout=seconds * ctx.slowness,
               limits=Limits(extra_env=DRAWING_ENV if drawn else {}))


def judge(case: ContentCase, outcome: Outcome, content: Path) -> str:
    if case.plays:
        return "" if outcome.status == 0 else \
            f"expected the game to play, got exit {outcome.status}: {outcome.first_err_line()}"
    if outcome.status not in (1, 2):
        return f"expected a refusal (exit 1 or 2), got exit {outcome.status}"
    naming = [line for line in outcome.err.splitlines() if case.names in line]
    if len(naming) != 1:
        return f"{len(naming)} lines name {case.names}, expected one"
    # The folder's path is the probe's choice, and the message names it once for each file.
    length = len(naming[0].replace(str(content), ""))
    if length > LONGEST_LINE:
        return f"the message is {length} characters long, not counting the content folder's path"
    return ""


def content_cases(ctx: Context) -> Row:
    row = Row("content cases")
    control = ctx.folder("content-control") / "content"
    shutil.copytree(ctx.content, control, symlinks=True)
    for drawn in (False, True):
        unbroken = play(ctx, control, drawn)
        if unbroken.status != 0:
            raise RuntimeError(
                f"the unbroken copy of the content fails: {unbroken.first_err_line()}")
    for case in cases(random.Random(ctx.seed)):
        content = ctx.folder("content") / "content"
        shutil.copytree(ctx.content, content, symlinks=True)
        try:
            case.edit(content)
        except StaleCase as e:
            row.record(case.name, None, f"the case no longer applies: {e}")
            continue
        outcome = play(ctx, content, case.drawn, case.seconds)
        row.record(case.name, outcome, "" if outcome.crashed or outcome.timed_out
                   else judge(case, outcome, content))
        shutil.rmtree(content.parent)
    return row
