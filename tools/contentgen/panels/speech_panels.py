"""Writes content/panels/speech_panels.json: the interrogation and tutorial talk panels.

Each panel is a timeline of sections: a section starts at a frame (often under a label) and
shows one caption until the next section starts. The frame scripts that stop, jump and raise
flags live in the panel classes (src/panels); the sections here are laid out so that every jump
lands at the start of a section and every section runs into a stop of its own course. Beside
each caption an interrogation panel shows its speaker's portrait: the captive's (his look from
the people table) or the interrogator's.
"""

import textwrap

from ..art.people import photo_look, portrait_look
from ..art.portraits import portrait_at
from ..screens.art import story_person
from ..screens.cutscenes import HERO_LOOK

PANEL_WIDTH = 300
PANEL_HEIGHT = 74
INK = "#f1f1e6"
BOX = "#1d232b"   # opaque: nothing of the scene shows through the portrait's panel
EDGE = {"width": 2, "color": "#0b0e12"}

# Who speaks a caption shows in the portrait beside it: the captive's lines are quoted, all others
# are the interrogator's, the marksman, as the stories show him: his top hat over his fringe, his
# black coat over his shirt.
MARKSMAN = photo_look(story_person(**HERO_LOOK), HERO_LOOK["coat"], backdrop="#8d99ae")
PORTRAIT_BOX = (30, 37, 48, 62)  # centre and size, in the panel's corner


def portrait_symbol(person):
    """The symbol name of a speaker's portrait: the marksman's, or a captive's by his name."""
    return "speechPortrait" + (person or "Marksman").replace(" ", "")


def speaker(caption, captive):
    return captive if caption.startswith('"') else None


