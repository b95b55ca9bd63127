"""Menus, notes, covers, shared clips, result screens and the cutscene container."""

import json

from .art import OUTLINE, art, button, caption_band, circle, figure, place, poly, rect, rrect, skyline, text

FLA = "Tamsel2CS6_fla::"


def plain_button(label, w=120, h=30, fill="#2f6f9f", shade="#1f4c6e"):
    return {"elements": button(label, w, h, fill, shade)}


def framed_button(frames):
    """A button clip with one look per frame: frames = [(label, fill, shade), ...]."""
    keyframes = [{"frame": i + 1, "elements": button(label, 150, 32, fill, shade)}
                 for i, (label, fill, shade) in enumerate(frames)]
    return {"frames": len(frames), "layers": [{"name": "look", "keyframes": keyframes}]}


def fade(frames, start_alpha, end_alpha):
    return {"frames": frames, "layers": [{"name": "black", "keyframes": [
        {"frame": 1, "elements": [art([rect(0, 0, 480, 320, "#000000")], name="cover", alpha=start_alpha,
                                      tween=True)]},
        {"frame": frames, "elements": [art([rect(0, 0, 480, 320, "#000000")], name="cover", alpha=end_alpha)]}]}]}


def note(frames, title, lines, paper="#f4ecd2", rest=(240, 160), size=(240, 140)):
    """A paper note of `size` that drops in to `rest`, holds and fades out over `frames` frames."""
    w, h = size
    body = [art([rrect(-w // 2, -h // 2, w, h, 6, paper, OUTLINE), rect(-w // 2, -h // 2, w, 22, "#c9b98a")]),
            text(title, -w // 2 + 10, -h // 2 + 2, w - 20, 20, 14, "#3a2a10", bold=True)]
    for i, line in enumerate(lines):
        body.append(text(line, -w // 2 + 10, -h // 2 + 32 + i * 20, w - 20, 18, 12, "#3a2a10"))
    x, y = rest
    return {"frames": frames, "layers": [{"name": "note", "keyframes": [
        {"frame": 1, "elements": [{"symbol": "@BODY@", "name": "paper", "x": x, "y": -80, "tween": {"ease": 100}}]},
        {"frame": 12, "elements": [{"symbol": "@BODY@", "name": "paper", "x": x, "y": y}]},
        {"frame": frames - 12, "elements": [{"symbol": "@BODY@", "name": "paper", "x": x, "y": y, "tween": True}]},
        {"frame": frames, "elements": [{"symbol": "@BODY@", "name": "paper", "x": x, "y": y, "alpha": 0}]},
    ]}]}, {"elements": body}


def add_note(symbols, name, frames, title, lines, **placing):
    timeline, body = note(frames, title, lines, **placing)
    body_name = name + "Paper"
    text_ = json.dumps(timeline).replace("@BODY@", body_name)
    symbols[name] = json.loads(text_)
    symbols[body_name] = body


def menu(symbols):
    symbols[FLA + "button_mainMen_newGame_313"] = framed_button(
        [("NEW GAME", "#2f6f9f", "#1f4c6e"), ("STARTING...", "#6f8f3f", "#4c6a26")])
    symbols[FLA + "button_mainMen_contGame_314"] = framed_button(
        [("CONTINUE", "#2f6f9f", "#1f4c6e"), ("CONTINUE", "#5a5f66", "#3a3e44"), ("LOADING...", "#6f8f3f", "#4c6a26")])
    symbols[FLA + "button_mainMen_dlc_315"] = framed_button([("OFFICER'S CASE", "#8a3a3a", "#5e2424")])
    symbols["menuCreditsButton"] = plain_button("CREDITS", 150, 32)
    symbols["menuPublisherButton"] = plain_button("MORE GAMES", 110, 26, "#4f5a66", "#343c44")
    symbols["menuSocialButton"] = {"elements": [art([circle(0, 0, 15, "#3b5998", OUTLINE)]),
                                                text("f", -10, -12, 20, 24, 18, "#ffffff", bold=True)]}
    symbols["menuMicroBlogButton"] = {"elements": [art([circle(0, 0, 15, "#1c7ca8", OUTLINE)]),
                                                   text("t", -10, -12, 20, 24, 18, "#ffffff", bold=True)]}
    hero = figure("#2b2b2b", coat="#3d3a33", hat="#22201c")
    symbols["menuHero"] = {"elements": [art(hero)]}
    symbols["StartScreenArt"] = {"base": "Sprite", "elements": [
        art(skyline("night", 3, moon=(52, 48))),
        art([rect(0, 0, 480, 320, "#000000")], alpha=0.25),
        place("menuHero", None, x=80, y=300, scaleX=1.6, scaleY=1.6),
        text("MARKSMAN", 160, 22, 300, 40, 32, "#f2d36b", bold=True),
        text("a contract for every night", 160, 60, 300, 20, 12, "#d0d4dc"),
        place(FLA + "button_mainMen_newGame_313", "startButton", x=310, y=110),
        place(FLA + "button_mainMen_contGame_314", "continueButton", x=310, y=150),
        place(FLA + "button_mainMen_dlc_315", "dlcButton", x=310, y=190),
        place("menuCreditsButton", "creditsButton", x=310, y=230),
        place("menuPublisherButton", "publisherButton", x=410, y=290),
        # The two discs stand apart and clear of MORE GAMES (x 355..465).
        place("menuSocialButton", "faceButton", x=286, y=290),
        place("menuMicroBlogButton", "twitButton", x=324, y=290),
    ]}


# A dialog's shade hides the screen it stops (the layout checks count art at least 0.8 opaque as
# hiding what lies under it): a control of the room left showing through beside the panel's
# buttons reads as one of the dialog's.
SHADE_ALPHA = 0.8


def dialog(title, lines, buttons, base="MovieClip", tint="#26323e"):
    elements = [art([rect(0, 0, 480, 320, "#000000")], alpha=SHADE_ALPHA),
                # The header takes the panel's rounded top corners (a rounded box squared off below);
                # the outline is drawn last, round the whole panel.
                art([rrect(70, 60, 340, 200, 10, tint), rrect(70, 60, 340, 34, 10, "#16202a"),
                     rect(70, 80, 340, 14, "#16202a"), {"roundRect": [70, 60, 340, 200, 10], "stroke": OUTLINE}]),
                text(title, 80, 66, 320, 24, 16, "#f2d36b", bold=True)]
    for i, line in enumerate(lines):
        elements.append(text(line, 85, 108 + i * 20, 310, 18, 12, "#e4e8ee"))
    for name, symbol, x in buttons:
        elements.append(place(symbol, name, x=x, y=226))
    d = {"elements": elements}
    if base != "MovieClip":
        d["base"] = base
    return d


def dialogs(symbols):
    symbols["dialogConfirmButton"] = plain_button("START OVER", 120, 30, "#9f3a2f", "#6e261f")
    symbols["dialogCancelButton"] = plain_button("CANCEL", 120, 30)
    symbols["dialogContinueButton"] = plain_button("CONTINUE", 120, 30, "#3f8f4f", "#2a6a36")
    symbols["dialogNewCaseButton"] = plain_button("NEW CASE", 120, 30, "#9f3a2f", "#6e261f")
    symbols["dialogRateButton"] = plain_button("RATE NOW", 120, 30, "#3f8f4f", "#2a6a36")
    symbols["dialogCloseButton"] = plain_button("CLOSE", 120, 30)
    symbols["dialogOkButton"] = plain_button("OK", 120, 30)
    symbols["dialogNoButton"] = plain_button("NO", 90, 30, "#5a5f66", "#3a3e44")
    symbols["dialogLaterButton"] = plain_button("LATER", 90, 30)
    symbols["dialogYesButton"] = plain_button("RATE NOW", 110, 30, "#3f8f4f", "#2a6a36")
    symbols["NewGameWarningScreenArt"] = dialog(
        "START A NEW GAME?", ["A new game erases your saved campaign:", "progress, money, rifle parts and bets.",
                              "Your achievements stay."],
        [("resumeButton", "dialogConfirmButton", 170), ("playAgainButton", "dialogCancelButton", 310)])
    symbols["dlcScreen1"] = dialog(
        "THE OFFICER'S CASE", ["Continue the case where you left it,", "or open the file again from the start."],
        [("resumeButton", "dialogContinueButton", 170), ("newButton", "dialogNewCaseButton", 310)], base="Sprite")
    symbols["dlcScreen2"] = dialog(
        "ONE MOMENT, OFFICER", ["Liked the marksman's story?", "Rate the game, then the officer's case opens."],
        [("resumeButton", "dialogRateButton", 170), ("playAgainButton", "dialogCloseButton", 310)], base="Sprite")
    symbols["dlcScreen3"] = dialog(
        "CASE FILE LOCKED", ["Finish the marksman's campaign first:", "the officer's case begins where it ends."],
        [("resumeButton", "dialogOkButton", 240)], base="Sprite")
    symbols["rateScreen"] = dialog(
        "ENJOYING THE GAME?", ["Rate it now and 500$ go to your account.", "A parcel will wait for you at home."],
        [("yesRateB", "dialogYesButton", 140), ("noRateB", "dialogNoButton", 250), ("laterRateB", "dialogLaterButton", 350)],
        base="Sprite")
    add_note(symbols, "paperBankCreditOnceMC", 72, "CITY BANK", ["Your account was empty.", "A credit has been paid in.",
                                                               "Spend it wisely."])
    # The bank's note drops in over whatever screen ran out of money (the casino's menu fills the
    # middle of the view): a shade under it makes it a notice of its own while it shows.
    symbols["paperBankCreditOnceMC"]["layers"].insert(0, {"name": "shade", "keyframes": [
        {"frame": 1, "elements": [art([rect(0, 0, 480, 320, "#000000")], alpha=0.85)]}]})
    # The hub's room 2 keeps its map arrow and the task giver's bubble on the left and the
    # achievements star below the desk: the gift note rests right of them, above the star.
    add_note(symbols, "paperRateGiftMC", 82, "THANK YOU!", ["Thanks for rating the game.", "500$ were added to", "your account."],
             rest=(362, 118), size=(216, 116))
    symbols["introBlackScreenIn"] = fade(10, 0, 1)
    symbols[FLA + "introBlackScreenOut_1080"] = fade(11, 1, 0)
    symbols["LinkSettings"] = {"elements": [
        text("https://example.com/marksman/more-games", 0, 0, 400, 20, name="publisher"),
        text("https://example.com/marksman/social", 0, 20, 400, 20, name="social"),
        text("https://example.com/marksman/news", 0, 40, 400, 20, name="microBlog"),
        text("https://example.com/marksman/store", 0, 60, 400, 20, name="store")]}


def component_warning(symbols):
    messages = ["This job needs scope 3 or 4 on the rifle.", "This job needs damage part 2, 3 or 4.",
                "This job needs damage part 3 or 4.", "This job needs damage part 4.",
                "Fit a scope and a damage part first."]
    # One line each, on a slim plate: shown on the map, it stands between the title bar and the
    # top row of pins.
    symbols[FLA + "componentWarningWindow_1238"] = warning_window(messages, slim=True)


def warning_window(messages, slim=False, left=-160, width=320):
    """A red plate with a "!" sign; each frame shows one message (of one or two lines, one when slim)
    right of the sign. The plate runs from `left` of the clip's origin, `width` wide: a screen that
    keeps something of its own beside the place the warning slides to draws it clear of that."""
    def message(m):
        extra = m.count("\n") * 14
        return text(m, left + 34, -14 - extra / 2, width - 40, 20 + extra, 12, "#ffffff", bold=True)
    keyframes = [{"frame": 1 + i, "elements": [message(m)]} for i, m in enumerate(messages)]
    plate = rrect(left, -19, width, 28, 8, "#9f2f2a", OUTLINE) if slim else rrect(left, -26, width, 44, 8, "#9f2f2a", OUTLINE)
    return {"frames": len(messages), "layers": [
        {"name": "plate", "keyframes": [{"frame": 1, "elements": [
            art([plate, circle(left + 20, -4, 9, "#f2d36b")]),
            text("!", left + 14, -15, 12, 20, 15, "#9f2f2a", bold=True)]}]},
        {"name": "message", "keyframes": keyframes}]}


def achievement_clips(symbols, achievements_file):
    with open(achievements_file) as f:
        library = json.load(f)["symbols"]
    # The pop-up's picture clip (achPic_3) is drawn in that file, where the pop-up's panel places it.
    symbols[FLA + "ach_1275"] = {"elements": [place("achInfoPanel", "achPanel")]}
    symbols[FLA + "achDescription_1276"] = dict(library["achDescription"])


def results(symbols):
    symbols["resultResumeButton"] = plain_button("CONTINUE", 140, 32, "#3f8f4f", "#2a6a36")
    symbols["resultAgainButton"] = plain_button("PLAY AGAIN", 140, 32)
    symbols["resultBackButton"] = plain_button("BACK", 140, 32, "#5a5f66", "#3a3e44")
    symbols["resultFailedButtons"] = {"elements": [place("resultAgainButton", "playAgainButton", x=-80),
                                                   place("resultBackButton", "playAgainNoButton", x=80)]}

    def banner(word, buttons_name, buttons_symbol):
        return {"frames": 23, "layers": [
            {"name": "shade", "keyframes": [
                {"frame": 1, "elements": [art([rect(0, 0, 480, 320, "#000000")], name="shade", alpha=0, tween=True)]},
                {"frame": 12, "elements": [art([rect(0, 0, 480, 320, "#000000")], name="shade", alpha=0.55)]}]},
            {"name": "banner", "keyframes": [
                {"frame": 1, "elements": [place(word + "Banner", "banner", x=-300, y=120, tween={"ease": 100})]},
                {"frame": 14, "elements": [place(word + "Banner", "banner", x=240, y=120)]}]},
            {"name": "buttons", "keyframes": [
                {"frame": 1, "elements": [place(buttons_symbol, buttons_name, x=240, y=400, tween={"ease": 100})]},
                {"frame": 23, "elements": [place(buttons_symbol, buttons_name, x=240, y=220)]}]}]}

    symbols["completeBanner"] = {"elements": [art([rect(-240, -34, 480, 68, "#2e7d3a", OUTLINE)]),
                                              text("MISSION COMPLETE", -240, -16, 480, 34, 26, "#ffffff", bold=True)]}
    symbols["failedBanner"] = {"elements": [art([rect(-240, -34, 480, 68, "#9f2f2a", OUTLINE)]),
                                            text("MISSION FAILED", -240, -16, 480, 34, 26, "#ffffff", bold=True)]}
    complete = banner("complete", "resumeButton", "resultResumeButton")
    failed = banner("failed", "buttons", "resultFailedButtons")
    symbols[FLA + "missionCompleteAnim_1203"] = complete
    symbols[FLA + "missionFailedAnim_1190"] = failed
    symbols["LevelCompleteArt"] = {"elements": [place(FLA + "missionCompleteAnim_1203", "mCompleteAnim")]}
    symbols["GameOverScreenArt"] = {"elements": [place(FLA + "missionFailedAnim_1190", "mFailedAnim")]}


def intro_container(symbols):
    symbols["introSkipButton"] = plain_button("SKIP >>", 80, 26, "#3a3f46", "#24282d")
    symbols["IntroContainerArt"] = {"base": "Sprite", "elements": [place("introSkipButton", "skipButton", x=430, y=22)]}


def build(symbols, achievements_file):
    menu(symbols)
    dialogs(symbols)
    component_warning(symbols)
    achievement_clips(symbols, achievements_file)
    results(symbols)
    intro_container(symbols)


def generate(root):
    symbols = {}
    build(symbols, root / "content" / "main" / "achievements.json")
    # The cutscene screen's frame is made at every start, the menus later: a file of its own keeps
    # a start from reading the menus.
    frame = {}
    intro_container(frame)
    return {"content/screens/menus.json": {"symbols": {k: v for k, v in symbols.items() if k not in frame}},
            "content/screens/intro_container.json": {"symbols": frame}}
