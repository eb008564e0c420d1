"""The devil's tantrum and his laugh. The last two frames of each alternate to shake him."""

from kit.catalogue import add_centred
from kit.figures import devil
from kit.figures.devil import MOODS
from kit.figures.features import blend

SCOWL, RAGE, SMIRK, GRIN, LAUGH = (MOODS[mood] for mood in ("scowl", "rage", "smirk", "grin", "laugh"))

SERIES = {
    "angry": (
        SCOWL,
        SCOWL._replace(frown=1.1, lid=0.42, smile=-2.2, width=7.2, fury=0.12),
        SCOWL._replace(frown=1.25, lid=0.46, smile=-2.6, gape=4.6, width=9.4, clench=1, fury=0.35, look=(-0.3, 0.5)),
        blend(SCOWL, RAGE, 0.7),
        RAGE._replace(shake=-4),
        RAGE._replace(shake=4, gape=9.4, lid=0.2),
    ),
    "laugh": (
        SMIRK,
        SMIRK._replace(smile=3.2, width=9.2, smirk=-9, lid=0.36),
        GRIN,
        blend(GRIN, LAUGH, 0.3)._replace(clench=0, tears=0, lid=0.45),
        blend(GRIN, LAUGH, 0.65)._replace(lid=1, tears=0),
        LAUGH._replace(shake=-4, tears=0.8),
        LAUGH._replace(shake=4, gape=8.2, tears=1.1),
    ),
}

for series, faces in SERIES.items():
    for frame, face in enumerate(faces, 1):
        add_centred(f"devil-{series}-{frame}.png", 32, 32, devil, face)