# (frames, captive of the people table, sections); a section is (first frame, label or None,
# caption). Captions of questions list the answers of the bubbles.
PANELS = {
    "heroSpeechPanel": (2976, "Tony Marsh", [
        (1, "quest1", "Who hired you to watch the factory?  1) Nobody  2) A friend  3) I won't say"),
        (2, "answer1_1", "\"Nobody. I was out for a walk.\""),
        (141, "answer1_2", "\"A friend asked me. That's all.\""),
        (319, "answer1_3", "\"I won't say a word.\""),
        (449, "quest2", "Where is the money?  1) Spent  2) In a bank  3) Ask the boss"),
        (450, "answer2_1", "\"The boss spent it. All of it.\""),
        (565, "answer2_2", "\"In a bank, far away.\""),
        (709, "answer2_3", "\"Ask the boss, not me.\""),
        (801, "InterrogQuest3", "So you know the boss. Good."),
        (951, "answer2_end", "Let's see if the birches loosen your tongue. Bend them."),
        (1140, "quest3_Intro", "The birches creak as they bend..."),
        (1189, "quest3", "Who is your boss?  1) A banker  2) A cop  3) I don't know"),
        (1190, "answer3_1", "\"A banker. Big office downtown.\""),
        (1409, "answer3_2", "\"A cop. You'll never touch him.\""),
        (1542, "answer3_3", "\"I really don't know!\""),
        (1651, "answer3_end", "Not enough. Bend them further."),
        (1810, "quest4_Intro", "\"Stop! Stop, I'll talk!\""),
        (1852, "quest4", "Where does he live?  1) Harbour  2) Hills  3) Old town"),
        (1853, "answer4_1", "\"By the harbour, the white house.\""),
        (1954, "answer4_2", "\"Up in the hills.\""),
        (2027, "answer4_3", "\"Old town, over the bakery.\""),
        (2081, "answer4_end", "\"That's all I know, I swear.\""),
        (2240, "quest5", "Last question. When does he leave?  1) Dawn  2) Noon  3) Never"),
        (2241, "answer5_1", "\"At dawn, every day.\""),
        (2361, "answer5_2", "\"At noon, with two guards.\""),
        (2493, "answer5_3", "\"He never leaves.\""),
        (2601, "answer5_end", "\"Now let me go. Please.\""),
        (2830, "comment_end", "The birches tear him apart."),
        (2918, "comment_fail", "Too soon. The birches were not bent yet."),
    ]),
    "heroSpeechPanelLev7": (2204, "Hugo Stein", [
        (1, "quest1", "Ready for a ride?  1) Let me go  2) Who are you?  3) Go to hell"),
        (2, "answer1_1", "\"Let me go, I've done nothing!\""),
        (139, "answer1_2", "\"Who are you people?\""),
        (285, "answer1_3", "\"Go to hell.\""),
        (501, "answer1_end", "Wrong answer. Step on the gas."),
        (849, "quest2_intro", "The rope snaps tight. He screams."),
        (886, "quest2", "Who pays you?  1) The mayor  2) Nobody  3) The club"),
        (887, "answer2_1", "\"The mayor's people.\""),
        (943, "answer2_2", "\"Nobody pays me!\""),
        (997, "answer2_3", "\"The club on the corner.\""),
        (1061, "answer2_end", "Go on."),
        (1166, "quest3", "Where are the papers?  1) Car  2) Safe  3) Burnt"),
        (1167, "answer3_1", "\"In my car.\""),
        (1225, "answer3_2", "\"In a safe. I can't open it.\""),
        (1274, "answer3_3", "\"Burnt. Nothing left.\""),
        (1331, "answer3_end", "Liar. Another ride."),
        (1450, "quest4Intro", "Dust and gravel. He begs."),
        (1505, "quest4Intro2", "\"Enough! Ask me!\""),
        (1564, "quest4", "The safe code?  1) Tell it"),
        (1565, "answer4_1", "\"Four, nine, one... I don't remember the rest!\""),
        (1669, "quest5Intro", "One more pull."),
        (1706, "quest5Intro2", "\"Seven! Seven-two! That's the code!\""),
        (2097, "comment_end", "We have what we came for."),
        (2154, "comment_fail_dead", "Dead before he talked. Useless."),
    ]),
    "heroSpeechPanelLev10": (2287, "Rick Cole", [
        (1, "quest1", "Comfortable?  1) Untie me  2) What saw?"),
        (2, "answer1_1", "\"Untie me, you madman!\""),
        (322, "answer1_2", "\"What is that saw for?\""),
        (593, "quest2", "Who sold the logs?  1) Brothers  2) Mill  3) Nobody"),
        (594, "answer2_1", "\"The brothers from the north.\""),
        (781, "answer2_2", "\"The old mill.\""),
        (923, "answer2_3", "\"Nobody! Ask the brothers, not me!\""),
        (961, "InterrogQuest3", "The brothers. Interesting."),
        (1001, "answer2_end", "Start the saw."),
        (1088, "quest3_Intro", "The blade screams past his feet."),
        (1261, "quest3", "Where are the sellers now?  1) Camp  2) Town  3) Gone"),
        (1262, "answer3_1", "\"At the camp by the river.\""),
        (1360, "answer3_2", "\"In town, at the inn.\""),
        (1431, "answer3_3", "\"Gone, long gone.\""),
        (1471, "InterrogQuest4", "We'll check. Keep cutting."),
        (1520, "quest4_Intro", "Splinters fly."),
        (1604, "quest4", "How many men?  1) Tell"),
        (1605, "answer4_1", "\"Six. Six men with rifles.\""),
        (1708, "quest5_Intro", "The saw comes closer."),
        (1970, "quest5", "And the leader?  1) Tell"),
        (1971, "answer5_1", "\"The tall one. Scar on his face.\""),
        (2222, "comment_end", "That's everything."),
        (2253, "comment_fail_dead", "He said nothing worth hearing."),
    ]),
    "heroSpeechPanelLev18": (2217, "Sam Reeve", [
        (1, "quest1", "Enjoying the tour?  1) Stop the car  2) What do you want?"),
        (2, "answer1_1", "\"Stop the car!\""),
        (213, "answer1_2", "\"What do you want from me?\""),
        (522, "quest2", "Who is your contact?  1) Driver  2) Cook  3) Priest"),
        (523, "answer2_1", "\"The taxi driver.\""),
        (740, "answer2_2", "\"The cook at the hotel.\""),
        (838, "answer2_3", "\"The priest. I swear!\""),
        (901, "InterrogQuest3", "Fine. We'll find him."),
        (951, "answer2_end", "Let's go round the block again."),
        (1035, "quest3", "Where do you meet?  1) Station  2) Market  3) Church"),
        (1036, "answer3_1", "\"At the station.\""),
        (1130, "answer3_2", "\"At the market on Sundays.\""),
        (1227, "answer3_3", "\"Behind the church.\""),
        (1301, "answer3_end", "Faster."),
        (1390, "quest4_Intro", "\"Stop! I'll tell you more!\""),
        (1459, "quest4", "What does he carry?  1) Cash  2) Papers  3) Guns"),
        (1460, "answer4_1", "\"Cash, in a red bag.\""),
        (1511, "answer4_2", "\"Papers, sealed.\""),
        (1567, "answer4_3", "\"Guns, in the boot.\""),
        (1651, "answer4_end", "Good. One more."),
        (1801, "quest5", "When?  1) Tell"),
        (1802, "answer5_1", "\"Tonight, at ten!\""),
        (1893, "answer5_end", "\"Now let me go!\""),
        (2089, "comment_end", "Enough. We know it all."),
        (2136, "comment_fail", "The rope tore. He's gone."),
        (2184, "comment_fail_dead", "He didn't make it."),
    ]),
}

