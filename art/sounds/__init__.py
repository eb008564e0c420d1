"""The sounds of the game, by subject. All that has a pitch is in D major or its relative, B minor."""
