"""The places: the hold, the sea and the ship, the two seasons, and the screens and cards made of them."""