TALKS = {
    "tutTalking": (588, [
        (1, None, "Welcome to the range. Drag the scope over a target."),
        (19, "tut1", "Good. Now tap FIRE."),
        # Before the read-out has opened: the lead names no distance the player has not seen.
        (35, "tut2", "A hit! The dot shows where it would land far off. The second sign is far off, "
                     "so the shot drops there: aim one and a half signs above it."),
        (190, "tut3", "The read-out shows the distance and how worn the rifle is. At DIST 1500 the shot drops: "
                     "aim one and a half signs above this one."),
        (246, "tut4", "The wind, +50, now pushes the shot right as well: aim two signs above the third sign "
                     "and three signs to its left."),
        (522, "tut5", "Well done. You are ready."),
    ]),
    "tutTalkingL17": (197, [
        (1, None, "He is under his van again. Shoot the chock on the ramp."),
        (109, "tut3", "The read-out: mind the distance before you shoot."),
        (165, "tut4", "The car is loose. Now watch."),
    ]),
}


def bubble(number):
    return {"base": "MovieClip", "elements": [
        {"art": [{"roundRect": [-18, -13, 36, 26, 10], "fill": "#fdfdf5", "stroke": EDGE},
                 {"polygon": [-6, 12, 2, 12, -8, 20], "fill": "#fdfdf5"}]},
        {"text": str(number), "x": -18, "y": -10, "width": 36, "height": 20, "size": 14, "bold": True,
         "color": "#1d232b", "align": "center"}]}


def panel_box():
    return [{"roundRect": [0, 0, PANEL_WIDTH, PANEL_HEIGHT, 8], "fill": BOX, "stroke": EDGE},
            {"roundRect": [6, 6, 48, 62, 6], "fill": "#3a4656"}]


def speaker_portrait(person):
    """A speaker's photo in the panel's corner: a captive as the people table dresses him, else
    the marksman."""
    look = portrait_look(person) if person else MARKSMAN
    return {"base": "Sprite", "elements": [{"art": portrait_at(look, *PORTRAIT_BOX)}]}


