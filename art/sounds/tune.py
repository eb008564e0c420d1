"""The shanty "Devils in the Hold", in 6/8: a step is a quaver. Each strain has an open and a closed ending."""

from typing import NamedTuple

BAR = 6
STRAIN = 8 * BAR


class Strain(NamedTuple):
    melody: str
    second: str  # a slower voice under the melody
    chords: str

    def then(self, melody, second, chords):
        return Strain(f"{self.melody} | {melody}", f"{self.second} | {second}", f"{self.chords} | {chords}")


A = Strain(
    "D4:2 F#4 A4:2 A4 | B4 A4 F#4 A4:3 | G4:2 B4 D5:2 B4 | A4 B4 A4 E4:2 F#4 | D4:2 F#4 A4:2 A4 | B4 C#5 D5 F#5:2 D5",
    "A3:3 F#4:3 | D4:3 F#4:3 | B3:3 G4:3 | E4:3 C#4:3 | A3:3 F#4:3 | F#4:3 B4:3",
    "D:6 | D:6 | G:6 | A:6 | D:6 | Bm:6",
)
A_OPEN = A.then("E5 D5 B4 G4:2 B4 | A4:3 G4 F#4 E4", "G4:3 E4:3 | E4:3 C#4:3", "Em:6 | A:6")
A_CLOSED = A.then("E5:2 B4 C#5 B4 A4 | D5:3 D5:2 r", "G4:3 E4:3 | F#4:5 r", "Em:3 A:3 | D:6")

B = Strain(
    "F#5:3 F#5:3 | E5 D5 C#5 B4:3 | D5:3 D5:3 | C#5 B4 A4 F#4:3 | G4:2 B4 D5:2 G5",
    "B4:3 D5:3 | B4:3 F#4:3 | G4:3 B4:3 | A4:3 C#4:3 | D4:3 B4:3",
    "Bm:6 | Bm:6 | G:6 | F#m:6 | G:6",
)
B_OPEN = B.then(
    "F#5:2 D5 A4:2 D5 | E5:2 C5 G4 C5 E5 | E5:3 C#5 D5 E5",
    "A4:3 F#4:3 | G4:3 E4:3 | A4:6",
    "D:6 | C:6 | A:6",
)
B_CLOSED = B.then(
    "F#5:2 E5 D5:2 B4 | A4 D5 F#5 E5:2 C#5 | D5:3 A4 G4 E4",
    "A4:3 F#4:3 | F#4:3 A4:3 | F#4:3 C#4:3",
    "D:3 Bm:3 | D:3 A:3 | D:3 A:3",
)

# The first strain again, in running quavers.
A_RUNNING = A_CLOSED._replace(
    melody="D5 A4 D5 F#5 E5 F#5 | B5 A5 F#5 A5:2 F#5 | G5 D5 G5 B5 A5 G5 | A5 E5 C#5 A4 B4 C#5 | "
    "D5 A4 D5 F#5 G5 A5 | B5 F#5 D5 B4 D5 F#5 | G5 E5 B4 C#5 E5 A5 | F#5 A5 F#5 D5:2 r"
)
