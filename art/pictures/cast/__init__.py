"""The characters: every frame of their faces, and the application's icon."""