def portrait_layer(sections, captive):
    """The portrait of each caption's speaker, a keyframe where the speaker changes."""
    keyframes, shown = [], ()
    for first, _, caption in sections:
        who = speaker(caption, captive)
        if who != shown:
            keyframes.append({"frame": first, "elements": [{"symbol": portrait_symbol(who), "name": "portrait"}]})
            shown = who
    return {"name": "portrait", "keyframes": keyframes}


def portrait(colour):
    """The speaker's head and shoulders at the panel's left: shoulders in his colour, a neck, a face
    with eyes, brows, a nose and a mouth, and hair over the top of the head."""
    ink = {"width": 1.5, "color": "#0b0e12"}
    return panel_box() + [
            {"path": "M 10 68 Q 12 50 30 48 Q 48 50 50 68 Z", "fill": colour, "stroke": EDGE},
            {"rect": [25, 40, 10, 10], "fill": "#d09a78"},
            {"circle": [30, 28, 15], "fill": "#e0b090", "stroke": EDGE},
            {"circle": [15, 29, 3], "fill": "#d09a78"}, {"circle": [45, 29, 3], "fill": "#d09a78"},
            {"path": "M 15 26 Q 16 10 30 11 Q 44 10 45 26 Q 40 16 30 17 Q 20 16 15 26 Z", "fill": "#3b2a1c"},
            {"path": "M 21 23 L 27 22 M 33 22 L 39 23", "stroke": ink},
            {"circle": [24, 27, 1.8], "fill": "#15181c"}, {"circle": [36, 27, 1.8], "fill": "#15181c"},
            {"path": "M 30 28 L 28 33 L 31 33", "stroke": {"width": 1, "color": "#9a6a50"}},
            {"path": "M 25 37 Q 30 40 35 37", "stroke": {"width": 1.5, "color": "#7a3b2e"}}]


def lines(caption):
    """A question on its first line, each of its answers on a line of its own."""
    parts = caption.split("  ")
    return "\n".join(textwrap.fill(part.strip(), 38) for part in parts)


def caption_layer(sections, frames):
    keyframes = []
    for first, _, caption in sections:
        caption = lines(caption)
        keyframes.append({"frame": first, "elements": [
            {"text": caption, "x": 58, "y": 6, "width": PANEL_WIDTH - 64, "height": 62, "size": 11,
             "color": INK}]})
    return {"name": "captions", "keyframes": keyframes}


def labels_of(sections):
    return {label: first for first, label, _ in sections if label}


def speech_panel(frames, captive, sections):
    return {
        "base": "MovieClip",
        "frames": frames,
        "labels": labels_of(sections),
        "layers": [
            {"name": "box", "keyframes": [{"frame": 1, "elements": [{"art": panel_box()}]}]},
            portrait_layer(sections, captive),
            caption_layer(sections, frames),
            {"name": "bubbles", "keyframes": [{"frame": 1, "elements": [
                {"symbol": "speechBubble%d" % n, "name": "speech%d" % n, "x": 120 + 56 * (n - 1), "y": PANEL_HEIGHT + 18}
                for n in (1, 2, 3)]}]},
        ],
    }


def talk_panel(frames, sections):
    return {
        "base": "MovieClip",
        "frames": frames,
        "labels": labels_of(sections),
        "layers": [
            {"name": "box", "keyframes": [{"frame": 1, "elements": [{"art": portrait("#2b2d42")}]}]},
            caption_layer(sections, frames),
        ],
    }


def generate(root):
    symbols = {}
    for name, (frames, captive, sections) in PANELS.items():
        symbols[name] = speech_panel(frames, captive, sections)
        for who in (None, captive):
            symbols[portrait_symbol(who)] = speaker_portrait(who)
    for name, (frames, sections) in TALKS.items():
        symbols[name] = talk_panel(frames, sections)
    for n in (1, 2, 3):
        symbols["speechBubble%d" % n] = bubble(n)
    return {"content/panels/speech_panels.json": {"symbols": symbols}}
