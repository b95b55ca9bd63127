"""The named people of the campaign, one look each: the table that every picture of a person
draws from, so the man in the information shop's dossier photo is the man of his mission.

A look is the figure kit's `Person` (skin, hair and its cut, a hat, a moustache, a beard,
glasses, sleeves, gloves, a collar and a tie) and the colours of his clothes: what covers his
chest (`top`), his legs and his shoes. From it:

- `portrait_look(name)` dresses his dossier photo (art/portraits),
- `rig_look(name)` is a rig source's `look` (a rig source may write `{"person": NAME}`; the
  figure kit reads the rest from here), and `rig_colours(name)` the colours his rig paints,
- `story_look(name)` dresses him in a cutscene.

The mission person of each dossier (in the shop's order of purchase) is `MISSION_PERSONS`.
"""

from dataclasses import dataclass, fields

from .figures import Person


@dataclass(frozen=True)
class Look:
    person: Person
    top: str              # shirt, jacket, coat or overall: what covers the chest
    legs: str = "#2e3a59"
    shoes: str = "#1e1a17"
    arms: str = ""        # the upper arms' colour when not the top's (a shirt's sleeves under an overall)


LOOKS = {
    # The painter on the scaffold: a white cap and overall over a red shirt.
    "Victor Lang": Look(Person(skin="#e2b48f", hair="#5a3a20", cut="short", hat="cap", hat_colour="#ece6d3",
                               collar="#b8412f"),
                        top="#ece6d3", legs="#ece6d3", shoes="#3b2a1b"),
    # Under his van: a yellow cap, a blue work jacket.
    "Ray Osgood": Look(Person(skin="#e2b48f", hair="#3a2616", cut="crew", hat="cap", hat_colour="#c8a030",
                              sleeves="#35506b"), top="#35506b", legs="#2e3a59", shoes="#20160f"),
    # At the wheel of the third car: black hair down to the shoulders, a red blouse.
    "Mia Ferrer": Look(Person(skin="#f0c8a8", hair="#111111", cut="long"), top="#9b2226", legs="#2b2d42",
                       shoes="#1b1b1f"),
    # The man with the case on the bridge: a grey fedora, a navy coat over a white shirt (not the
    # marksman's black coat and hat: the stories show them together).
    "Carl Benz": Look(Person(skin="#e8c0a0", hair="#101010", cut="short", hat="fedora", hat_colour="#9aa1aa",
                             fedora_crown=0.92, sleeves="#2c3e6b", collar="#e8e8e8"), top="#2c3e6b", legs="#2a2f3a", shoes="#0c0c0f"),
    # Roped between the birches: brown crew cut and moustache, a red shirt.
    "Tony Marsh": Look(Person(skin="#e0b090", hair="#6b4a2b", cut="crew", moustache=True), top="#bc4749",
                       legs="#3d405b", shoes="#2a2026"),
    # On the roof over the alley: dark hair under a red cap, a green jacket.
    "Oleg Petrov": Look(Person(skin="#d9a27c", hair="#2a1c12", cut="short", hat="cap", hat_colour="#7a1f1f",
                               sleeves="#2f3e2e"), top="#2f3e2e", legs="#2b3a5c", shoes="#15151a"),
    # Tied behind the car: fair hair, an ochre shirt.
    "Sam Reeve": Look(Person(skin="#e0ac69", hair="#c8a048", cut="short"), top="#b9770e", legs="#34495e",
                      shoes="#1f1a17"),
    # Under the park lamp: a parted cut, a dark suit with a blue tie.
    "Leo Brandt": Look(Person(skin="#dca784", hair="#2a1c12", cut="parted", sleeves="#2e3440", collar="#d8dee9",
                              tie="#3a5a8a"), top="#2e3440", legs="#2e3440", shoes="#111114"),
    # The second of the four bikers: a red helmet, its visor up as in his photo, a red jacket,
    # black gloves.
    "Nick Hall": Look(Person(skin="#e0ac84", hair="#3b2a1a", hat="helmet", hat_colour="#a8322d", hands="#141414",
                             sleeves="#a8322d", visor_up=True), top="#a8322d", legs="#2e3f5c", shoes="#1e1a17"),
    # Roped to the pickup: a full beard trimmed along the jaw, a blue jacket.
    "Hugo Stein": Look(Person(skin="#e0b090", hair="#2a1c12", cut="short", beard=True, beard_trim=True,
                              sleeves="#3d5a80"),
                       top="#3d5a80", legs="#2b3a5c", shoes="#1e1a17"),
    # In the lit window: glasses, a parted cut, a pale blue shirt and a red tie.
    "Max Kroll": Look(Person(skin="#d9a27c", hair="#2a2420", cut="parted", glasses=True, tie="#7a2a2a"),
                      top="#b7c9d9", legs="#34384a", shoes="#17171c"),
    # At the wheel on the mountain road: grey parted hair, a brown jacket.
    "Ivan Dolgov": Look(Person(skin="#9c6645", hair="#777777", cut="parted", moustache=True, sleeves="#8d6e63"),
                        top="#8d6e63", legs="#3b3f4a", shoes="#1a1a1e"),
    # On the saw table: a fair crew cut and a fair beard (not Level 18's clean-shaven fair man), a
    # white vest, jeans.
    "Rick Cole": Look(Person(skin="#efbf98", hair="#c89a50", cut="crew", beard=True), top="#f4f1e8", legs="#24467a",
                      shoes="#191512"),
    # Out of his gate at dusk on his red bike: an older man than Level 12's young rider, a grey
    # beard and moustache under a gunmetal helmet, its visor up as in his photo, a black leather
    # jacket, brown gloves.
    "The Boss": Look(Person(skin="#c99572", hair="#8e8e8a", cut="bald", hat="helmet", hat_colour="#4a525e",
                            moustache=True, beard=True, hands="#6b4a2b", sleeves="#1f1f24", visor_up=True),
                     top="#1f1f24", legs="#2e3a59", shoes="#1b1b1f"),
}

