"""What lies over a level: the ball bar, the buttons, the aim marker and the numerals."""