# The marksman's daughter, as the hub's call and every story draw her: red hair down to her
# shoulders, a fair skin.
DAUGHTER = Person(skin="#f3d2b8", hair="#a23b1f", cut="long")

# The person of each dossier, in the information shop's order, and the mission he is met in.
MISSION_PERSONS = [
    ("Victor Lang", 6), ("Ray Osgood", 17), ("Mia Ferrer", 4), ("Carl Benz", 13), ("Tony Marsh", 9),
    ("Oleg Petrov", 5), ("Sam Reeve", 18), ("Leo Brandt", 3), ("Nick Hall", 12), ("Hugo Stein", 7),
    ("Max Kroll", 20), ("Ivan Dolgov", 14), ("Rick Cole", 10), ("The Boss", 19),
]
assert {name for name, _ in MISSION_PERSONS} == set(LOOKS), "one look for each person of a dossier"


def look(name):
    """The look of a named person; an unknown name is an error naming it."""
    try:
        return LOOKS[name]
    except KeyError:
        raise KeyError("no look for a person named %r (art/people.py)" % name) from None


def person(name):
    """The figure kit's person of that name."""
    return look(name).person


def rig_look(name):
    """The person as a rig source's `look` (every field the kit reads, colours as values)."""
    p = person(name)
    return {f.name: getattr(p, f.name) for f in fields(Person)}


def rig_colours(name):
    """What a rig of the person paints, by what it covers: skin, the chest, the upper arms, the
    legs and the shoes (the forearms are bare or in his sleeves)."""
    entry = look(name)
    return {"skin": entry.person.skin, "top": entry.top, "arms": entry.arms or entry.top, "legs": entry.legs,
            "shoes": entry.shoes}


def photo_look(p, top, backdrop="#cfd8dc"):
    """The photo look (art/portraits.Look) of the figure kit's person `p` in a `top`: the face,
    hair and hat his figures wear."""
    from .portraits import Look as PhotoLook  # portraits uses the kit's colours too
    return PhotoLook(skin=p.skin, shirt=top, hair=p.hair, cut=p.cut, moustache=p.moustache, beard=p.beard,
                     glasses=p.glasses, hat=p.hat, hat_colour=p.hat_colour, collar=p.collar, tie=p.tie,
                     backdrop=backdrop)


def portrait_look(name, backdrop="#cfd8dc"):
    """The person's dossier photo look (art/portraits.Look)."""
    entry = look(name)
    return photo_look(entry.person, entry.top, backdrop)


def story_look(name):
    """The person as the cutscenes' figures are dressed (screens/art.figure's arguments)."""
    entry = look(name)
    p = entry.person
    out = {"shirt": p.collar or entry.top, "pants": entry.legs, "skin": p.skin, "hair": p.hair}
    if p.collar:
        out["coat"] = entry.top
    if p.hat == "fedora":  # the only hat of the table the cutscenes' figure wears
        out["fedora"] = p.hat_colour
    return out
